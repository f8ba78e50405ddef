#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Skyling::Visuals {

// Lets an effect be several particle systems (one per colour, say) while
// code plays and stops only the one on the effect's root: the systems below
// this node start whenever the root's system starts (again), and stop when it
// is stopped early. Each follower keeps its own duration and bursts.
class ParticleGroupScript : public Engine::Behaviour {
public:
    const char* typeName() const override { return "ParticleGroupScript"; }
    void awake() override;
    void update() override;

    int followerCount() const { return static_cast<int>(followers_.size()); }

private:
    void collect(Engine::Node* node);

    Engine::WeakRef<Engine::ParticleSystem> leader_;
    std::vector<Engine::WeakRef<Engine::ParticleSystem>> followers_;
    bool wasPlaying_ = false;
    float lastPlayTime_ = 0.0f;
};

}  // namespace Skyling::Visuals
