/*
 * Plays the stove, garlic and shaker sequences of Scene2Control on a panel built by hand and
 * checks what has happened at set moments of game time. The fixture wires the panel to a queue
 * that stays inactive, so its itemIndex moves only when a sequence asks for the next item. A test
 * notes Now(), starts a sequence by a direct call or a real drag, then steps with RunTo to just
 * before and just after a moment. Results are read from positions, angles, particle states, the
 * sound log and itemIndex. Tests that need the pan call PanOut first, since it starts hidden.
 */
#include <cmath>
#include <functional>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/sauce/Scene2Control.h"
#include "tests/game/common/StageFixture.h"

namespace game::testing {
namespace {

// Tolerances are written in this unit, because an event can only be seen on a frame boundary.
constexpr float kFrame = 1.0f / 60;

/// A sauce panel like the content's: a queue of six items, a lighter on the
/// left of the burner, a flame, the pan, a garlic dish of five pieces and four
/// shakers, two on either side of the pan.
class Scene2ControlTest : public StageFixture {
protected:
    Scene2ControlTest() {
        sound->stoveBurn = Clip("stoveBurn", 1);
        sound->stoveBurning = Clip("stoveBurning", 2);
        sound->vegitableInPan = Clip("vegitableInPan", 1);
        sound->spicesAdd = Clip("spicesAdd", 0.4);

        engine::GameObject* q = world.CreateObject("Queue");
        q->SetActive(false);  // never started: the test counts what is asked of it
        queue = q->AddComponent<ComponentController>();
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* item = world.CreateObject("Item" + std::to_string(i));
            item->SetActive(false);
            auto* ci = item->AddComponent<ComponentItem>();
            ci->startFromOutOfScene = false;
            queue->components.push_back(ci);
        }

        panel = world.CreateObject("SaucePanel");
        sc = panel->AddComponent<Scene2Control>();
        sc->controller = queue;
        sc->burner = Box("Lighter", {-3, 2, 0}, 2, 0.5f);
        sc->burnEndPos = Point("LighterAway", {-11, 2, 0});
        engine::GameObject* flame = Box("Flame", {0, -0.5f, 0}, 3, 1);
        // Starts clear and inactive, so the stove test's final alpha of 1 can only come from the
        // sequence fading it in.
        flame->GetComponent<engine::SpriteRenderer>()->color.a = 0;
        flame->SetActive(false);
        sc->burn = flame;
        sc->burnerParticle = Particles("Spark");
        sc->fireParticle = {Particles("FireLeft"), Particles("FireRight")};

        pan = Box("Pan", {0, 0, 0}, 4, 2);
        // Hidden at first because showing it is one of the stages the stove test checks.
        pan->SetActive(false);
        sc->bowl = pan;
        places = Point("GarlicPlaces", {0, 0.5f, 0});
        places->SetParent(pan->transform(), true);
        sc->bowlGarlicPos = places;
        // Places stand at x = -1.2, -0.6, 0, 0.6 and 1.2, added in that order, so GetChild(i) is
        // the landing place of piece i.
        for (int i = 0; i < 5; ++i)
            Point("Place" + std::to_string(i), {-1.2f + 0.6f * i, 0.6f, 0})->SetParent(places, true);

        engine::GameObject* dish = Box("GarlicDish", {3, 1, 0}, 2, 1);
        sc->garlic = dish;
        sc->garlicEP = Point("GarlicAway", {11, 0, 0});
        Box("Rim", {3, 1.4f, 0}, 2, 0.2f, false, dish->transform());  // no body: not a piece
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* piece =
                Box("Clove" + std::to_string(i), {2.4f + 0.3f * i, 1.2f, 0}, 0.5f, 0.5f, false, dish->transform());
            // The body is what makes a child of the dish a piece; the rim above has a picture but
            // no body and must stay behind.
            piece->AddComponent<engine::Rigidbody2D>();
            cloves.push_back(piece->transform());
        }
        engine::GameObject* spare = Box("SpareClove", {3, 1.2f, 0}, 0.5f, 0.5f, false, dish->transform());
        spare->AddComponent<engine::Rigidbody2D>();
        spare->SetActive(false);  // an inactive body is not a piece
        spareClove = spare->transform();

        shakers = world.CreateObject("Shakers");
        // Inactive until SaltEnabler shows them, so the shaker tests call that before using one.
        shakers->SetActive(false);
        sc->saltObj = shakers;
        const float homes[] = {-6, -4.8f, 4.8f, 6};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* s =
                Box("Salt" + std::to_string(i), {homes[i], -2, 0}, 1, 1.7f, true, shakers->transform());
            Particles("Sprinkle", s->transform());
            auto* d = s->AddComponent<Drag>();
            d->boundObj = pan;
            // The first two shakers are used at x = -2 and the last two at x = 2; their tilt and
            // shake direction differ by side in the same way.
            d->boundPos = Point("ShakeAt" + std::to_string(i), {i < 2 ? -2.0f : 2.0f, 2, 0});
            d->scenePos = Point("Home" + std::to_string(i), {homes[i], -2, 0});
            // Takes i by value, since the loop variable is gone by the time a finished drag calls
            // this.
            d->onComplete.AddListener([this, i] { sc->SaltAnim(i); });
            sc->salt.push_back(d);
        }
        // World x only, one per shaker: the left pair leaves to -11 and the right pair to 11.
        sc->saltEP = {-11, -11, 11, 11};
        // One frame lets the new components start before a test calls into them.
        Frames(1);
    }

    /// A one-shot effect that waits to be played.
    engine::ParticleSystem* Particles(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = world.CreateObject(name, parent);
        // Kept inactive while the component is set up, so playOnAwake is already false when the
        // object is switched on and nothing plays by itself.
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        // Shorter than the 0.5 s between two shakes, so an effect seen emitting after a shake must
        // have been played anew for it.
        ps->duration = 0.3f;
        go->SetActive(true);
        return ps;
    }

    // "stoveBurn" is also the beginning of "stoveBurning", so the first count takes in both
    // sounds. With one of each in the log it is 2 - 1 = 1 ignition.
    size_t Ignitions() { return Count("#play gameplayS1 stoveBurn") - Count("#play gameplayS1 stoveBurning"); }
    /// The stove has burnt and the pan is out, as when the middle items come.
    void PanOut() {
        pan->SetActive(true);
        Frames(1);
    }
    double Now() const { return world.time().time; }
    /// Frames until `seconds` of game time have passed since `from`.
    void RunTo(double from, double seconds) {
        while (Now() - from < seconds - 1e-6) Frames(1);
    }
    engine::Vec3 At(engine::Transform* t) const { return t->Position(); }
    float Angle(engine::GameObject* go) const { return go->transform()->EulerAngles().z; }
    // Compares modulo a full turn: a tilt of -125 may be read back as 235, and remainder(360, 360)
    // is 0. The result lies in -180 to 180, so 359.99 and 0 also match.
    static bool NearAngle(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)) < 0.05f; }

    engine::GameObject* panel = nullptr;
    Scene2Control* sc = nullptr;
    ComponentController* queue = nullptr;
    engine::GameObject* pan = nullptr;
    engine::Transform* places = nullptr;
    // In hierarchy order. They are kept here because a piece changes parent when it jumps, so the
    // dish's children no longer list it afterwards.
    std::vector<engine::Transform*> cloves;
    engine::Transform* spareClove = nullptr;
    engine::GameObject* shakers = nullptr;
};

TEST_F(Scene2ControlTest, TheStoveLightsInStagesAndAsksForTheNextItemAt3Point4Seconds) {
    engine::GameObject* flame = sc->burn.Get();
    engine::GameObject* lighter = sc->burner.Get();
    // Taken before the call, so every moment below counts from the start of the sequence.
    double t0 = Now();
    sc->OnStove();

    // What holds just before and just after each stage's moment.
    struct Stage {
        double at;
        const char* what;
        // A function, not a value, because each condition is read twice: once before its moment,
        // when it must be false, and once after, when it must be true.
        std::function<bool()> done;
    } stages[] = {
        {1.0, "the flame shows", [&] { return flame->ActiveSelf(); }},
        {1.0, "the ignition sound", [&] { return Ignitions() == 1; }},
        {1.0, "the ignition sparks", [&] { return sc->burnerParticle->IsPlaying(); }},
        {1.4, "the burning sound", [&] { return Count("#play gameplayS1 stoveBurning") == 1; }},
        {1.4, "the burner's flames", [&] { return sc->fireParticle[1]->IsPlaying(); }},
        {2.9, "the pan shows", [&] { return pan->ActiveSelf(); }},
        {3.4, "the next item", [&] { return queue->itemIndex == 1; }},
    };
    // The turn ends at 0.5 s; the extra frame makes sure its last step has been applied.
    RunTo(t0, 0.5 + kFrame);
    EXPECT_TRUE(NearAngle(Angle(lighter), 75.05f)) << "the lighter turned on: " << Angle(lighter);
    // Stages with the same moment are handled as one group, i up to j: first the three at 1.0,
    // then the two at 1.4, then one each. Taken singly, the second stage at 1.0 would be checked
    // for "before" when time had already passed it.
    for (size_t i = 0, j = 0; i < std::size(stages); i = j) {
        for (j = i; j < std::size(stages) && stages[j].at == stages[i].at;) ++j;
        RunTo(t0, stages[i].at - 2 * kFrame);
        for (size_t k = i; k < j; ++k) EXPECT_FALSE(stages[k].done()) << stages[k].what << " before " << stages[k].at;
        RunTo(t0, stages[i].at + 2 * kFrame);
        for (size_t k = i; k < j; ++k) EXPECT_TRUE(stages[k].done()) << stages[k].what << " at " << stages[k].at;
    }
    EXPECT_NEAR(flame->GetComponent<engine::SpriteRenderer>()->color.a, 1, 1e-4);
    EXPECT_TRUE(Near(At(lighter->transform()), {-11, 2, 0})) << "the lighter moved aside";
    EXPECT_EQ(Ignitions(), 1u) << "the burning sound replaced the ignition, once";
    // Waits well past the last stage to catch a second request that comes late.
    Seconds(2);
    EXPECT_EQ(queue->itemIndex, 1) << "one item asked for";
}

TEST_F(Scene2ControlTest, GarlicPiecesJumpOneByOneOntoTheirPlacesInHierarchyOrder) {
    PanOut();
    engine::GameObject* dish = sc->garlic.Get();
    double t0 = Now();
    sc->Garlic();
    RunTo(t0, 0.5 + kFrame);
    EXPECT_TRUE(NearAngle(Angle(dish), 80)) << "the dish tipped";

    // -1 means not seen yet; each time is recorded once, on the first frame that shows the event.
    std::vector<double> left(5, -1), landed(5, -1);
    std::vector<engine::Vec3> from(5);
    float highest[5] = {};
    // Ends late enough for the last piece, which leaves at 0.5 + 4 x 0.05 = 0.7 s and lands 0.8 s
    // later, at 1.5 s.
    while (Now() - t0 < 2.5) {
        for (int i = 0; i < 5; ++i) {
            engine::Transform* c = cloves[i];
            // A piece is taken to have left when it becomes a child of the places.
            if (left[i] < 0 && c->Parent() == places) {
                left[i] = Now();
                from[i] = At(c);
            }
            if (left[i] >= 0) highest[i] = std::max(highest[i], At(c).y);
            // Measured against the place itself on every frame, so piece i counts as landed only
            // on place i.
            if (left[i] >= 0 && landed[i] < 0 && Near(At(c), At(places->GetChild(i)), 1e-3f)) landed[i] = Now();
        }
        Frames(1);
    }
    EXPECT_EQ(Count("#play gameplayS2 vegitableInPan"), 1u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_GE(landed[i], 0) << "piece " << i << " never reached place " << i;
        EXPECT_NEAR(landed[i] - left[i], 0.8, 1.5 * kFrame) << "piece " << i << "'s jump";
        // A straight flight would not rise above its higher end, so a peak this far over the
        // midpoint of both ends shows a real arc.
        EXPECT_GT(highest[i], (from[i].y + At(places->GetChild(i)).y) / 2 + 1.2f) << "piece " << i << " arcs";
        EXPECT_TRUE(NearAngle(cloves[i]->LocalEulerAngles().z, 0)) << "piece " << i << " lies flat";
        if (i > 0) {
            // The gap of 0.05 s is three frames, so a tolerance of one frame still tells pieces
            // leaving in turn from pieces leaving together.
            EXPECT_NEAR(left[i] - left[i - 1], 0.05, kFrame) << "pieces " << i - 1 << " and " << i;
        }
    }
    EXPECT_NEAR(left[0] - t0, 0.5, 1.5 * kFrame) << "the first piece leaves as the tip ends";
    EXPECT_EQ(spareClove->Parent(), dish->transform()) << "an inactive body stays in the dish";
    EXPECT_EQ(dish->transform()->Find("Rim")->Parent(), dish->transform());

    // 0.5 tip + 5 x 0.05 + 1 + 0.5 back + 0.5 away = 2.75 s
    RunTo(t0, 2.75 - 2 * kFrame);
    EXPECT_EQ(queue->itemIndex, 0);
    RunTo(t0, 2.75 + kFrame);
    EXPECT_EQ(queue->itemIndex, 1);
    EXPECT_TRUE(NearAngle(Angle(dish), 0));
    EXPECT_NEAR(At(dish->transform()).x, 11, 1e-3f) << "the dish left";
}

TEST_F(Scene2ControlTest, WithFewerPlacesThanPiecesNoPieceFliesToAnotherPiece) {
    // Two places for five pieces: the pieces share the places in turn.
    PanOut();
    // Counts down so that the indexes still to be visited stay valid even if a destroyed child
    // leaves the list at once.
    for (int i = places->ChildCount() - 1; i >= 2; --i) world.Destroy(places->GetChild(i)->gameObject());
    Frames(1);
    ASSERT_EQ(places->ChildCount(), 2);
    double t0 = Now();
    sc->Garlic();
    RunTo(t0, 2.0);
    // Pieces 0, 2 and 4 share place 0, and pieces 1 and 3 share place 1. Flying pieces become
    // children of the places too, so a target chosen from the growing child list could turn out to
    // be another piece.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(At(cloves[i]), At(places->GetChild(i % 2)))) << "piece " << i;
}

TEST_F(Scene2ControlTest, EachShakerTiltsAndShakesTowardsItsSideThenMovesAside) {
    PanOut();
    sc->SaltEnabler();
    EXPECT_TRUE(shakers->ActiveSelf());
    Frames(1);
    struct Case {
        float tilt;
        float dx;  // shake direction on x; every shake goes up
        float endX;
    } cases[] = {{-125, -1, -11}, {-125, -1, -11}, {125, 1, 11}, {125, 1, 11}};
    for (int i = 0; i < 4; ++i) {
        Drag* d = sc->salt[i].Get();
        engine::Transform* t = d->transform();
        // The sprinkle effect is the shaker's first child.
        auto* sprinkle = t->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
        // The log keeps the sounds of earlier shakers, so only the growth from here is counted.
        size_t sounds = Count("#play gameplayS1 spicesAdd");
        double t0 = Now();
        sc->SaltAnim(i);
        // The collider must be gone as soon as the call returns, before any frame runs, or the
        // shaker could be picked up again.
        EXPECT_EQ(d->gameObject()->GetComponent<engine::BoxCollider2D>(), nullptr) << "shaker " << i << " used up";
        RunTo(t0, 0.7);
        EXPECT_TRUE(NearAngle(Angle(d->gameObject()), cases[i].tilt))
            << "shaker " << i << ": " << Angle(d->gameObject());
        // Where the shaker stands once tilted, before its first shake; later positions are
        // measured from here.
        engine::Vec3 p = At(t);
        // Halfway through the first 0.5 s shake, so half of its one unit has been covered on each
        // axis.
        RunTo(t0, 0.95);
        engine::Vec3 q = At(t);
        EXPECT_NEAR(q.x - p.x, cases[i].dx * 0.5f, 0.05f) << "shaker " << i;
        EXPECT_NEAR(q.y - p.y, 0.5f, 0.05f) << "shaker " << i;
        for (int k = 1; k <= 4; ++k) {
            // Shakes end at 1.2, 1.7, 2.2 and 2.7 s, and each end brings one sprinkle and one
            // sound.
            RunTo(t0, 0.7 + 0.5 * k + kFrame);
            EXPECT_TRUE(sprinkle->IsEmitting()) << "shaker " << i << " sprinkles after shake " << k;
            EXPECT_EQ(Count("#play gameplayS1 spicesAdd") - sounds, static_cast<size_t>(k)) << "shaker " << i;
        }
        // The shakes do not add up: after four of them the shaker is one unit from p on each axis,
        // not four.
        EXPECT_TRUE(Near(At(t), p + engine::Vec3{cases[i].dx, 1, 1}, 0.02f)) << "shaker " << i << " after its shakes";
        // The last sprinkle starts at 2.7 s and lasts 0.3 s, so it is over by now.
        RunTo(t0, 3.2 + kFrame);
        EXPECT_FALSE(sprinkle->IsEmitting());
        RunTo(t0, 3.7 + kFrame);
        EXPECT_TRUE(NearAngle(Angle(d->gameObject()), 0));
        EXPECT_NEAR(At(t).x, cases[i].endX, 1e-3f);
        EXPECT_EQ(sc->num, i + 1);
        EXPECT_EQ(queue->itemIndex, 0) << "the queue waits for the last shaker";
    }
    // The fourth use has just been counted, and the request for the next item follows 0.5 s after
    // that.
    double last = Now();
    RunTo(last, 0.5 - 2 * kFrame);
    EXPECT_EQ(queue->itemIndex, 0);
    RunTo(last, 0.5 + kFrame);
    EXPECT_EQ(queue->itemIndex, 1) << "0.5 s after the fourth use is counted";
}

TEST_F(Scene2ControlTest, AUsedShakerCannotBeTakenAgainButTheOthersCan) {
    PanOut();
    sc->SaltEnabler();
    Frames(2);
    Drag* first = sc->salt[0].Get();
    Drag* second = sc->salt[1].Get();
    // The default end at x = -11 would put the shaker out of the finger's reach, and the second
    // attempt to take it would prove nothing.
    sc->saltEP[0] = -7;  // stays in sight after its use
    engine::Vec3 secondHome = At(second->transform());

    // A real drag onto the pan, so the use starts through the drag's onComplete and not by a
    // direct call.
    Press(At(first->transform()));
    MoveTo({0, 0, 0});
    Release();
    double t0 = Now();
    Seconds(0.5);
    EXPECT_TRUE(first->isComplete);

    // While the first one shakes no other shaker can be picked up.
    Press(secondHome);
    // Small enough to stay near the second shaker's way to the pan, yet any movement at all would
    // fail the check below.
    MoveTo({0, 0.2f, 0});
    EXPECT_TRUE(Near(At(second->transform()), secondHome)) << "shakers stay put while one is in use";
    Release();

    RunTo(t0, 0.3 + 3.7 + kFrame);  // the snap, then the whole use
    engine::Vec3 firstNow = At(first->transform());
    Press(firstNow);
    MoveTo({-3, -3, 0});
    Release();
    EXPECT_TRUE(Near(At(first->transform()), firstNow)) << "a used shaker cannot be taken again";

    // Same press as the refused one above, now after the first use has ended, so only the timing
    // differs.
    Press(secondHome);
    MoveTo({-1, -1, 0});
    EXPECT_TRUE(Near(At(second->transform()), {-1, -1, 0})) << "the next shaker can";
    Release();
}

// The cases run in order on one panel, so uses and asked are running totals, not counts per case.
TEST_F(Scene2ControlTest, AShakerCountsOnceHoweverOftenItsUseIsAsked) {
    sc->SaltEnabler();
    Frames(1);
    struct Case {
        // All asked for in the same frame, without waiting for one another.
        std::vector<int> ids;
        int uses;
        int asked;
    } cases[] = {
        {{0, 0}, 1, 0},      // twice at once
        {{1, 2}, 3, 0},      // two more: three shakers, three uses
        {{2, 9, -1}, 3, 0},  // a repeat and two shakers that do not exist
        {{3}, 4, 1},         // the last one ends the stage
        {{3, 0}, 4, 1},      // nothing more after that
    };
    for (const Case& c : cases) {
        for (int id : c.ids) sc->SaltAnim(id);
        // Covers a whole use, 3.7 s, and the 0.5 s before the queue is asked, 4.2 s together.
        Seconds(4.5);
        EXPECT_EQ(sc->num, c.uses);
        EXPECT_EQ(queue->itemIndex, c.asked);
    }
    // Shaker 0 is asked for three times, twice in the first case and once in the last; the first
    // is its use and the other two are reported.
    EXPECT_EQ(Count("Scene2Control: shaker 0 has been used"), 2u);
    EXPECT_EQ(Count("Scene2Control: no shaker 9"), 1u);
}

// Index 4 lies past the four entries of saltEP, so this shaker has no end place. It must still be
// counted, but without tilting or moving.
TEST_F(Scene2ControlTest, AFifthShakerCountsAfterTwoSecondsWithoutMoving) {
    engine::GameObject* s = Box("Salt4", {0, -3, 0}, 1, 1.7f, true, shakers->transform());
    auto* d = s->AddComponent<Drag>();
    sc->salt.push_back(d);
    sc->SaltEnabler();
    Frames(1);
    engine::Vec3 at = At(s->transform());
    double t0 = Now();
    sc->SaltAnim(4);
    // Two frames short of 2.5 s the use must not be counted yet, which pins the moment from both
    // sides.
    RunTo(t0, 2.5 - 2 * kFrame);
    EXPECT_EQ(sc->num, 0);
    RunTo(t0, 2.5 + kFrame);
    EXPECT_EQ(sc->num, 1) << "2 s, then the colliders' 0.5 s";
    EXPECT_TRUE(Near(At(s->transform()), at));
    EXPECT_TRUE(NearAngle(Angle(s), 0));
}

}  // namespace
}  // namespace game::testing
