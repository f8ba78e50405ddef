#include "game/visuals/ParticleGroupScript.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace Skyling::Visuals {

void ParticleGroupScript::awake() {
    leader_ = getComponent<Engine::ParticleSystem>();
    for (const auto& child : node()->children()) collect(child.get());
}

void ParticleGroupScript::collect(Engine::Node* n) {
    for (const auto& c : n->components())
        if (auto* system = dynamic_cast<Engine::ParticleSystem*>(c.get())) followers_.emplace_back(system);
    for (const auto& child : n->children()) collect(child.get());
}

void ParticleGroupScript::update() {
    const Engine::ParticleSystem* leader = leader_.get();
    if (!leader) return;
    const bool playing = leader->isPlaying();
    // A play restarts the clock, so a one-shot replayed while still playing shows as
    // time going back; a looping clock goes back at every loop, which is no new play.
    const bool replayed = !leader->looping && leader->playTime() < lastPlayTime_;
    const bool started = playing && (!wasPlaying_ || replayed);
    // A one-shot system that ran its whole duration stopped by itself; its followers run out theirs.
    const bool stoppedEarly =
        !playing && wasPlaying_ && (leader->looping || leader->playTime() < leader->duration);
    if (started || stoppedEarly) {
        for (const auto& ref : followers_) {
            Engine::ParticleSystem* follower = ref.get();
            if (!follower) continue;
            if (started)
                follower->play();
            else
                follower->stop();
        }
    }
    wasPlaying_ = playing;
    lastPlayTime_ = leader->playTime();
}

}  // namespace Skyling::Visuals
