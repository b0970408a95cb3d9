/*
 * Simulates particles in steps: each Update ages and removes the live ones, pulls, moves and
 * restyles them, then walks the emission cycle and spawns new ones. Play and Stop only change
 * state that the next step reads. The rate, the bursts and direct Emit calls all end in Spawn,
 * which keeps to the particle cap and stores births in the simulation space. ParticleToWorld maps
 * that space to the world, here for the bounds.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// A zero or negative duration would make a looping cycle endless within one frame.
constexpr float kMinDuration = 0.01f;
// Bounds the walk over one step: at the minimum duration, 1000 cycles cover 10 seconds of dt.
constexpr int kMaxCyclesPerStep = 1000;
}  // namespace

void ParticleBurst::Describe(RecordType<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time);
    r.Field("count", &ParticleBurst::count);
}

// Searches from the children rather than from this object, so this system is listed once and
// another one on the same object is left out.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    std::vector<ParticleSystem*> out{this};
    if (!withChildren) return out;
    for (auto& child : gameObject()->Children())
        for (auto* ps : child->GetComponentsInChildren<ParticleSystem>()) out.push_back(ps);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->Restart();
}

void ParticleSystem::Stop(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->emitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (IsPlaying()) return true;
    if (!withChildren) return false;
    for (auto& child : gameObject()->Children())
        for (auto* ps : child->GetComponentsInChildren<ParticleSystem>())
            if (ps->IsPlaying()) return true;
    return false;
}

// Drops the fractional debt with the clock, so a restarted cycle emits on the same schedule as a
// first one. ringTurn_ is kept, so rings go on turning across restarts.
void ParticleSystem::Restart() {
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

// Works outside the cycle: neither time_ nor emitDebt_ moves.
void ParticleSystem::Emit(int count) { Spawn(count, transform()->LocalToWorld()); }

Mat4 ParticleSystem::ParticleToWorld() const {
    return simulationSpace == ParticleSimulationSpace::World ? Mat4{} : transform()->LocalToWorld();
}

// Restarts this system alone, without the children that Play() would reach.
void ParticleSystem::OnEnable() {
    if (playOnAwake) Restart();
}

void ParticleSystem::Update() { Simulate(static_cast<float>(world().time().deltaTime)); }

// Live particles are stepped before emission, so those born in this step start at age 0 and first
// move in the next one.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) p.age += dt;
    // Comes before emission so that the places of the dead under maxParticles are free for this
    // step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (gravityModifier != 0 && !particles_.empty()) {
        Vec3 g{0, -kGravity * gravityModifier, 0};
        // Velocities are kept in the simulation space, so the world pull is turned into the
        // object's axes; a rotated emitter's particles still fall along world -y.
        if (simulationSpace == ParticleSimulationSpace::Local) g = transform()->WorldToLocal().MultiplyVector(g);
        for (auto& p : particles_) p.velocity += g * dt;
    }
    // Uses the velocity gravity has just changed: from rest, with modifier 1 and dt 0.1, the speed
    // becomes 0.981 and the particle already falls 0.0981.
    for (auto& p : particles_) p.position += p.velocity * dt;
    if (endSize != 1 || fadeOut > 0)
        for (auto& p : particles_) {
            const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            // Scales from startSize, not the current size, so steps do not compound: endSize 0.5
            // at half life gives 1 - 0.5 * 0.5 = 0.75 of it.
            p.size = p.startSize * (1 + (endSize - 1) * life);
            // With fadeOut 0.25 the alpha holds until 75% of the life; at 90% it is 0.1 / 0.25 =
            // 0.4 of startAlpha.
            if (fadeOut > 0) p.color.a = p.startAlpha * std::clamp((1 - life) / fadeOut, 0.0f, 1.0f);
        }

    // Tested only here, so a stopped system still ages and moves its live particles.
    if (!emitting_) return;
    // Emission walks the cycle in spans that end at the cycle's end, so bursts
    // and the rate are counted exactly once per cycle even across a wrap.
    // Only world-space particles need the emitter's placement at birth.
    const Mat4 emitter = simulationSpace == ParticleSimulationSpace::World ? transform()->LocalToWorld() : Mat4{};
    float dur = std::max(duration, kMinDuration);
    float remaining = dt;
    int cycles = 0;
    while (emitting_ && remaining > 0) {
        const float toEnd = dur - time_;
        const bool reachesEnd = remaining >= toEnd;
        // toEnd is negative when duration was lowered below time_ in mid-cycle; the span is then 0
        // and the cycle ends at once.
        const float span = reachesEnd ? std::max(toEnd, 0.0f) : remaining;
        const float spanEnd = reachesEnd ? dur : time_ + span;
        // The fraction is carried over: at rate 10 and dt 0.016 each step owes 0.16, so the
        // seventh emits one particle and keeps 0.12.
        emitDebt_ += emissionRate * span;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Spawn(n, emitter);
        // The window includes its start but not its end, so a burst on the border of two steps
        // fires once.
        for (const auto& b : bursts)
            if (b.time >= time_ && b.time < spanEnd) Spawn(b.count, emitter);
        if (!reachesEnd) {
            time_ = spanEnd;
            break;
        }
        // The rest runs on into the next cycle: with duration 1, time_ 0.9 and dt 0.3, 0.1 goes to
        // this cycle and 0.2 to the next.
        remaining -= span;
        if (looping && ++cycles < kMaxCyclesPerStep) {
            time_ = 0;
        } else {
            time_ = dur;
            emitting_ = false;
        }
    }
}

void ParticleSystem::Spawn(int count, const Mat4& emitter) {
    // What exceeds the cap is dropped, not queued: with 990 of 1000 alive, a burst of 50 gives 10,
    // and a ring spaces those 10 by 36 degrees.
    count = std::min(count, maxParticles - ParticleCount());
    if (count <= 0) return;
    Random& rng = world().random();
    const bool inWorld = simulationSpace == ParticleSimulationSpace::World;
    const bool ring = shape == ParticleShape::Ring;
    const float ringStart = ringTurn_;
    // Turns once per emission, after ringStart was saved for this one: 350 plus 25 wraps to 15.
    if (ring) ringTurn_ = std::fmod(ringTurn_ + shapeAngle, 360.0f);
    for (int i = 0; i < count; ++i) {
        Vec3 pos, dir;
        if (ring) {
            const float angle = (ringStart + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * kDeg2Rad;
            dir = {std::cos(angle), std::sin(angle), 0};
            pos = dir * shapeRadius;
        } else if (shape == ParticleShape::Cone) {
            pos = {rng.Range(-shapeRadius, shapeRadius), 0, 0};
            float tilt = rng.Range(-shapeAngle, shapeAngle) * kDeg2Rad;
            // Tilt is measured from +y, hence the sine for x: 0 degrees gives (0, 1), 90 gives (1,
            // 0).
            dir = {std::sin(tilt), std::cos(tilt), 0};
        } else {
            float angle = rng.Range(0.0f, 360.0f) * kDeg2Rad;
            float radius = shapeRadius * std::sqrt(rng.Value());  // even spread over the disc
            dir = {std::cos(angle), std::sin(angle), 0};
            pos = dir * radius;
        }
        if (inWorld) {
            pos = emitter.MultiplyPoint(pos);
            Vec3 d = emitter.MultiplyVector(dir);
            float len = d.Length();
            // Made unit length again so that the object's scale does not change the speed; a
            // direction scaled to nothing becomes straight up.
            dir = len > 0 ? d / len : Vec3{0, 1, 0};
        }
        const bool odd = i % 2 == 1;
        float speed = startSpeed;
        if (ring) speed = odd && startSpeedMin > 0 ? startSpeedMin : startSpeed;
        else if (startSpeedMin > 0)
            speed = rng.Range(std::min(startSpeedMin, startSpeed), std::max(startSpeedMin, startSpeed));
        // The alpha test comes first, so a clear alternate colour uses up no random draw.
        const bool alt = startColorAlt.a > 0 && (ring ? odd : rng.Value() < 0.5f);
        const Color color = alt ? startColorAlt : startColor;
        // Filled by position in Particle's field order: the 0 is the age, and the last two are the
        // birth values Simulate scales from.
        particles_.push_back({pos, dir * speed, startSize, color, 0, startLifetime, startSize, color.a});
    }
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles_.empty()) return {transform()->Position(), {}};
    Mat4 m = ParticleToWorld();
    // Starts inside out, so the first particle sets both corners.
    Vec3 mn{INFINITY, INFINITY, INFINITY}, mx = -mn;
    for (const auto& p : particles_) {
        Vec3 c = m.MultiplyPoint(p.position);
        Vec3 h{p.size * 0.5f, p.size * 0.5f, 0};
        mn = {std::min(mn.x, c.x - h.x), std::min(mn.y, c.y - h.y), std::min(mn.z, c.z)};
        mx = {std::max(mx.x, c.x + h.x), std::max(mx.y, c.y + h.y), std::max(mx.z, c.z)};
    }
    return Bounds::FromMinMax(mn, mx);
}

ENGINE_REGISTER_COMPONENT(ParticleSystem) {
    using PS = ParticleSystem;
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("duration", &PS::duration);
    t.Field("looping", &PS::looping);
    t.Field("playOnAwake", &PS::playOnAwake);
    t.Field("startLifetime", &PS::startLifetime);
    t.Field("startSpeed", &PS::startSpeed);
    t.Field("startSpeedMin", &PS::startSpeedMin);
    t.Field("startSize", &PS::startSize);
    t.Field("endSize", &PS::endSize);
    t.Field("fadeOut", &PS::fadeOut);
    t.Field("startColor", &PS::startColor);
    t.Field("startColorAlt", &PS::startColorAlt);
    t.Field("gravityModifier", &PS::gravityModifier);
    t.Field("emissionRate", &PS::emissionRate);
    t.Field("bursts", &PS::bursts);
    t.Field("maxParticles", &PS::maxParticles);
    t.Field("shape", &PS::shape);
    t.Field("shapeRadius", &PS::shapeRadius);
    t.Field("shapeAngle", &PS::shapeAngle);
    t.Field("simulationSpace", &PS::simulationSpace);
    t.Field("sprite", &PS::sprite);
    // The casts pick the overloads without arguments; the bare names would be ambiguous.
    t.Operation("Play", static_cast<void (PS::*)()>(&PS::Play));
    t.Operation("Stop", static_cast<void (PS::*)()>(&PS::Stop));
    t.Operation("Clear", static_cast<void (PS::*)()>(&PS::Clear));
    t.Operation("Emit", &PS::Emit);
}

}  // namespace engine
