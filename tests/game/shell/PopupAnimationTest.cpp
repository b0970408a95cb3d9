/*
 * Checks a popup's opening and closing, the tween helper and a walking decoration by stepping the
 * world, then reading transforms, active flags and the log. The fixture leaves its popup built but
 * inactive, so a test starts the opening by activating it. Sounds are judged by the play and stop
 * lines they log. The helper and decoration tests build their own objects and leave the popup
 * alone.
 */
#include "engine/ui/Canvas.h"
#include "game/shell/AnimationHelper.h"
#include "game/shell/CandyHorse.h"
#include "game/shell/PopupAnimation.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

class PopupAnimationTest : public GameFixture {
protected:
    void SetUp() override {
        MakeSoundManager(world);
        world.BeginBuild();
        auto* canvas = world.CreateObject("UI");
        canvas->AddComponent<engine::Canvas>();
        popupObject = world.CreateObject("Popup", canvas->transform());
        // Inactive before the component is added, so the opening and its sound belong to the test,
        // which counts exactly one play.
        popupObject->SetActive(false);
        popupObject->AddComponent<engine::RectTransform>();
        popup = popupObject->AddComponent<PopupAnimation>();
        auto* dim = world.CreateObject("Dim", popupObject->transform());
        dim->AddComponent<engine::RectTransform>();
        popup->background = dim->AddComponent<engine::Image>();
        auto* panel = world.CreateObject("Panel", popupObject->transform());
        popup->content = panel->AddComponent<engine::RectTransform>();
        popup->openSound = Clip("open", 0.3);
        popup->closeSound = Clip("close", 0.3);
        world.EndBuild();
        Frames(1);
    }
    engine::GameObject* popupObject = nullptr;
    PopupAnimation* popup = nullptr;
};

TEST_F(PopupAnimationTest, ScalePopupBouncesInAndClosesInHalfASecondOfRealTime) {
    popupObject->SetActive(true);
    EXPECT_EQ(Count("#play Popup open"), 1u);
    Seconds(0.6);
    EXPECT_NEAR(popup->content->transform()->LocalScale().x, 1, 1e-3);
    EXPECT_NEAR(popup->background->color.a, 0.6f, 1e-3);
    world.time().timeScale = 0;  // a paused game does not hold the popup
    popup->OnHide();
    // 0.45 s after hiding it is still active and at 0.55 s it is gone, which brackets the half
    // second although scaled time stands still.
    Seconds(0.45);
    EXPECT_TRUE(popupObject->ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(popupObject->ActiveSelf());
    EXPECT_EQ(popup->content->transform()->LocalScale(), engine::Vec3(0, 0, 0));
}

TEST_F(PopupAnimationTest, SoundOffStopsThePopupSourceAndAPlayingSoundIsNotReplaced) {
    popupObject->SetActive(true);
    // No frame is stepped after the activation, so the source is still busy with the open sound
    // and this request is dropped.
    popup->PlaySfxSound(popupObject, popup->closeSound);
    EXPECT_EQ(Count("#play Popup close"), 0u) << "the open sound still plays";
    SoundManager::isStopTheVolume = true;
    popup->PlaySfxSound(popupObject, popup->closeSound);
    EXPECT_EQ(Count("#stop Popup"), 1u);
    // A null object must be tolerated; getting past this call is the whole check.
    popup->PlaySfxSound(nullptr, popup->closeSound);
}

TEST_F(PopupAnimationTest, StoppingHelperTweensRestoresScaleAndRotationButNotPosition) {
    world.BeginBuild();
    auto* item = world.CreateObject("Flour");
    item->transform()->SetEulerAngles({0, 0, 30});
    auto* helper = item->AddComponent<AnimationHelper>();
    // The second value of each entry is the auto-play flag, so two of the three start. The scale
    // entry loops without end, so it is still running when the helper is stopped.
    helper->animaitons = {{TweenKind::Position, true, 0, {4, 0, 0}, 1, engine::Ease::Linear, 1},
                          {TweenKind::Scale, true, 0, {2, 2, 2}, 1, engine::Ease::Linear, -1, engine::LoopType::Yoyo},
                          {TweenKind::Rotation, false, 0, {0, 0, 90}, 1, engine::Ease::Linear, 1}};
    world.EndBuild();
    Frames(1);
    Seconds(0.5);
    EXPECT_EQ(helper->anim.size(), 2u) << "only the auto-play entries start";
    helper->StopAnimation(true);
    Frames(2);
    // Half of a one-second linear move to 4 gives 2. A frame moves it about 0.07, so the 0.1
    // tolerance absorbs one frame of offset but not a tween that kept running.
    EXPECT_NEAR(item->transform()->Position().x, 2, 0.1) << "the position stays where it stopped";
    EXPECT_NEAR(item->transform()->LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(item->transform()->EulerAngles().z, 30, 1e-2);
    EXPECT_TRUE(helper->anim.empty());
}

TEST_F(PopupAnimationTest, TheDecorationWalksAndTurnsForEver) {
    auto* horse = world.CreateObject("Horse");
    horse->AddComponent<CandyHorse>();
    Frames(1);
    // A lap is 6 s of walking and 0.5 s of turning, twice over: 13 s. The samples at 6.1, 6.6,
    // 12.6 and 13.1 s each fall 0.1 s after a phase ends; the sign of the x scale tells which way
    // it faces.
    Seconds(6.1);
    EXPECT_NEAR(horse->transform()->LocalPosition().x, -200, 1e-2);
    Seconds(0.5);
    EXPECT_NEAR(horse->transform()->LocalScale().x, -1.1f, 1e-3);
    Seconds(6);
    EXPECT_NEAR(horse->transform()->LocalPosition().x, 200, 1e-2);
    Seconds(0.5);
    EXPECT_NEAR(horse->transform()->LocalScale().x, 1.1f, 1e-3);
    // Whole laps bring it back to the same point of the cycle, so the facing must match the
    // previous check.
    Seconds(13 * 3);
    EXPECT_NEAR(horse->transform()->LocalScale().x, 1.1f, 1e-3) << "three more laps later it still walks";
}

}  // namespace
}  // namespace game::testing
