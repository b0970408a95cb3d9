#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class GameHost;

struct RandomInputOutcome {
    int exitCode = 0;     // 0: played to the end; 1: the game got stuck
    std::string message;  // why it was stuck
    int taps = 0, drags = 0, holds = 0, focusChanges = 0, adsClosed = 0, progress = 0;
};

/// Plays the game at random, as a small child would: taps, drags, holds and
/// app switches, mostly on what can be touched (controls, colliders), now and
/// then anywhere, closing ad cards as they come. It fails when neither the
/// scene nor the step changes for `stuckSeconds`, naming where it was.
class RandomInput {
public:
    /// Says which step the game is in (any text that changes when the step
    /// does); empty when it has none.
    using StepProbe = std::function<std::string()>;

    RandomInput(GameHost& host, engine::World& world, uint64_t seed, StepProbe step = {});
    /// The seed a play starting at `start` ("SCENE step N") draws from.
    static uint64_t StartSeed(uint64_t seed, const std::string& start);
    /// Plays for `seconds` of real game time (ad cards stop the scaled clock).
    RandomInputOutcome Run(double seconds);

    /// A child bored with a screen goes home after this long without a
    /// change of scene or step; stuck is when even that changes nothing.
    double boredSeconds = 120;
    double stuckSeconds = 210;
    /// Now and then stop to watch for 3 to 6 s, as a child waiting to be shown
    /// what to do (off by default, so the plain runs keep their draws).
    bool pauses = false;

private:
    struct Target {
        engine::Vec2 screen;
        std::string name;
        bool collider;
    };
    void CollectTargets();
    void AddTarget(std::vector<Target>& to, engine::Vec2 screen, const std::string& name, bool collider);
    const Target* PickTarget();
    /// Where a drag may end: a target, or a picture of a size things are dropped on.
    const Target* PickDropPlace();
    engine::Vec2 AnyPoint();
    engine::Vec2 Near(engine::Vec2 p);
    bool CloseAdCard();
    void Act();

    bool Frame();
    bool Frames(double seconds);
    bool Press(engine::Vec2 at);
    bool MoveTo(engine::Vec2 to, double seconds);
    bool Release();
    void CheckProgress();
    float Uniform(float lo, float hi) { return rng_.Range(lo, hi); }

    GameHost& host_;
    engine::World& world_;
    engine::Random rng_;
    uint64_t seed_;
    bool seeded_ = false;  // mixed with where the play starts, at the first Run
    StepProbe step_;
    std::vector<Target> targets_;
    std::vector<Target> dropPlaces_;
    engine::Vec2 pointer_;
    bool down_ = false;
    double endTime_ = 0;
    bool over_ = false;

    std::string lastPlace_;
    double lastProgressTime_ = 0;
    RandomInputOutcome outcome_;
};

}  // namespace app
