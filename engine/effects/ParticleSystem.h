#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A particle emitter and its simulation (drawing is the renderer's). Storage
// for maxParticles is taken once, at awake; simulating allocates nothing.
//
// A play runs `duration` seconds from its start: particles are emitted at
// emissionRate per second and by the bursts at their times, then a looping
// system starts over (bursts again), a one-shot one stops emitting. Live
// particles always run out their lifetime. Positions and velocities are in
// the system's node space when simulationSpace is local (the renderer and
// callers convert with the node's matrix), world space otherwise.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float remainingLifetime = 0.0f;  // seconds
        float startLifetime = 0.0f;      // seconds
        float size = 1.0f;
        Color32 color{255, 255, 255, 255};  // the colour at its current age
    };
    struct Burst {
        float time = 0.0f;  // seconds from the start of a play (or loop)
        int count = 0;
    };
    enum class Shape { Point, Sphere, Cone };
    enum class SimulationSpace { Local, World };
    // How each particle looks; the order of the renderer's particle shapes.
    enum class Sprite { SoftDisc, Square, Coin };

    // --- settings (content fields) ---------------------------------------------
    int maxParticles = 1000;  // read at awake
    float duration = 5.0f;    // seconds
    bool looping = true;
    bool playOnAwake = true;
    glm::vec2 startLifetime{5.0f, 5.0f};  // (min, max) seconds, drawn per particle
    glm::vec2 startSpeed{5.0f, 5.0f};     // (min, max) units per second
    glm::vec2 startSize{1.0f, 1.0f};      // (min, max) units
    Color32 startColor{255, 255, 255, 255};
    Color32 endColor{255, 255, 255, 255};  // colour at the end of a life
    float gravity = 0.0f;                  // units/s², along world -y
    float emissionRate = 10.0f;            // particles per second while playing
    // Content: "shape": "point" | "sphere" | "cone", with "radius" and "angle".
    Shape shape = Shape::Cone;
    float radius = 1.0f;  // sphere volume, or the cone's base disc
    float angle = 25.0f;  // cone half-angle in degrees, around the node's +z
    // Content: "simulationSpace": "local" | "world".
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Content: "sprite": "softDisc" | "square" | "coin", how each particle looks.
    Sprite sprite = Sprite::SoftDisc;

    // --- look (drawing only; draws no random numbers) -------------------------
    // Square pieces turn at `spin` degrees a second, each from its own angle.
    float spin = 0.0f;
    float additive = 0.0f;      // 0 blends over what is behind, 1 adds light
    float endSizeScale = 1.0f;  // a particle's size at the end of its life, times its start size
    // A bright disc at the node for the first flashSeconds of each play
    // (0: none), flashSize units across, fading out.
    float flashSize = 0.0f;
    float flashSeconds = 0.1f;
    Color32 flashColor{255, 255, 255, 255};

    static constexpr int MAX_CAPACITY = 100000;
    static bool isKnownShape(std::string_view name);
    static bool isKnownSimulationSpace(std::string_view name);

    const char* typeName() const override { return "ParticleSystem"; }
    void describe(Fields& fields) override;
    void awake() override;
    void update() override;

    // From the start of a play, bursts included; particles already alive stay.
    void play();
    // Stops emitting; alive particles live on.
    void stop();
    // Removes every particle at once.
    void clear();
    bool isPlaying() const { return playing_; }
    // Live particles, or emission still to come in this play.
    bool isAlive() const { return count_ > 0 || emissionPending(); }
    int particleCount() const { return count_; }
    int capacity() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current play (or loop).
    float playTime() const { return time_; }

    // Copies up to `capacity` live particles; returns how many.
    int getParticles(Particle* buffer, int capacity) const;
    // Replaces the live particles with the first `count` (up to capacity()).
    void setParticles(const Particle* particles, int count);
    const Particle* particles() const { return particles_.data(); }

    // Replaces burst `index`; an index past the end adds bursts up to it.
    void setBurst(int index, float time, int count);
    int burstCount() const { return static_cast<int>(bursts_.size()); }
    Burst burst(int index) const;

private:
    bool emissionPending() const;
    void ensureStorage();
    void simulate(float dt);
    void emitOver(float fromTime, float toTime, bool includeEnd);
    void emit(int count);
    void spawn(Particle& p);

    std::vector<Burst> bursts_;
    std::vector<Particle> particles_;
    int count_ = 0;
    bool playing_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate
};

}  // namespace Engine
