/*
 * Runs particle systems in small worlds and checks emission, lifetime, bursts, randomness,
 * hierarchy, coordinate spaces and appearance over time. MakeSystem creates a configured system
 * that stays idle unless the configuration asks otherwise, and RunFor advances the world in fixed
 * frames. Tests then either call Play and step the world, so the system emits on its own clock, or
 * call Emit to get an exact number of particles with no time passing. Expected counts depend on
 * those fixed steps, so changing the frame length can shift the results near a boundary.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Configures before the first enable, as a scene load does, so playOnAwake sees the content's value.
ParticleSystem* MakeSystem(World& world, const std::function<void(ParticleSystem&)>& configure,
                           Transform* parent = nullptr) {
    world.BeginBuild();
    auto* ps = world.CreateObject("PS", parent)->AddComponent<ParticleSystem>();
    // Set before configure runs, so a test that wants automatic playing can still turn it back on.
    ps->playOnAwake = false;
    configure(*ps);
    world.EndBuild();
    return ps;
}

void RunFor(World& world, double seconds) {
    // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when a
    // product such as 0.7 * 60 falls just under 42.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) world.Step(kFrame);
}

TEST(ParticleSystemTest, PlayingLastsUntilEmissionEndsAndTheLastParticleDies) {
    World world;
    auto* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1;
        p.emissionRate = 10;
        p.startLifetime = 0.5f;
    });
    // Time passing alone must not start a system whose playOnAwake is off.
    RunFor(world, 0.5);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    RunFor(world, 0.5);
    // Ten particles a second for half a second gives 5; the margin of one allows for where a frame
    // falls against the emission interval.
    EXPECT_NEAR(ps->ParticleCount(), 5, 1);
    RunFor(world, 0.7);  // 1.2 s: emission is over, the last particles still fly
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 0);
    RunFor(world, 0.4);  // 1.6 s: the youngest particle was born before 1.0 s
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveOut) {
    World world;
    auto* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.playOnAwake = true;
        p.emissionRate = 20;
        p.startLifetime = 1;
    });
    EXPECT_TRUE(ps->IsEmitting());
    RunFor(world, 0.5);
    ps->Stop();
    // With emission stopped this count can only fall. The lifetime is 1 s, so 0.5 s later some
    // particles remain, and after 1.1 s none do.
    int count = ps->ParticleCount();
    EXPECT_GT(count, 0);
    RunFor(world, 0.5);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_LE(ps->ParticleCount(), count);
    RunFor(world, 0.6);
    EXPECT_FALSE(ps->IsPlaying());

    ps->Play();
    RunFor(world, 0.5);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());  // still emitting
}

TEST(ParticleSystemTest, BurstsFireOncePerCycleUpToTheCap) {
    World world;
    // The 10 s lifetime outlasts the test, so no death hides a burst. Counts run 30, 40, 70, and
    // the next 10 would make 80 but stop at the cap of 75.
    auto* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.emissionRate = 0;
        p.duration = 1;
        p.startLifetime = 10;
        p.bursts = {{0, 30}, {0.5f, 10}};
        p.maxParticles = 75;
    });
    ps->Play();
    // This single step fires the burst at 0 and puts each later check one frame past a burst time,
    // clear of the exact boundary.
    world.Step(kFrame);
    EXPECT_EQ(ps->ParticleCount(), 30);
    RunFor(world, 0.5);
    EXPECT_EQ(ps->ParticleCount(), 40);
    RunFor(world, 0.5);  // the cycle starts over: the burst at 0 fires again
    EXPECT_EQ(ps->ParticleCount(), 70);
    RunFor(world, 0.5);
    EXPECT_EQ(ps->ParticleCount(), 75);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each call builds a fresh world, so the seed is the only thing that differs between runs.
    auto simulate = [](uint64_t seed) {
        World world(WorldOptions{.seed = seed});
        auto* ps = MakeSystem(world, [](ParticleSystem& p) {
            p.shape = ParticleShape::Circle;
            p.gravityModifier = 1;
            p.emissionRate = 50;
        });
        ps->Play();
        RunFor(world, 0.5);
        std::vector<Vec3> out;
        for (const auto& p : ps->Particles()) out.push_back(p.position);
        return out;
    };
    auto a = simulate(42);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, simulate(42));
    EXPECT_NE(a, simulate(43));
}

// A burst of confetti: speeds spread over their range and both colours show;
// without the options every particle gets the one speed and colour.
TEST(ParticleSystemTest, SpeedRangeAndSecondColourVaryEachParticle) {
    const Color pink{1, 0.4f, 0.6f, 1}, blue{0.3f, 0.8f, 1, 1};
    for (bool varied : {true, false}) {
        World world;
        // The cap equals the burst size, so steady emission cannot add particles to the 200 being
        // measured.
        auto* ps = MakeSystem(world, [&](ParticleSystem& p) {
            p.bursts = {{0, 200}};
            p.maxParticles = 200;
            p.startSpeed = 10;
            p.startColor = pink;
            if (varied) p.startSpeedMin = 4, p.startColorAlt = blue;
        });
        ps->Play();
        world.Step(kFrame);
        ASSERT_EQ(ps->ParticleCount(), 200);
        float slowest = 1e9f, fastest = 0;
        int blues = 0;
        for (const auto& p : ps->Particles()) {
            slowest = std::min(slowest, p.velocity.Length());
            fastest = std::max(fastest, p.velocity.Length());
            // The blue channel alone tells the two colours apart, 1 against 0.6, and the
            // comparison adds 1 or 0 to the tally.
            blues += p.color.b == blue.b;
        }
        SCOPED_TRACE(varied ? "varied" : "plain");
        EXPECT_GE(slowest, varied ? 3.99f : 9.99f);
        EXPECT_LE(fastest, 10.01f);
        EXPECT_LT(slowest, varied ? 5 : 10.01f);
        EXPECT_GT(fastest, varied ? 9 : 9.99f);
        // An even choice between the colours gives about 100 blues with a typical spread of 7, so
        // these limits leave ample room for any seed.
        if (varied) EXPECT_TRUE(blues > 50 && blues < 150) << blues;
        else EXPECT_EQ(blues, 0);
    }
}

TEST(ParticleSystemTest, PlayAndStopReachActiveChildSystems) {
    World world;
    auto* parent = MakeSystem(world, [](ParticleSystem&) {});
    auto* child = MakeSystem(
        world, [](ParticleSystem&) {}, parent->transform());
    auto* grandchild = MakeSystem(
        world, [](ParticleSystem&) {}, child->transform());
    auto* hidden = MakeSystem(
        world, [](ParticleSystem&) {}, parent->transform());
    // Deactivated before Play, so the call on the parent has to skip it while still reaching the
    // grandchild through the active child.
    hidden->gameObject()->SetActive(false);

    parent->Play();
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
    EXPECT_TRUE(grandchild->IsEmitting());
    EXPECT_FALSE(hidden->IsEmitting());
    parent->Stop();
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_FALSE(grandchild->IsEmitting());

    // Passing false limits the call to this one system; the children stopped above stay stopped.
    parent->Play(false);
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
    parent->Stop(false);
    // The world is never stepped in this test, so the parent has no particles of its own and this
    // one is the sole reason it counts as alive.
    child->Emit(1);
    EXPECT_TRUE(parent->IsAlive());  // through its child's particle
    EXPECT_FALSE(parent->IsAlive(false));
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    World world;
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        // Zero speed and zero radius put the particle exactly on the emitter's origin, so any
        // later offset comes from moving the object.
        auto* ps = MakeSystem(world, [&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.startSpeed = 0;
            p.shapeRadius = 0;
        });
        ps->transform()->SetPosition({1, 2, 0});
        ps->Emit(1);
        ps->transform()->SetPosition({6, 2, 0});
        // ParticleToWorld lets one check serve both spaces: a local particle follows the object to
        // (6, 2), while a world one stays at (1, 2).
        Vec3 seen = ps->ParticleToWorld().MultiplyPoint(ps->Particles().front().position);
        EXPECT_EQ(seen, space == ParticleSimulationSpace::Local ? Vec3(6, 2, 0) : Vec3(1, 2, 0));
        Bounds b = ps->WorldBounds();
        EXPECT_TRUE(NearlyEqual(b.center, seen));
        EXPECT_TRUE(NearlyEqual(b.extents, {0.5f, 0.5f, 0}));
    }
}

// The stars of a drop: an even ring, the next burst turned between the last's,
// speeds and colours alternating, and not one draw from the world's random
// source (the game's shuffles after a drop stay those of its seed).
TEST(ParticleSystemTest, ARingIsEvenAndDrawsNothingAtRandom) {
    World world(WorldOptions{.seed = 7});
    // A twin with the same seed that emits nothing. If the ring drew even one random number, the
    // next values compared at the end would come from different places in the sequence.
    World untouched(WorldOptions{.seed = 7});
    auto* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.shape = ParticleShape::Ring;
        p.shapeRadius = 0.5f;
        p.shapeAngle = 45;
        p.startSpeed = 4;
        p.startSpeedMin = 2;
        p.startColorAlt = Color{0, 0, 1, 1};
    });
    // Four particles sit 360 / 4 = 90 degrees apart, and the second burst is turned by the
    // shapeAngle of 45, giving 45, 135, 225 and 315.
    ps->Emit(4);
    ps->Emit(4);
    ASSERT_EQ(ps->ParticleCount(), 8);
    const auto& parts = ps->Particles();
    const float expected[] = {0, 90, 180, 270, 45, 135, 225, 315};
    for (int i = 0; i < 8; ++i) {
        const Particle& p = parts[i];
        const float angle = std::atan2(p.position.y, p.position.x) * kRad2Deg;
        // atan2 returns negative angles for the lower half, so adding 360 before the remainder
        // turns -90 into 270.
        EXPECT_NEAR(std::fmod(angle + 360, 360.0f), expected[i], 0.01f) << i;
        EXPECT_NEAR(p.position.Length(), 0.5f, 1e-4) << i;
        // Even indices take startSpeed and the first colour, odd ones startSpeedMin and the
        // alternate colour.
        EXPECT_NEAR(p.velocity.Length(), i % 2 ? 2 : 4, 1e-4) << i;
        EXPECT_EQ(p.color.r, i % 2 ? 0 : 1) << i;
    }
    EXPECT_EQ(world.random().Value(), untouched.random().Value());
}

TEST(ParticleSystemTest, ParticlesShrinkAndFadeOverTheirLife) {
    World world;
    // endSize is a fraction of the starting size, not a size: at 0.25 s the size is 2 * (1 - 0.5 *
    // 0.25) = 1.75. The fade covers the last half of life, so alpha holds at 0.8 until 0.5 s and
    // has halved to 0.4 at 0.75 s.
    auto* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.startLifetime = 1;
        p.startSize = 2;
        p.endSize = 0.5f;
        p.fadeOut = 0.5f;
        p.startColor = Color{1, 1, 1, 0.8f};
        p.startSpeed = 0;
    });
    ps->Emit(1);
    struct Case {
        double at;
        float size, alpha;
    } cases[] = {{0.25, 1.75f, 0.8f}, {0.5, 1.5f, 0.8f}, {0.75, 1.25f, 0.4f}};
    double now = 0;
    for (const Case& c : cases) {
        // The times in the table count from birth, so only the difference from the previous case
        // is run; the cases must stay in rising order.
        RunFor(world, c.at - now);
        now = c.at;
        ASSERT_EQ(ps->ParticleCount(), 1);
        EXPECT_NEAR(ps->Particles()[0].size, c.size, 0.02f) << c.at;
        EXPECT_NEAR(ps->Particles()[0].color.a, c.alpha, 0.02f) << c.at;
    }
}

}  // namespace
