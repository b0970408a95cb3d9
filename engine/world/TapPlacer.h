#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class World;
class GameObject;

/// Lets a finger that cannot drag do every drag by taps: a tap on an object
/// marked TapToPlace takes it; the next tap elsewhere plays a drag for it, a
/// press where the object is, a glide (game time) that carries its pivot to
/// the tapped spot, and a release there, so the object's drag script sees an
/// ordinary drag and drops, snaps or glides back as it always does. A tool
/// that strokes stays taken and rubs around every spot tapped. Runs each
/// frame right after the input is read, before anything else reads it.
///
/// The first tap on an object reaches the game as it is (a press and a
/// release in place). While an object is taken, a press on a control or on
/// another such object goes through (and drops what was taken); any other
/// press is kept from the game: let go as a tap it places, dragged away it
/// drops what was taken. Drags of a finger that can drag never change.
class TapPlacer {
public:
    explicit TapPlacer(World& world) : world_(world) {}
    TapPlacer(const TapPlacer&) = delete;

    void Step();
    /// The object taken by a tap and waiting for where it goes, or nullptr.
    GameObject* Taken() const;

    /// A press that moves less than this (screen pixels) and lets go is a tap.
    static constexpr float kTapSlop = 24;
    /// The rub of a stroking tool around a tapped spot: radius (world units), seconds.
    static constexpr float kRubRadius = 0.45f;
    static constexpr float kRubTime = 0.35f;

private:
    enum class State { Idle, Candidate, Taken, Aiming, Playing };
    void Drop(const char* why);
    void Start(Vec2 screen);
    void Play();
    /// Where the press and the end of the glide go, from where the object is now; false when it cannot be pressed.
    bool Aim(GameObject& go);
    bool Ready(GameObject* go) const;

    World& world_;
    State state_ = State::Idle;
    Ref<GameObject> object_;
    Vec2 pressScreen_;
    Vec3 grab_;  // where the press holds the object, from its pivot (world)
    bool cancelled_ = false;
    // The drag being played.
    Vec3 spot_, from_, to_;
    double elapsed_ = 0;
    int frame_ = 0;
};

}  // namespace engine
