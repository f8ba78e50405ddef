#include "app/HumanModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double ERROR_SECONDS = 0.6;  // how long a stray lasts: the error's time constant

int framesOf(double ms) {
    return static_cast<int>(std::lround(ms / 1000.0 / FRAME_SECONDS));
}

}  // namespace

HumanModel::HumanModel(const HumanPlay& play)
    : play_(play), delayFrames_(framesOf(play.delayMs)), leadFrames_(framesOf(play.leadMs)) {
    seen_.resize(static_cast<size_t>(delayFrames_) + 1);
}

PlanSettings HumanModel::planSettings() {
    PlanSettings s;
    s.fanMargin = 0.2f;
    s.spikeMargin = 0.3f;
    s.maxShift = 2;  // 6 units a second sideways, below the finger's 9
    s.careWall = 1.2f;
    s.careWallLeadIn = 3.0f;  // a third of a second late still clears
    s.careLane = 0.4f;
    s.careLaneLeadIn = 6.0f;  // late, and a lane away
    s.careEdge = 0.4f;
    s.careEdgeLeadIn = 3.0f;
    return s;
}

void HumanModel::startLevel(uint64_t seed, float x) {
    std::fill(seen_.begin(), seen_.end(), x);
    next_ = 0;
    // Mixed first: splitmix64 streams of nearby seeds are the same stream shifted.
    uint64_t z = seed + 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
    z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ull;
    state_ = z ^ (z >> 33);
    error_ = play_.sigma * gaussian();
}

float HumanModel::aim(float wish) {
    seen_[next_] = wish;
    next_ = (next_ + 1) % seen_.size();
    // The oldest wish in the ring is the one of delayFrames_ ago.
    const float late = seen_[next_];
    // A smooth stray (Ornstein-Uhlenbeck): it keeps SIGMA as its spread.
    const double keep = std::exp(-FRAME_SECONDS / ERROR_SECONDS);
    error_ = error_ * keep + play_.sigma * std::sqrt(1.0 - keep * keep) * gaussian();
    return late + static_cast<float>(error_);
}

// Box-Muller over splitmix64: the same numbers on every machine and library.
double HumanModel::gaussian() {
    auto next = [this] {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return (static_cast<double>(z >> 11) + 0.5) / 9007199254740992.0;  // (0, 1)
    };
    const double u = next(), v = next();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * 3.14159265358979323846 * v);
}
