/*
 * Tests the queue that brings a panel's items on one at a time, and the way a single item makes
 * its entrance. A queue is built under an inactive panel, shuffles when the panel is first shown,
 * shows its first item at once and then reveals one more for each SetNextItem until it runs out.
 * Asking again after that raises the end event once. The shuffle helpers are also called directly
 * on a plain list, and sounds and warnings are counted in the world's log.
 */
#include <set>

#include "engine/core/World.h"
#include "game/dough/ComponentController.h"
#include "tests/game/common/StageFixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

// One test can build many queues in the same world, so each panel gets its own number in its name.
class ComponentControllerTest : public StageFixture {
protected:
    /// A panel with one inactive item per name, already in place (no slide).
    ComponentController* Queue(const Names& names, bool sauce) {
        // The panel stays inactive while it is filled, because showing it is what starts the
        // queue: the item list and `isSauceScene` must be complete by then.
        engine::GameObject* panel = world.CreateObject("Panel" + std::to_string(++panels));
        panel->SetActive(false);
        auto* q = panel->AddComponent<ComponentController>();
        q->isSauceScene = sauce;
        for (const std::string& n : names) {
            engine::GameObject* go = world.CreateObject(n, panel->transform());
            go->SetActive(false);
            auto* item = go->AddComponent<ComponentItem>();
            item->startFromOutOfScene = false;
            item->startAnimation = go->AddComponent<AnimationHelper>();
            q->components.push_back(item);
        }
        return q;
    }
    static Names Order(const ComponentController* q) {
        Names out;
        for (auto& c : q->components) out.push_back(c->gameObject()->Name());
        return out;
    }
    /// The order a queue takes when its panel first shows with this seed.
    Names ShuffledWithSeed(uint64_t seed, const Names& names, bool sauce) {
        // Seeding again for each queue makes the order depend on the seed alone and not on how
        // many random numbers earlier queues have used.
        world.random().Seed(seed);
        ComponentController* q = Queue(names, sauce);
        q->gameObject()->SetActive(true);
        Frames(1);
        EXPECT_TRUE(q->current->gameObject()->ActiveSelf()) << "the first item shows at once";
        return Order(q);
    }
    int panels = 0;
};

TEST_F(ComponentControllerTest, PinnedItemsKeepTheirPlacesAndTheRestChangeOrderAcrossSeeds) {
    struct Case {
        const char* what;
        bool sauce;
        Names items;
        Names pinnedFirst;  // empty: nothing pinned at the start
        std::string last;
        size_t orders;  // distinct orders of the middle to expect over the seeds
    } cases[] = {
        {"dough panel", false, {"A", "B", "C", "D"}, {}, "D", 6},
        {"sauce panel", true, {"A", "B", "C", "D"}, {"A"}, "D", 2},
        {"sauce panel of two", true, {"A", "B"}, {"A"}, "B", 1},
    };
    // The last item is pinned on both kinds of panel and the first one on sauce panels too, which
    // leaves the middle free. Four dough items have three free places, so 3! = 6 orders; four
    // sauce items have two, so 2! = 2; a pair has none, so 1. Forty fixed seeds are enough to meet
    // all of them, and the result repeats from run to run.
    for (const Case& c : cases) {
        std::set<Names> seen;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            Names o = ShuffledWithSeed(seed, c.items, c.sauce);
            ASSERT_EQ(o.size(), c.items.size()) << c.what;
            EXPECT_EQ(o.back(), c.last) << c.what << ", seed " << seed;
            if (!c.pinnedFirst.empty()) {
                EXPECT_EQ(o.front(), c.pinnedFirst[0]) << c.what << ", seed " << seed;
            }
            seen.insert(o);
        }
        EXPECT_EQ(seen.size(), c.orders) << c.what;
    }
    EXPECT_EQ(Count("do not exist"), 0u);
}

TEST_F(ComponentControllerTest, ASauceQueueOfOneItemShowsItWithoutAWarning) {
    // Here the first and the last item are the same one, so the rule that pins both ends has to
    // cope with a single element.
    EXPECT_EQ(ShuffledWithSeed(3, {"Only"}, true), Names{"Only"});
    EXPECT_EQ(Count("do not exist"), 0u);
}

TEST_F(ComponentControllerTest, MissingPinnedElementsAreReportedAndLeaveTheListAsItWas) {
    engine::Random random(7);
    // The values 8 and 9 used below are not in this list, so they stand for pinned items that
    // cannot be found.
    std::vector<int> list{1, 2, 3, 4, 5};

    ComponentController::ShuffleWithSpecificElementAtEnd(list, 9, random, world.log());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Count("The specific element does not exist in the list."), 1u);

    ComponentController::ShuffleWithSpecificElements(list, 8, 9, random, world.log());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Count("One or both of the specific elements do not exist in the list."), 1u);

    // One of the two found: no warning, and only that one is pinned.
    for (int round = 0; round < 10; ++round) {
        // The list is not reset between calls, so the pinned value must be fetched from wherever
        // the previous shuffle left it: 3 has to reach the back and 5 the front in all ten rounds.
        ComponentController::ShuffleWithSpecificElements(list, 8, 3, random, world.log());
        EXPECT_EQ(list.back(), 3);
        ComponentController::ShuffleWithSpecificElements(list, 5, 9, random, world.log());
        EXPECT_EQ(list.front(), 5);
    }
    // Still the one warning from the call where both were absent; the twenty calls above added
    // none.
    EXPECT_EQ(Count("One or both"), 1u);
    EXPECT_EQ(list.size(), 5u);
}

TEST_F(ComponentControllerTest, ShowsOneItemPerRequestAndNothingAfterTheLast) {
    ComponentController* q = Queue({"A", "B", "C"}, false);
    q->gameObject()->SetActive(true);
    Frames(1);
    auto shown = [&] {
        int n = 0;
        for (auto& c : q->components) n += c->gameObject()->ActiveSelf();
        return n;
    };
    EXPECT_EQ(shown(), 1);
    q->SetNextItem();
    q->SetNextItem();
    // Items shown earlier stay visible, so one at the start and two requests make three.
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(q->current, q->components.back());
    q->SetNextItem();  // the child has used every item: nothing comes back
    EXPECT_EQ(q->itemIndex, 3);
    EXPECT_EQ(q->current, q->components.back());

    // With no items, neither showing the panel nor asking for the next item may pick a current
    // one.
    ComponentController* empty = Queue({}, false);
    empty->gameObject()->SetActive(true);
    Frames(1);
    empty->SetNextItem();
    EXPECT_FALSE(empty->current);
}

TEST_F(ComponentControllerTest, TheEndEventComesOnceWhenAnItemIsAskedForAfterTheLast) {
    ComponentController* q = Queue({"A", "B"}, true);
    int ended = 0;
    // The listener is added before the panel is shown, so an event raised too early, during
    // set-up, would be counted as well.
    q->onQueueEnd.AddListener([&] { ++ended; });
    q->gameObject()->SetActive(true);
    Frames(1);
    q->SetNextItem();
    EXPECT_EQ(ended, 0) << "the last item is only now shown";
    q->SetNextItem();
    EXPECT_EQ(ended, 1);
    q->SetNextItem();
    EXPECT_EQ(ended, 1) << "a step ends once";
    // The index rests at the number of items, 2, however often the queue is asked again.
    EXPECT_EQ(q->itemIndex, 2);
}

TEST_F(ComponentControllerTest, AnItemSlidesInSaysItsNameOnArrivalOrShowsAtOnceWhenInPlace) {
    engine::Transform* start = Point("Start", {12, 0, 0});
    engine::Transform* rest = Point("Rest", {2, -1, 0});
    engine::GameObject* go = world.CreateObject("Flour");
    go->SetActive(false);
    auto* item = go->AddComponent<ComponentItem>();
    item->startP = start;
    item->sceneP = rest;
    item->movementDuration = 1;
    item->easeType = engine::Ease::Linear;
    item->clip = Clip("name_flour");
    auto* idle = go->AddComponent<AnimationHelper>();
    idle->animaitons = {AnimationComponent{
        TweenKind::Scale, false, 0, {1.1f, 1.1f, 1}, 0.5f, engine::Ease::Linear, -1, engine::LoopType::Yoyo}};
    item->startAnimation = idle;
    go->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Near(go->transform()->Position(), {12, 0, 0}));
    // With the frame above this makes 30 frames, or 0.5 s. The appearing sound belongs to the next
    // frame, when the slide begins.
    Frames(29);
    EXPECT_EQ(Count("#play gameplayS1 objAppear"), 0u) << "it waits half a second off screen";
    Frames(1);
    EXPECT_EQ(Count("#play gameplayS1 objAppear"), 1u);
    Seconds(0.5);
    // Half of the one-second linear slide from 12 to 2 gives 12 - 5 = 7. One frame covers 10 / 60,
    // about 0.17, so the tolerance of 0.1 also catches a slide that starts a frame early or late.
    EXPECT_NEAR(go->transform()->Position().x, 7, 0.1) << "half way along the slide";
    EXPECT_TRUE(idle->anim.empty());
    Seconds(0.5);
    EXPECT_TRUE(Near(go->transform()->Position(), {2, -1, 0}));
    EXPECT_EQ(Count("#play voiceOverS name_flour"), 1u);
    EXPECT_FALSE(idle->anim.empty()) << "the idle animation starts on arrival";

    engine::GameObject* still = world.CreateObject("Jug");
    still->SetActive(false);
    auto* inPlace = still->AddComponent<ComponentItem>();
    // An item already in place needs no start or rest point, and none is set here. It skips the
    // wait, the slide and both sounds, and goes straight to its idle animation.
    inPlace->startFromOutOfScene = false;
    inPlace->clip = Clip("name_water");
    auto* jugIdle = still->AddComponent<AnimationHelper>();
    jugIdle->animaitons = idle->animaitons;
    inPlace->startAnimation = jugIdle;
    still->SetActive(true);
    Frames(1);
    EXPECT_FALSE(jugIdle->anim.empty());
    Seconds(2);
    EXPECT_EQ(Count("#play voiceOverS name_water"), 0u);
    // The log is not cleared in between, so the single count is the flour's and the jug added
    // nothing.
    EXPECT_EQ(Count("#play gameplayS1 objAppear"), 1u);
}

}  // namespace
}  // namespace game::testing
