/*
 * Plays out what a player sees and hears while dragging something: a shadow under the held tool,
 * stars where a counted drop lands, and a glide home after a miss that a new press can interrupt.
 * The fixture builds the tool, its target, the shadow and the particle ring in one world. The
 * tests then drive the pointer with Press, MoveTo and Release and let time run. Sounds are checked
 * through the text lines they leave in the world's log.
 */
#include "engine/render/ParticleSystem.h"
#include "game/common/Drag.h"
#include "game/common/DropSparkle.h"
#include "game/common/HeldShadow.h"
#include "game/common/TouchAnswer.h"
#include "tests/game/common/StageFixture.h"

namespace game::testing {
namespace {

/// A scene's touch answers as content makes them: the shadow (a 2 x 2 unit
/// picture) and the ring of stars, with a tool that drags onto a bowl.
class TouchAnswerTest : public StageFixture {
protected:
    TouchAnswerTest() {
        sound->sparkle = Clip("sparkle", 0.6);
        sound->boing = Clip("boing", 0.4);
        bowl = Box("Bowl", {3, 0, 0}, 2, 2);
        snap = Point("Snap", {3, 0.5f, 0});
        home = Point("Home", {-4, 0, 0});
        engine::GameObject* s = Box("HeldShadow", {0, 0, 0}, 2, 2);
        shadowSprite = s->GetComponent<engine::SpriteRenderer>();
        // The alpha of 0.8 is the strength the shadow must come back to while something is held.
        // After the constructor's one frame the tests already expect it to be 0.
        shadowSprite->color = {0.23f, 0.14f, 0.08f, 0.8f};
        shadow = s->AddComponent<HeldShadow>();
        engine::GameObject* sp = world.CreateObject("DropSparkle");
        stars = sp->AddComponent<engine::ParticleSystem>();
        // With no start on awake and an emission rate of 0, the stars counted after a drop are
        // just the burst of 10 set as `count` below.
        stars->playOnAwake = false;
        stars->emissionRate = 0;
        stars->shapeRadius = 0.2f;
        stars->Stop();
        stars->shape = engine::ParticleShape::Ring;
        stars->simulationSpace = engine::ParticleSimulationSpace::World;
        stars->startLifetime = 0.5f;
        stars->startSpeed = 3;
        sp->AddComponent<DropSparkle>()->count = 10;
        engine::GameObject* go = Box("Tool", {-4, 0, 0}, 1, 1, true);
        go->GetComponent<engine::SpriteRenderer>()->sortingOrder = 5;
        tool = go->AddComponent<Drag>();
        tool->boundObj = bowl;
        tool->boundPos = snap;
        tool->scenePos = home;
        Frames(1);
    }
    engine::Vec3 At(const engine::Component* c) const { return c->transform()->Position(); }

    engine::GameObject* bowl = nullptr;
    engine::Transform* snap = nullptr;
    engine::Transform* home = nullptr;
    engine::SpriteRenderer* shadowSprite = nullptr;
    HeldShadow* shadow = nullptr;
    engine::ParticleSystem* stars = nullptr;
    Drag* tool = nullptr;
};

TEST_F(TouchAnswerTest, AHeldThingCastsAShadowThatFollowsItAndSettlesAwayWhenLetGo) {
    struct Case {
        const char* name;
        engine::Vec3 releaseAt;
    } cases[] = {{"let go short of it", {0, 3, 0}}, {"put on its target", {3, 0, 0}}};
    // The miss has to come first. The second round presses at (-4, 0) again, so the tool must have
    // glided back there, and nothing after the drop on the target depends on where the tool ends
    // up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(shadowSprite->color.a, 0) << "no shadow before a finger takes it";
        Press({-4, 0, 0});
        Seconds(0.3);
        EXPECT_EQ(shadow->Following(), tool->gameObject());
        EXPECT_NEAR(shadowSprite->color.a, 0.8f, 1e-4) << "at the picture's own strength";
        MoveTo({-1, 1, 0});
        const engine::Vec3 held = At(tool);
        EXPECT_GT(At(shadow).x, held.x) << "a little to the right of it";
        EXPECT_LT(At(shadow).y, held.y) << "and below";
        EXPECT_LT(At(shadow).x - held.x, 0.3f) << "it stays under the thing";
        EXPECT_EQ(shadowSprite->sortingLayerName, "Dragging") << "in the held thing's layer";
        EXPECT_EQ(shadowSprite->sortingOrder, 4) << "just under it";
        // As large as what it is under (1 unit, lifted by 8 %), a touch smaller.
        EXPECT_NEAR(shadow->transform()->LocalScale().x * 2, 1.08f * 0.94f, 0.02f);
        MoveTo(c.releaseAt);
        Release();
        Seconds(0.3);
        EXPECT_FLOAT_EQ(shadowSprite->color.a, 0) << "gone once let go";
        EXPECT_EQ(shadow->Following(), nullptr);
        Seconds(0.5);  // home again
    }
}

TEST_F(TouchAnswerTest, ADropThatCountsSparklesWhereItLandsAndAMissDoesNot) {
    Press({-4, 0, 0});
    MoveTo({0, 3, 0});
    Release();
    EXPECT_EQ(stars->ParticleCount(), 0) << "a miss gets a boing, not stars";
    Seconds(0.6);
    Press({-4, 0, 0});
    MoveTo({3, 0, 0});
    Release();
    ASSERT_EQ(stars->ParticleCount(), 10);
    // The stars start on a ring of radius 0.2 and fly at 3 units a second, so they stay within 0.5
    // of the centre for about 0.1 s and must be checked right after the release. A ring around the
    // bowl's centre, 0.5 below the snap point, would put some of them too far away.
    for (const engine::Particle& p : stars->Particles())
        EXPECT_LT((p.position - snap->Position()).Length(), 0.5f) << "around the place it snaps to";
    EXPECT_TRUE(world.log().Contains("#play Tool sparkle"));
}

TEST_F(TouchAnswerTest, TakenAgainOnItsWayHomeItFollowsTheFinger) {
    Press({-4, 0, 0});
    MoveTo({0, 3, 0});
    Release();
    Seconds(0.15);
    ASSERT_TRUE(TouchAnswer::Of(*tool->gameObject()).Gliding());
    const engine::Vec3 caught = At(tool);
    Press(caught);
    MoveTo(caught + engine::Vec3{0, -2, 0});
    // Together with the 0.15 s before the catch this is 0.65 s since the release, longer than the
    // 0.6 s allowed for a whole glide home below, so a glide still running would show.
    Seconds(0.5);
    EXPECT_TRUE(Near(At(tool), caught + engine::Vec3{0, -2, 0}, 0.01f)) << "the glide no longer pulls it home";
    Release();
    Seconds(0.6);
    EXPECT_TRUE(Near(At(tool), home->Position(), 0.01f)) << "and it glides home again from there";
}

}  // namespace
}  // namespace game::testing
