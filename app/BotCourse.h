#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <vector>

// A level's layout as the autoplay bot plans over it: plain values only, so
// that the planner needs no scene. The course reader fills it from a scene
// and refreshes the parts that change while the level plays (marked "live").
namespace BotCourse {

struct Box {
    glm::vec3 min, max;
};

// A walkable surface: a platform's top or a bridge, possibly sloped along z.
struct Ground {
    float z0, z1, xMin, xMax, y0, y1;
    bool bridge;
    float heightAt(float z) const;
};

struct CubeBox {
    Box box;
    int lane;           // 0..4
    bool alive = true;  // live: the cube has not vanished
};

struct CubeWall {
    float z, buttonZ;
    std::array<float, 5> laneX;
    std::array<int, 5> counts;
    std::vector<CubeBox> cubes;
    bool activated = false;    // live: a button has been pressed
    int lane = -1;             // the planner's chosen lane, 0..4
    bool pressedSeen = false;  // the planner has seen which lane was pressed
    bool passed = false;       // the planner is done with it
};

struct FanBox {
    Box box;
    bool activated = false;  // live: the row has taken its balloon
};

struct Pickup {
    glm::vec3 p;
    float radius;
    bool balloon;           // a balloon to pick up, else a gem
    bool available = true;  // live: still waiting on its line
};

enum class SpikeKind { Cylinder, Bar, Pallet };
enum class PartShape { Box, Cylinder, Sphere };

struct SpikePart {
    PartShape shape;
    glm::vec3 half;  // box half size
    float radius, halfHeight;
    glm::vec3 relPos;  // in the mover's space (world scale)
    glm::quat relRot;
    float bound;  // radius of the sphere about relPos that holds the part
};

struct Spike {
    SpikeKind kind;
    std::vector<SpikePart> parts;
    float z = 0, reach = 0;
    // Live: the moving part's pose and where the obstacle is in its swing.
    glm::vec3 moverPos{0.0f};
    glm::quat moverRot{1.0f, 0.0f, 0.0f, 0.0f};
    float phase = 0;  // the cylinder's distance or the bar's angle
    bool back = false;
};

struct Course {
    // The character's collider, a capsule standing on its feet.
    float characterRadius = 0.3f;
    float characterHeight = 1.7f;
    std::vector<Ground> ground;
    std::vector<Box> walls;
    std::vector<CubeWall> cubeWalls;
    std::vector<FanBox> fans;     // by their near end's z
    std::vector<Pickup> pickups;  // by z
    std::vector<Spike> spikes;
};

// The character as the planner needs it at the moment of a plan.
struct Character {
    glm::vec3 position{0.0f};
    bool grounded = true;
    float fallSpeed = 0;
    int balloons = 0;                // held, as the fall speed counts them
    int settled = 0;                 // held and settled in the cluster: what a cube wall's arrows can take
    int freeSlots = 0;               // room for more
    std::vector<glm::vec3> cluster;  // held balloons, relative to the character
};

}  // namespace BotCourse
