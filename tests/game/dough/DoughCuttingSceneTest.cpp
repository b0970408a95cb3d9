/*
 * Plays through the kneading panel from start to finish: the dough moves onto the board, taps
 * knead it through its pictures, a shape is chosen, the cutter comes down and the sequencer moves
 * on. The fixture builds the whole panel inactive, and showing it starts the set-up. The steps
 * build on one another, so a test about a later stage first goes through the earlier ones with
 * OnTheBoard and TapDough. Most checks concern timing, counted in frames of a sixtieth of a
 * second, and the log shows which sounds have played.
 */
#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/Drag.h"
#include "game/dough/DoughClicker.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/shell/GameController.h"
#include "tests/game/common/StageFixture.h"

namespace game::testing {
namespace {

/// The kneading and shape panel in code, with a sequencer to report the end
/// (its advance plays the confetti clip) and voice-overs to count.
class DoughCuttingSceneTest : public StageFixture {
protected:
    DoughCuttingSceneTest() {
        gc = world.CreateObject("GameController")->AddComponent<GameController>();
        // Six clips share the prefix that VoiceOvers() searches for, so the tests count how often
        // something was said without depending on which clip was picked.
        for (int i = 0; i < 6; ++i) gc->voiceOvers.push_back(Clip("vo" + std::to_string(i)));
        panel = world.CreateObject("KneadPanel");
        panel->SetActive(false);
        board = Box("Board", {3, -0.4f, 0}, 6, 4, false, panel->transform());
        bowl = Box("Bowl", {3, 0, 0}, 4, 2, false, panel->transform());
        dough = Box("Dough", {3, 0, 0}, 4, 3, false, panel->transform())->GetComponent<engine::SpriteRenderer>();
        auto* squash = dough->gameObject()->AddComponent<engine::Animation>();
        engine::AnimationClip clip;
        clip.name = "BowlFloor";
        clip.length = 0.3f;
        // The clip is set to loop here on purpose: the first test expects the scene to change it
        // to Once when the dough lands.
        clip.wrapMode = engine::WrapMode::Loop;
        clip.scale = {{0, {1, 1, 1}}, {0.15f, {1.1f, 0.9f, 1}}, {0.3f, {1, 1, 1}}};
        squash->clips = {clip};
        squash->playAutomatically = false;
        tap = world.CreateObject("DoughClicker", board->transform());
        tap->SetActive(false);
        tap->AddComponent<engine::BoxCollider2D>()->size = {4, 3};
        clicker = tap->AddComponent<DoughClicker>();
        clicker->dough = dough;
        clicker->clip = Clip("doughTap", 0.2);
        hand = world.CreateObject("KneadHand", board->transform());
        hand->SetActive(false);
        clicker->handInd = hand;
        shapes = world.CreateObject("ShapeSelection", panel->transform());
        shapes->SetActive(false);
        shapes->AddComponent<engine::CanvasGroup>()->alpha = 0;
        // The cutter waits off screen and without a collider, so its Drag cannot be used until a
        // chosen shape gives it one.
        cutter = Box("Cutter", {-12, 0, 0}, 2, 2, false, panel->transform())->GetComponent<engine::SpriteRenderer>();
        auto* drag = cutter->gameObject()->AddComponent<Drag>();
        drag->downClip = Clip("cutterDown");
        drag->boundClip = Clip("cutterPress");
        outline = Box("Outline", {0, 0, 0}, 2, 2, false, board->transform())->GetComponent<engine::SpriteRenderer>();
        outline->gameObject()->SetActive(false);
        base = Box("Base", {0, 0.4f, 0}, 2, 2, false, board->transform())->GetComponent<engine::SpriteRenderer>();
        base->gameObject()->SetActive(false);
        // Added while the panel is inactive, so all the references below are filled in before the
        // scene's set-up runs.
        scene = panel->AddComponent<DoughCuttingScene>();
        scene->dough = dough;
        scene->bowl = bowl;
        scene->board = board;
        scene->doughClicker = tap;
        scene->shapeSelection = shapes;
        scene->shape = cutter;
        scene->shapeInidcation = outline;
        scene->shapeCut = base;
        for (const char* list : {"cutter", "outline", "base", "leftover"})
            for (int id = 0; id < 4; ++id) {
                auto s = BoxSprite(2, 2, std::string(list) + std::to_string(id));
                // The first letter of the name decides which list gets the sprite, and the digit
                // is its index there. A name such as "cutter2" therefore shows both the list and
                // the entry that were used.
                if (list[0] == 'c') scene->shapeSprites.push_back(s);
                if (list[0] == 'o') scene->shapeIndicationSprites.push_back(s);
                if (list[0] == 'b') scene->shapeCutSprites.push_back(s);
                if (list[0] == 'l') scene->shapeCutDoughSprites.push_back(s);
            }
    }

    void Stages(int n) {
        clicker->doughSprites.clear();
        for (int i = 1; i <= n; ++i) clicker->doughSprites.push_back(BoxSprite(4, 3, "stage" + std::to_string(i)));
    }
    /// Shows the panel, puts the dough on the board and waits until it is there.
    void OnTheBoard() {
        panel->SetActive(true);
        Frames(1);
        scene->SetDoughOnBoard();
        // The tap target wakes after 0.5 s, and by 1.1 s the board has reached the middle.
        Seconds(1.1);
    }
    // Taps the middle of the screen, where the dough lies only after OnTheBoard has run.
    void TapDough() { Tap({0, 0, 0}); }
    std::string DoughPicture() const { return dough->sprite ? dough->sprite->name : ""; }
    size_t VoiceOvers() { return Count("#play voiceOverS vo"); }

    GameController* gc = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* board = nullptr;
    engine::GameObject* bowl = nullptr;
    engine::SpriteRenderer* dough = nullptr;
    engine::GameObject* tap = nullptr;
    DoughClicker* clicker = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* shapes = nullptr;
    engine::SpriteRenderer* cutter = nullptr;
    engine::SpriteRenderer* outline = nullptr;
    engine::SpriteRenderer* base = nullptr;
    DoughCuttingScene* scene = nullptr;
};

TEST_F(DoughCuttingSceneTest, TheDoughGoesOntoTheBoardWhichSlidesToTheMiddle) {
    panel->SetActive(true);
    // Checked before any frame runs: the instance has to be available as soon as the panel is
    // active.
    EXPECT_EQ(DoughCuttingScene::Instance(), scene);
    Frames(1);
    EXPECT_EQ(VoiceOvers(), 1u) << "the panel's set-up speaks";
    scene->SetDoughOnBoard();
    EXPECT_EQ(dough->transform()->Parent(), board->transform());
    // The board is at (3, -0.4), so the dough's local position has to become (0, 0.4) for its
    // world position to stay the same.
    EXPECT_TRUE(Near(dough->transform()->Position(), {3, 0, 0})) << "it keeps its place when it changes parent";
    EXPECT_TRUE(dough->gameObject()->GetComponent<engine::Animation>()->IsPlaying());
    EXPECT_EQ(dough->gameObject()->GetComponent<engine::Animation>()->GetClip("BowlFloor")->wrapMode,
              engine::WrapMode::Once);
    Frames(29);
    EXPECT_FALSE(tap->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(tap->ActiveSelf());
    EXPECT_EQ(VoiceOvers(), 2u);
    Seconds(0.6);
    EXPECT_NEAR(bowl->transform()->Position().x, -14.5f, 1e-3);
    EXPECT_NEAR(board->transform()->Position().x, 0, 1e-3);
    // Board and dough both start at x = 3, so as a child the dough is carried the same 3 units to
    // 0.
    EXPECT_NEAR(dough->transform()->Position().x, 0, 1e-3) << "the dough rides on the board";
}

TEST_F(DoughCuttingSceneTest, KneadingTakesNTimesNTapsAndChangesThePictureEveryNTaps) {
    struct Case {
        int stages;
        std::vector<int> changesAt;
    } cases[] = {{1, {1}}, {3, {3, 6, 9}}, {4, {4, 8, 12, 16}}};
    // With n pictures, each one takes n taps, so the whole takes n * n. For n = 3 the dough keeps
    // its start picture for taps 1 and 2, shows stage1 at tap 3, stage2 at 6 and stage3 at 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        world.log().Clear();
        if (c.stages > 1) {
            // A fresh panel for each case: kneading is done once per panel.
            clicker->counter = 0;
            clicker->isComplete = false;
            shapes->SetActive(false);
        }
        Stages(c.stages);
        // Later cases go on with the same dough, already on the board, so the one-stage case must
        // stay first in the table.
        if (c.stages == 1) OnTheBoard();
        // Put back to a known picture, so that a change that comes too early or not at all is
        // noticed.
        dough->sprite = BoxSprite(4, 3, "start");
        const int taps = c.stages * c.stages;
        size_t change = 0;
        for (int t = 1; t <= taps; ++t) {
            TapDough();
            bool changes = change < c.changesAt.size() && c.changesAt[change] == t;
            if (changes) ++change;
            EXPECT_EQ(DoughPicture(), change == 0 ? "start" : "stage" + std::to_string(change)) << "tap " << t;
        }
        EXPECT_EQ(clicker->counter, taps);
        EXPECT_GE(Count("#play gameplayS2 doughTap"), 1u);
        EXPECT_TRUE(clicker->isComplete);
        // 40 frames are 0.67 s, just short of the wait; the two frames further down complete 42,
        // which is 0.7 s.
        Frames(40);
        EXPECT_FALSE(shapes->ActiveSelf()) << "the shapes wait 0.7 s";
        size_t before = VoiceOvers();
        Frames(2);
        EXPECT_TRUE(shapes->ActiveSelf());
        EXPECT_EQ(VoiceOvers(), before + 1);
        TapDough();
        EXPECT_EQ(clicker->counter, taps) << "taps after kneading are ignored";
        // Longer than the two idle seconds that would normally bring the hand back.
        Seconds(3);
        EXPECT_FALSE(hand->ActiveSelf()) << "and the hint stays away";
    }
}

TEST_F(DoughCuttingSceneTest, TheHintHandShowsAfterTwoIdleSecondsAndATapHidesIt) {
    // Four stages need sixteen taps, so the single press below cannot finish the kneading, which
    // would also keep the hand away.
    Stages(4);
    OnTheBoard();
    // The tap target woke 0.6 s ago.
    Seconds(1.3);
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(hand->ActiveSelf());
    Press({0, 0, 0});
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(3);
    EXPECT_FALSE(hand->ActiveSelf()) << "no hint while the finger is down";
    Release();
    // The idle time counts from the release, not from the press: 1.9 s is just short of the two
    // seconds and 2.1 s just past them.
    Seconds(1.9);
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(hand->ActiveSelf()) << "2 s after the release";
}

TEST_F(DoughCuttingSceneTest, AChosenShapePicksItsEntryOfEveryListAndTheCutEndsTheStep4_4sLater) {
    // With a single stage, one tap finishes the kneading and leads straight on to the shapes.
    Stages(1);
    OnTheBoard();
    TapDough();
    Seconds(1.5);
    ASSERT_TRUE(shapes->ActiveSelf());
    scene->SelectShape(2);
    scene->SelectShape(1);  // a second tap while the buttons fade changes nothing
    EXPECT_EQ(scene->pizzaShape, 2);
    EXPECT_EQ(cutter->sprite->name, "cutter2");
    EXPECT_NE(cutter->gameObject()->GetComponent<engine::BoxCollider2D>(), nullptr) << "now it can be dragged";
    EXPECT_EQ(Count("#play gameplayS1 cutterDown"), 1u);
    Seconds(0.75);
    EXPECT_NEAR(board->transform()->Position().x, 2.74f, 1e-3);
    EXPECT_NEAR(cutter->transform()->Position().x, -4.83f, 1e-3);
    EXPECT_FALSE(shapes->ActiveSelf());
    EXPECT_TRUE(outline->gameObject()->ActiveSelf());
    EXPECT_EQ(outline->sprite->name, "outline2");

    cutter->transform()->SetPosition({2.74f, 0, 0});  // where the drag puts it
    // Called directly in place of a real drop, so the 4.4 s to the end of the step count from
    // here.
    scene->SetShape();
    Seconds(0.5);
    EXPECT_FALSE(outline->gameObject()->ActiveSelf());
    EXPECT_EQ(Count("#play gameplayS1 cutterPress"), 1u);
    Seconds(0.4);
    EXPECT_EQ(DoughPicture(), "leftover2");
    EXPECT_EQ(base->sprite->name, "base2");
    EXPECT_TRUE(base->gameObject()->ActiveSelf());
    EXPECT_EQ(base->transform()->Parent(), board->transform());
    // The 0.5 s and 0.4 s above have used 54 frames, so this stops at frame 263, one short of the
    // end. The two frames after it go just past 264.
    Frames(263 - 54);  // 4.4 s is frame 264
    EXPECT_EQ(Count("#play gameplayS2 confetti"), 0u);
    Frames(2);
    EXPECT_EQ(Count("#play gameplayS2 confetti"), 1u) << "the sequencer moves on 4.4 s after the cut began";
    EXPECT_NEAR(cutter->transform()->Position().x, -14.5f, 1e-3);
    EXPECT_NEAR(board->transform()->Position().x, 0, 1e-3);
    EXPECT_GT(dough->transform()->Position().x, 10) << "the leftover dough has gone";
    // The choice can still be read through the instance once the step has ended.
    EXPECT_EQ(DoughCuttingScene::Instance()->pizzaShape, 2);
}

}  // namespace
}  // namespace game::testing
