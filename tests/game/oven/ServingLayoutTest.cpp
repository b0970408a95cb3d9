// The end of a pizza as content lays it out, for each of the four shapes: the
// baked pizza served wholly on its board in the middle, then wholly inside its
// box with the board gone, and the cutter's two runs crossing the whole
// pizza through its middle. Played on the shipped scene with the real
// sequences and a finger that drags the pizza to its serving spot.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/oven/OvenScene.h"
#include "tests/game/GameStatics.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

struct Case {
    const char* scene;
    int shape;
    const char* name;
};

// The cutter's runs across the boxed pizza and where they cross.
constexpr float kCutY = -2.25f;
struct CutRun {
    const char* line;
    Vec2 from, to;
};
constexpr CutRun kRuns[] = {{"CutLine0", {0, -0.5f}, {0, -3.5f}}, {"CutLine1", {2, kCutY}, {-2, kCutY}}};

std::string Where(Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class ServingLayoutTest : public ::testing::TestWithParam<Case> {
protected:
    ServingLayoutTest() { engine::SceneLoader::Install(world, assets); }
    ~ServingLayoutTest() override { ResetGameStatics(); }

    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(1.0 / 60);
    }
    Vec2 Screen(Vec3 w) { return engine::Camera::Main(world)->WorldToScreenPoint(w).xy(); }

    /// A finger that takes `go` at its pivot and lets go of it at `to`.
    void Drag(GameObject* go, Vec3 to) {
        const Vec3 from = go->transform()->Position();
        world.input().MouseDown(Screen(from));
        world.Step(1.0 / 60);
        for (int i = 1; i <= 20; ++i) {
            world.input().MouseMove(Screen(from + (to - from) * (i / 20.0f)));
            world.Step(1.0 / 60);
        }
        world.input().MouseUp(Screen(to));
        world.Step(1.0 / 60);
    }

    /// The outline of `go`'s picture in world units, path by path.
    std::vector<std::vector<Vec2>> OutlinePaths(GameObject* go) {
        auto* r = go->GetComponent<engine::SpriteRenderer>();
        std::vector<std::vector<Vec2>> out;
        if (!r || !r->sprite) return out;
        for (auto& path : r->sprite->GetOutline()) {
            out.emplace_back();
            for (Vec2 p : path) out.back().push_back(go->transform()->TransformPoint({p.x, p.y, 0}).xy());
        }
        return out;
    }

    /// The pizza's outline in world units (its picture's opaque area).
    std::vector<Vec2> PizzaOutline(GameObject* pizza) {
        std::vector<Vec2> out;
        for (auto& path : OutlinePaths(pizza)) out.insert(out.end(), path.begin(), path.end());
        return out;
    }

    /// Even-odd over every path: inside the outline, holes left out.
    static bool Inside(const std::vector<std::vector<Vec2>>& paths, Vec2 q) {
        bool in = false;
        for (const auto& path : paths)
            for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
                const Vec2 a = path[i], b = path[j];
                if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (b.x - a.x) * (q.y - a.y) / (b.y - a.y)) in = !in;
            }
        return in;
    }

    void Tap(Vec3 at) {
        world.input().MouseDown(Screen(at));
        world.Step(1.0 / 60);
        world.input().MouseUp(Screen(at));
        world.Step(1.0 / 60);
    }

    /// Bites all round the pizza's edge: in each of 24 directions from its
    /// centre, one just inside the outline and one a little off it.
    void BiteAllRound() {
        const auto paths = OutlinePaths(pizza);
        const Vec2 centre = pizza->transform()->Position().xy();
        float size = 0;
        for (Vec2 q : PizzaOutline(pizza)) size = std::max(size, std::hypot(q.x - centre.x, q.y - centre.y));
        for (int i = 0; i < 24; ++i) {
            const float a = i * 2 * 3.14159265f / 24;
            const Vec2 d{std::cos(a), std::sin(a)};
            float edge = 0;
            while (edge < size && Inside(paths, {centre.x + d.x * edge, centre.y + d.y * edge})) edge += size / 400;
            for (float r : {edge - 0.02f * size, edge + 0.12f * size}) Tap({centre.x + d.x * r, centre.y + d.y * r, 0});
        }
    }

    /// Every crumb of every bite is shown and lies wholly on the pizza, and
    /// so on `holder` (its board or its box).
    void ExpectCrumbsOnThePizza(GameObject* holder, const char* what) {
        const auto paths = OutlinePaths(pizza);
        engine::PolygonCollider2D* area = OutlineOf(holder);
        int crumbs = 0, hidden = 0, off = 0, offHolder = 0;
        Vec2 first{}, firstOffHolder{};
        for (const auto& bite : oven->clearableParent.Get()->Children())
            for (const auto& child : bite->Children()) {
                if (!child->GetComponent<engine::SpriteRenderer>()) continue;
                ++crumbs;
                if (!child->ActiveSelf()) {
                    ++hidden;
                    continue;
                }
                for (const auto& path : OutlinePaths(child.get()))
                    for (Vec2 q : path) {
                        if (!Inside(paths, q) && off++ == 0) first = q;
                        if (!area->OverlapPoint(q) && offHolder++ == 0) firstOffHolder = q;
                    }
            }
        const char* name = GetParam().name;
        EXPECT_GT(crumbs, 0) << name << ": the bites dropped no crumbs";
        EXPECT_EQ(hidden, 0) << name << ": " << hidden << " of " << crumbs << " crumbs were not shown";
        EXPECT_EQ(off, 0) << name << ": crumb points past the pizza's edge: " << off << ", first at " << Where(first);
        EXPECT_EQ(offHolder, 0) << name << ": crumb points off " << what << ": " << offHolder << ", first at "
                                << Where(firstOffHolder);
    }

    /// A collider fitted to `go`'s picture, for point tests against its outline.
    engine::PolygonCollider2D* OutlineOf(GameObject* go) {
        auto* c = go->GetComponent<engine::PolygonCollider2D>();
        return c ? c : go->AddComponent<engine::PolygonCollider2D>();
    }

    void ExpectInside(const std::vector<Vec2>& outline, GameObject* holder, const char* what) {
        ASSERT_FALSE(outline.empty());
        engine::PolygonCollider2D* area = OutlineOf(holder);
        int outside = 0;
        Vec2 first{};
        for (Vec2 p : outline)
            if (!area->OverlapPoint(p) && outside++ == 0) first = p;
        EXPECT_EQ(outside, 0) << GetParam().name << ": the pizza leaves " << what << ", first at " << Where(first);
    }

    /// Opens the case's scene at the oven with the pizza of its shape, bakes
    /// it and serves it as a child would: eating has begun.
    void Serve() {
        const Case c = GetParam();
        world.input().SetScreenSize(1280, 720);
        world.ui().SetScreenSize(1280, 720);
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(c.scene, &error)) << error;
        world.Step(1.0 / 60);
        // The shape as the dough step leaves it (its panel never opens here); a
        // scene without the dough step makes the first shape.
        if (auto* dough = world.FindObjectOfType<DoughCuttingScene>(true)) {
            DoughCuttingScene::instance = dough;
            dough->pizzaShape = c.shape;
        } else {
            ASSERT_EQ(c.shape, 0);
        }
        // The steps before are skipped: the topping panel holds the pizza, then the oven takes it.
        for (const char* earlier : {"DoughPanel", "MixPanel", "KneadPanel", "SaucePanel"})
            if (GameObject* p = world.FindAnywhere(earlier)) p->SetActive(false);
        world.FindAnywhere("ToppingPanel")->SetActive(true);
        Seconds(0.5);
        world.FindAnywhere("OvenPanel")->SetActive(true);
        Seconds(1.5);
        oven = OvenScene::Instance();
        ASSERT_NE(oven, nullptr);
        pizza = oven->pizza.Get();
        board = oven->pizzaWood.Get();
        // The child puts the pizza into the oven, and once baked onto its serving spot.
        Drag(pizza, oven->oven->transform()->Position());
        Seconds(8.5);
        ASSERT_TRUE(oven->isPizzaBaked) << c.name << ": the pizza did not go into the oven";
        Drag(pizza, oven->pizzaBound->Position());
        Seconds(3);
        ASSERT_TRUE(oven->canEat) << c.name << ": the pizza was not served";
    }

    engine::World world;
    engine::AssetLoader assets{PIZZA_CONTENT_DIR};
    OvenScene* oven = nullptr;
    GameObject* pizza = nullptr;
    GameObject* board = nullptr;
};

TEST_P(ServingLayoutTest, ThePizzaStaysOnItsBoardThenInItsBoxAndBothCutsCrossIt) {
    const Case c = GetParam();
    Serve();
    if (HasFatalFailure()) return;

    // Served: the board in the middle of the screen, the pizza wholly on it.
    EXPECT_NEAR(board->transform()->Position().x, 0, 1e-3);
    engine::Bounds seen = board->GetComponent<engine::SpriteRenderer>()->WorldBounds();
    EXPECT_LT(seen.Max().y, 5) << "the board's top is on the screen";
    EXPECT_GT(seen.Min().y, -5) << "the board's bottom is on the screen";
    ExpectInside(PizzaOutline(pizza), board, "its board");
    // A tap just inside the served pizza's rightmost point bites where the finger is.
    {
        Vec2 right{-1e9f, 0};
        for (Vec2 q : PizzaOutline(pizza))
            if (q.x > right.x) right = q;
        const Vec3 mid = pizza->transform()->Position();
        const Vec3 at{right.x + (mid.x - right.x) * 0.03f, right.y + (mid.y - right.y) * 0.03f, 0};
        world.input().MouseDown(Screen(at));
        world.Step(1.0 / 60);
        world.input().MouseUp(Screen(at));
        world.Step(1.0 / 60);
        GameObject* bites = oven->clearableParent.Get();
        ASSERT_EQ(bites->Children().size(), 1u) << c.name;
        const Vec2 bite = bites->Children()[0]->transform()->Position().xy();
        EXPECT_LT(std::hypot(bite.x - at.x, bite.y - at.y), 0.02f)
            << c.name << ": a tap at " << Where(at.xy()) << " bit at " << Where(bite);
        oven->ClearEating();
        world.Step(1.0 / 60);
    }

    // Boxed: wholly inside the box; the board, wider than the box, has gone.
    auto* boxButton = world.FindAnywhere("BoxButton")->GetComponent<engine::Button>();
    ASSERT_NE(boxButton, nullptr);
    boxButton->onClick.Invoke();
    Seconds(3.5);
    GameObject* box = oven->pizzaBox.Get();
    ExpectInside(PizzaOutline(pizza), box, "its box");
    engine::Camera* camera = engine::Camera::Main(world);
    const float viewBottom = camera->transform()->Position().y - camera->orthographicSize;
    EXPECT_LT(board->GetComponent<engine::SpriteRenderer>()->WorldBounds().Max().y, viewBottom)
        << c.name << ": the board still shows around the box";

    // Sliced: the first run goes down x = 0, the second straight across
    // through the pizza's middle, and each line covers all of the shape that
    // lies under its run, from outline to outline.
    oven->CutPizza();
    Seconds(6.6);
    auto* outline = pizza->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : PizzaOutline(pizza)) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const Vec2 crossing{0, kCutY};
    const Vec2 middle{(minX + maxX) / 2, (minY + maxY) / 2}, pivot = pizza->transform()->Position().xy();
    EXPECT_LT(std::hypot(middle.x - crossing.x, middle.y - crossing.y), 0.08f * (maxY - minY))
        << c.name << ": the cuts cross at " << Where(crossing) << ", the pizza's middle is " << Where(middle);
    EXPECT_LT(std::hypot(pivot.x - crossing.x, pivot.y - crossing.y), 0.02f)
        << c.name << ": the cuts cross at " << Where(crossing) << ", the pizza's centre is " << Where(pivot);
    for (const CutRun& run : kRuns) {
        GameObject* line = world.FindAnywhere(run.line);
        ASSERT_NE(line, nullptr);
        std::vector<Vec2> drawn;
        for (auto* r : line->GetComponentsInChildren<engine::LineRenderer>(true))
            for (int i = 0; i < r->PositionCount(); ++i) {
                const Vec3 p = r->GetPosition(i);
                drawn.push_back(r->useWorldSpace ? p.xy() : r->transform()->TransformPoint(p).xy());
            }
        ASSERT_GT(drawn.size(), 1u) << c.name << ": " << run.line << " drew nothing";
        // Level or upright: every point on the run's own line.
        for (Vec2 p : drawn) {
            const Vec2 d{p.x - run.from.x, p.y - run.from.y}, along{run.to.x - run.from.x, run.to.y - run.from.y};
            const float off = std::abs(d.x * along.y - d.y * along.x) / std::hypot(along.x, along.y);
            EXPECT_LT(off, 1e-3f) << c.name << ": " << run.line << " leaves its run at " << Where(p);
        }
        // The run ends off the pizza, and every part of the shape under it
        // has a drawn point within the cutter's travel in one frame (eased:
        // up to about twice the run's mean speed).
        EXPECT_FALSE(outline->OverlapPoint(run.from)) << c.name << ": " << run.line << " starts on the pizza";
        EXPECT_FALSE(outline->OverlapPoint(run.to)) << c.name << ": " << run.line << " ends on the pizza";
        const float length = std::hypot(run.to.x - run.from.x, run.to.y - run.from.y);
        const float frame = 2.5f * length / 60;
        int inside = 0, uncut = 0;
        Vec2 firstUncut{};
        for (int i = 0; i <= 800; ++i) {
            const Vec2 q{run.from.x + (run.to.x - run.from.x) * i / 800,
                         run.from.y + (run.to.y - run.from.y) * i / 800};
            if (!outline->OverlapPoint(q)) continue;
            ++inside;
            float nearest = 1e9f;
            for (Vec2 p : drawn) nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
            if (nearest > frame && uncut++ == 0) firstUncut = q;
        }
        EXPECT_GT(inside, 100) << c.name << ": " << run.line << " hardly crosses the pizza";
        EXPECT_EQ(uncut, 0) << c.name << ": " << run.line << " stops short of the outline, first at "
                            << Where(firstUncut);
    }
}

// Bites all round the edge of the served pizza and again of the boxed one
// (a tap just off the pizza bites its edge): every crumb they drop is shown
// and lies wholly inside the pizza's outline, on its board or in its box; the
// served pizza's bites keep theirs there as they go into the box with it.
TEST_P(ServingLayoutTest, CrumbsOfBitesAtTheEdgeStayOnThePizza) {
    Serve();
    if (HasFatalFailure()) return;
    BiteAllRound();
    ASSERT_EQ(oven->clearableParent.Get()->Children().size(), 48u) << GetParam().name;
    ExpectCrumbsOnThePizza(board, "its board");

    world.FindAnywhere("BoxButton")->GetComponent<engine::Button>()->onClick.Invoke();
    Seconds(3.5);
    GameObject* box = oven->pizzaBox.Get();
    ExpectCrumbsOnThePizza(box, "its box");
    oven->ClearEating();
    world.Step(1.0 / 60);
    BiteAllRound();
    ASSERT_EQ(oven->clearableParent.Get()->Children().size(), 48u) << GetParam().name;
    ExpectCrumbsOnThePizza(box, "its box");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ServingLayoutTest,
                         ::testing::Values(Case{"Candy", 0, "circle"}, Case{"Halloween", 1, "square"},
                                           Case{"UniCorn", 2, "heart"}, Case{"Italian", 3, "star"},
                                           Case{"PizzaSauceMaking", 0, "station circle"}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

}  // namespace
}  // namespace game::testing
