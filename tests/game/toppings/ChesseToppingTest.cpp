/*
 * Calls the grater's press and release handlers directly, without any input, and checks that they
 * switch scattering on the linked tool and run or pause a shake tween found by its id.
 */
#include "engine/anim/Tween.h"
#include "engine/anim/TweenEngine.h"
#include "game/toppings/ChesseTopping.h"
#include "game/toppings/PizzaToppingDrag.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

TEST(ChesseToppingTest, HoldingTheGraterScattersAndShakesIt) {
    engine::World world;
    world.BeginBuild();
    auto* tool = world.CreateObject("ToppingDrag")->AddComponent<PizzaToppingDrag>();
    auto* hint = world.CreateObject("PizzaHint");
    tool->handIndication = hint;
    auto* graterObj = world.CreateObject("Grater");
    auto* grater = graterObj->AddComponent<ChesseTopping>();
    grater->topping = tool;
    world.EndBuild();
    float angle = 0;
    // Created paused and looping without end, the tween can start only through the press and
    // cannot run out by itself, so both IsPlaying checks speak for the handlers.
    engine::Tween shake = engine::Tweens::Value(&angle, graterObj, 10, 0.1f)
                              .SetId(ChesseTopping::kShakeId)
                              .SetLoops(-1, engine::LoopType::Yoyo)
                              .Pause();
    world.Step(1.0 / 60);

    grater->OnPointerDown();
    EXPECT_TRUE(tool->canTopping);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_TRUE(shake.IsPlaying());
    grater->OnPointerUp();
    EXPECT_FALSE(tool->canTopping);
    EXPECT_FALSE(shake.IsPlaying());
    EXPECT_TRUE(shake.IsActive()) << "paused, not gone";
}

}  // namespace
}  // namespace game::testing
