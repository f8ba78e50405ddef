/*
 * Runs a particle effect on a fixed array whose first count_ elements are the live particles. On
 * each update, simulate ages and moves them and closes the gaps left by the dead; then, while
 * playing, emitOver turns the stretch of play time just covered into rate and burst emission, and
 * emit has spawn fill the elements after the live ones. Spawning draws from the game's shared
 * random generator, so the number and order of draws here affect whatever draws next.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {

constexpr float PI = 3.14159265358979f;
// A loop shorter than this would spin many times in one step.
constexpr float MIN_LOOP_DURATION = 0.01f;

const char* shapeName(ParticleSystem::Shape shape) {
    switch (shape) {
        case ParticleSystem::Shape::Point:
            return "point";
        case ParticleSystem::Shape::Sphere:
            return "sphere";
        case ParticleSystem::Shape::Cone:
            return "cone";
    }
    return "cone";
}

// Leaves out untouched when the name is unknown, so after a rejected field describe still holds
// the previous shape.
bool parseShape(std::string_view name, ParticleSystem::Shape& out) {
    if (name == "point")
        out = ParticleSystem::Shape::Point;
    else if (name == "sphere")
        out = ParticleSystem::Shape::Sphere;
    else if (name == "cone")
        out = ParticleSystem::Shape::Cone;
    else
        return false;
    return true;
}

bool parseSpace(std::string_view name, ParticleSystem::SimulationSpace& out) {
    if (name == "local")
        out = ParticleSystem::SimulationSpace::Local;
    else if (name == "world")
        out = ParticleSystem::SimulationSpace::World;
    else
        return false;
    return true;
}

// A fixed value draws nothing, so that a steady effect leaves the game's
// random numbers alone.
float drawBetween(const glm::vec2& range) {
    return range.x == range.y ? range.x : Random::range(range.x, range.y);
}

// Uniform over the unit sphere's surface.
glm::vec3 randomDirection() {
    // Equal slices of z cover equal areas of a sphere, so a uniform z does not crowd the poles.
    // The circle at that height has radius r: z = 0.6 gives r = 0.8.
    const float z = Random::range(-1.0f, 1.0f);
    const float phi = Random::range(0.0f, 2.0f * PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Subtracts in float so that a falling channel works: 200 to 100 at t = 0.25 gives 175. t must be
// within 0..1 for the result to fit a byte; simulate clamps the age it passes.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

std::string where(const Component& c) {
    return c.node() ? " on " + c.node()->name() : std::string();
}

}  // namespace

// Uses the same parser as describe, so both accept the same names.
bool ParticleSystem::isKnownShape(std::string_view name) {
    Shape s = Shape::Point;
    return parseShape(name, s);
}

bool ParticleSystem::isKnownSimulationSpace(std::string_view name) {
    SimulationSpace s = SimulationSpace::Local;
    return parseSpace(name, s);
}

void ParticleSystem::describe(Fields& f) {
    f.field("maxParticles", maxParticles);
    f.field("duration", duration);
    f.field("looping", looping);
    f.field("playOnAwake", playOnAwake);
    f.field("startLifetime", startLifetime);
    f.field("startSpeed", startSpeed);
    f.field("startSize", startSize);
    f.field("startColor", startColor);
    f.field("endColor", endColor);
    f.field("gravity", gravity);
    f.field("emissionRate", emissionRate);
    f.structList("bursts", bursts_, [](Fields& bf, Burst& b) {
        bf.field("time", b.time);
        bf.field("count", b.count);
    });
    // Starts as the current shape's name, so if the field call leaves the text alone, parsing
    // gives the same shape back.
    std::string shapeText = shapeName(shape);
    f.field("shape", shapeText);
    if (!parseShape(shapeText, shape))
        f.reject("shape", "unknown shape \"" + shapeText + "\" (point, sphere or cone)");
    f.field("radius", radius);
    f.field("angle", angle);
    f.field("spin", spin);
    f.field("additive", additive);
    f.field("endSizeScale", endSizeScale);
    f.field("flashSize", flashSize);
    f.field("flashSeconds", flashSeconds);
    f.field("flashColor", flashColor);
    std::string spaceText = simulationSpace == SimulationSpace::Local ? "local" : "world";
    f.field("simulationSpace", spaceText);
    if (!parseSpace(spaceText, simulationSpace))
        f.reject("simulationSpace", "unknown simulationSpace \"" + spaceText + "\" (local or world)");
    // Must stay in the order of the Sprite enum, because the index is cast to and from it.
    static constexpr const char* SPRITES[] = {"softDisc", "square", "coin"};
    std::string spriteText = SPRITES[static_cast<size_t>(sprite)];
    f.field("sprite", spriteText);
    const auto known = std::find(std::begin(SPRITES), std::end(SPRITES), std::string_view(spriteText));
    if (known == std::end(SPRITES))
        f.reject("sprite", "unknown sprite \"" + spriteText + "\" (softDisc, square or coin)");
    else
        sprite = static_cast<Sprite>(known - std::begin(SPRITES));
}

void ParticleSystem::ensureStorage() {
    // A sized array is kept as it is, so a later change to maxParticles has no effect on the
    // capacity.
    if (!particles_.empty()) return;
    int cap = std::max(0, maxParticles);
    if (cap > MAX_CAPACITY) {
        Log::warning("ParticleSystem" + where(*this) + ": maxParticles " + std::to_string(maxParticles) +
                     " is more than " + std::to_string(MAX_CAPACITY) + "; using " +
                     std::to_string(MAX_CAPACITY));
        cap = MAX_CAPACITY;
    }
    particles_.resize(static_cast<size_t>(cap));
}

void ParticleSystem::awake() {
    ensureStorage();
    if (playOnAwake) play();
}

// Leaves count_ alone, so a restart adds to the particles still in flight; the fraction owed from
// the previous play is dropped.
void ParticleSystem::play() {
    ensureStorage();
    playing_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    count_ = 0;
}

bool ParticleSystem::emissionPending() const {
    if (!playing_) return false;
    // A loop fires bursts strictly before its end, so a burst at or past the duration never counts
    // as pending.
    if (looping) {
        if (emissionRate > 0.0f) return true;
        for (const Burst& b : bursts_)
            if (b.count > 0 && b.time < std::max(duration, MIN_LOOP_DURATION)) return true;
        return false;
    }
    if (emissionRate > 0.0f && time_ < duration) return true;
    // A burst exactly at time_ is still to come, since the stretch already covered excluded its
    // end. A one-shot play includes its last moment, hence the <= on duration.
    for (const Burst& b : bursts_)
        if (b.count > 0 && std::max(b.time, 0.0f) >= time_ && b.time <= duration) return true;
    return false;
}

void ParticleSystem::update() {
    const float dt = Time::deltaTime();
    // Runs before emission, so new particles are not aged in the step that creates them, and still
    // runs after a stop so that live ones can finish.
    simulate(dt);
    if (!playing_) return;
    if (looping) {
        const float d = std::max(duration, MIN_LOOP_DURATION);
        float from = time_;
        float to = time_ + dt;
        // Splits a step that crosses the loop's end: with d = 1, time 0.75 and dt 0.5, it emits
        // over 0.75..1 and then over 0..0.25. The minimum duration keeps d above zero, without
        // which this would not end.
        while (to >= d) {
            emitOver(from, d, false);
            to -= d;
            from = 0.0f;
        }
        emitOver(from, to, false);
        time_ = to;
    } else {
        const float d = std::max(duration, 0.0f);
        const float to = time_ + dt;
        // The closing stretch includes its end, so a burst at exactly the duration fires. With a
        // duration of 0, the first update fires the bursts at time 0 and ends the play.
        if (to >= d) {
            emitOver(time_, d, true);
            time_ = d;
            playing_ = false;
        } else {
            emitOver(time_, to, false);
            time_ = to;
        }
    }
}

void ParticleSystem::emitOver(float fromTime, float toTime, bool includeEnd) {
    if (emissionRate > 0.0f && toTime > fromTime) {
        // Carries the fraction over between calls: a rate of 6 over 0.25 s owes 1.5, so one
        // particle is emitted and 0.5 kept, and the next such stretch emits two.
        rateCarry_ += emissionRate * (toTime - fromTime);
        const float whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        // Limited while still a float, because converting a value too large for int is undefined.
        emit(static_cast<int>(std::min(whole, static_cast<float>(MAX_CAPACITY))));
    }
    for (const Burst& b : bursts_) {
        const float t = std::max(b.time, 0.0f);
        // Start included and end excluded, so a burst on the border of two stretches fires once.
        if (t >= fromTime && (t < toTime || (includeEnd && t <= toTime))) emit(b.count);
    }
}

void ParticleSystem::emit(int count) {
    // A full system drops the excess rather than replacing live particles; a negative count emits
    // nothing.
    const int n = std::min(count, capacity() - count_);
    for (int i = 0; i < n; ++i) {
        Particle& p = particles_[static_cast<size_t>(count_)];
        spawn(p);
        if (p.remainingLifetime > 0.0f) ++count_;  // a zero lifetime is over at once
    }
}

// The order of the draws matters for seeded runs: moving one changes the values the later ones
// receive.
void ParticleSystem::spawn(Particle& p) {
    const float lifetime = drawBetween(startLifetime);
    const float speed = drawBetween(startSpeed);
    p.size = drawBetween(startSize);
    p.remainingLifetime = lifetime;
    p.startLifetime = lifetime;
    p.color = startColor;

    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case Shape::Point:
            // With no speed the direction has no effect, so the two draws for it are skipped.
            if (startSpeed != glm::vec2(0.0f)) direction = randomDirection();
            break;
        case Shape::Sphere:
            direction = randomDirection();
            // Volume grows with the cube of the distance, so the cube root spreads points evenly:
            // a draw of 0.125 lands at half the radius, which encloses an eighth of the volume.
            position = direction * (std::max(radius, 0.0f) * std::cbrt(Random::value()));
            break;
        case Shape::Cone: {
            // A point on the base disc; the direction leans out with its
            // distance from the axis, up to the cone's angle at the rim.
            const float phi = Random::range(0.0f, 2.0f * PI);
            const float maxTilt = glm::radians(std::clamp(angle, 0.0f, 90.0f));
            float tilt;
            if (radius > 0.0f) {
                // The square root does the same for the disc's area: a draw of 0.25 lands at half
                // the radius.
                const float rho = radius * std::sqrt(Random::value());
                position = {rho * std::cos(phi), rho * std::sin(phi), 0.0f};
                tilt = maxTilt * (rho / radius);
            } else {
                // With no disc to measure from, directions are spread evenly over the cone's cap:
                // at 90 degrees, a draw of 0.5 tilts by 60.
                tilt = std::acos(1.0f - Random::value() * (1.0f - std::cos(maxTilt)));
            }
            direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
            break;
        }
    }
    p.position = position;
    p.velocity = direction * speed;
    // Applied once at birth, so world-space particles do not follow the node afterwards. The
    // velocity is only rotated.
    if (simulationSpace == SimulationSpace::World && node()) {
        p.position = node()->transformPoint(position);
        p.velocity = node()->rotation() * p.velocity;
    }
}

void ParticleSystem::simulate(float dt) {
    if (count_ == 0) return;
    glm::vec3 g(0.0f, -gravity, 0.0f);
    // Gravity points down in the world, so it is turned into node space; doing this on each step
    // keeps it right while the node rotates.
    if (simulationSpace == SimulationSpace::Local && node()) g = glm::inverse(node()->rotation()) * g;
    const glm::vec3 dv = g * dt;
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        // Worked on as a copy and written back at kept, which never passes i, so survivors close
        // up in their order without overwriting unread ones.
        Particle p = particles_[static_cast<size_t>(i)];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        p.velocity += dv;
        p.position += p.velocity * dt;
        // setParticles can supply a zero startLifetime, which would otherwise divide by zero; it
        // counts as full age.
        const float age = p.startLifetime > 0.0f
                              ? std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f)
                              : 1.0f;
        // Rebuilt from the system's colours, so a colour given through setParticles lasts only
        // until the next step.
        p.color = Color32{lerpByte(startColor.r, endColor.r, age), lerpByte(startColor.g, endColor.g, age),
                          lerpByte(startColor.b, endColor.b, age), lerpByte(startColor.a, endColor.a, age)};
        particles_[static_cast<size_t>(kept++)] = p;
    }
    count_ = kept;
}

int ParticleSystem::getParticles(Particle* buffer, int bufferCapacity) const {
    const int n = std::clamp(bufferCapacity, 0, count_);
    std::copy_n(particles_.begin(), n, buffer);
    return n;
}

// Takes storage if there is none yet, so it also works before awake.
void ParticleSystem::setParticles(const Particle* source, int count) {
    ensureStorage();
    const int n = std::clamp(count, 0, capacity());
    std::copy_n(source, n, particles_.begin());
    count_ = n;
}

void ParticleSystem::setBurst(int index, float time, int count) {
    assert(index >= 0 && "ParticleSystem::setBurst: negative index");
    // Bursts added to fill a gap have a count of 0 and emit nothing.
    if (index >= burstCount()) bursts_.resize(static_cast<size_t>(index) + 1);
    bursts_[static_cast<size_t>(index)] = Burst{time, std::max(count, 0)};
}

ParticleSystem::Burst ParticleSystem::burst(int index) const {
    assert(index >= 0 && index < burstCount() && "ParticleSystem::burst: index out of range");
    return bursts_[static_cast<size_t>(index)];
}

}  // namespace Engine
