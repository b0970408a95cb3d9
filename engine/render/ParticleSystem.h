#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

template <class S>
class RecordType;

/// Where particles start and which way they fly.
/// Cone: from a random point of the segment -shapeRadius..shapeRadius on the
/// local x axis, along local +y tilted by up to shapeAngle degrees either way.
/// Circle: from a random point of the disc of shapeRadius, straight outwards.
/// Ring: the particles of one emission evenly spaced on the circle of
/// shapeRadius, straight outwards, each emission's ring turned shapeAngle
/// degrees on from the last; speeds alternate startSpeed and startSpeedMin
/// (when above 0), colours startColor and startColorAlt (when not clear). It
/// draws nothing at random, so a burst looks the same every time and leaves
/// the world's random draws as they were.
enum class ParticleShape { Cone, Circle, Ring };
/// Local: particles move with the object. World: once emitted they stay where
/// they were put, whatever the object does afterwards.
enum class ParticleSimulationSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array names{"Cone", "Circle", "Ring"};
};
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::array names{"Local", "World"};
};

/// `count` particles at once when the system's clock passes `time` (seconds
/// into each cycle of `duration`).
struct ParticleBurst {
    float time = 0;
    int count = 0;
    static void Describe(RecordType<ParticleBurst>& r);
};

struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;  // units per second, in the simulation space
    float size = 1;
    Color color;
    float age = 0;
    float lifetime = 1;
    // As it was born: what endSize and fadeOut shrink and fade from.
    float startSize = 1;
    float startAlpha = 1;
};

/// A simple emitter simulated in scaled game time, one step per Update. Its
/// random draws come from the world's seeded source, so a run repeats.
///
/// States: Play() starts (or restarts) emitting from the start of the cycle;
/// emission ends at Stop() or, when not looping, after `duration`. Live
/// particles always fly out their lifetime. IsPlaying() is true from Play()
/// until emission has ended and the last particle is gone.
class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    float duration = 5;
    bool looping = true;
    /// Plays whenever the system becomes active and enabled.
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    /// When above 0, each particle's speed is drawn between this and startSpeed.
    float startSpeedMin = 0;
    float startSize = 1;
    /// The share of its start size a particle has at the end of its life
    /// (linear over the life; 1 keeps it).
    float endSize = 1;
    /// The share of its life, at the end, over which a particle fades out (0: none).
    float fadeOut = 0;
    Color startColor = Color::White();
    /// When not fully transparent, each particle takes startColor or this at random.
    Color startColorAlt = Color{0, 0, 0, 0};
    /// Multiple of 9.81 units/s² pulling along world -y.
    float gravityModifier = 0;
    float emissionRate = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;  // degrees, cone only
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    std::shared_ptr<Sprite> sprite;  // drawn at each particle, tinted by its colour

    /// Restarts emission at the start of the cycle; live particles are kept.
    /// Also plays the systems of active children.
    void Play() { Play(true); }
    void Play(bool withChildren);
    /// Ends emission; live particles fly on until their lifetime is over.
    void Stop() { Stop(true); }
    void Stop(bool withChildren);
    /// Removes every live particle at once (emission goes on if it was running).
    void Clear() { Clear(true); }
    void Clear(bool withChildren);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    bool IsEmitting() const { return emitting_; }
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    /// This system or one of its active children is playing.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// From the simulation space to the world: identity for World simulation.
    Mat4 ParticleToWorld() const;

    /// Box of the particles' world positions, widened by half their sizes; a
    /// zero-size box at the object's position when there are none.
    Bounds WorldBounds() const override;

    void OnEnable() override;
    void Update() override;

private:
    /// This system and, with children, those of its active descendants.
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Restart();
    void Simulate(float dt);
    // `emitter` is the object's world matrix, used for World simulation only.
    void Spawn(int count, const Mat4& emitter);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the emission rate
    float ringTurn_ = 0;  // degrees at which the next ring starts
};

}  // namespace engine
