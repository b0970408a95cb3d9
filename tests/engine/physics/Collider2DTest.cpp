#include <gtest/gtest.h>

#include "engine/core/Geometry2D.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Registry.h"
#include "tests/engine/physics/ColliderFixture.h"

using namespace engine;
using engine::testing::BoxRenderer;

namespace {

struct PointCase {
    Vec2 p;
    bool inside;
};

void ExpectPoints(const Collider& c, std::initializer_list<PointCase> cases, const char* what) {
    for (const PointCase& pc : cases)
        EXPECT_EQ(c.HitsPointer(pc.p), pc.inside) << what << " at (" << pc.p.x << ", " << pc.p.y << ")";
}

// A U: two arms joined at the bottom, the notch between them open at the top.
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST(ColliderTest, ConcavePolygonTestsEvenOddInItsOwnFrame) {
    World world;
    auto* poly = world.CreateObject("U")->AddComponent<PolygonCollider2D>();
    poly->points = kU;
    ExpectPoints(*poly,
                 {{{0.5f, 2.5f}, true},
                  {{2.5f, 2.5f}, true},
                  {{1.5f, 0.5f}, true},
                  {{1.5f, 2}, false},  // in the notch
                  {{3.5f, 1}, false},
                  {{-0.1f, 1}, false},
                  {{1.5f, 3.5f}, false}},
                 "untransformed");

    // Rotated 90 degrees and scaled by 2 through a parent, shifted by the offset.
    GameObject* parent = world.CreateObject("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 0});  // zero z scale, as 2D art often has
    GameObject* child = world.CreateObject("C", parent->transform());
    auto* turned = child->AddComponent<PolygonCollider2D>();
    turned->points = kU;
    turned->offset = {0, -1};
    // Local (x, y) maps to world (10 - 2(y - 1), 2x).
    ExpectPoints(*turned,
                 {{{10 - 2 * (2.5f - 1), 2 * 0.5f}, true},   // left arm
                  {{10 - 2 * (2 - 1), 2 * 1.5f}, false},     // notch
                  {{10 - 2 * (0.5f - 1), 2 * 1.5f}, true},   // bottom bar
                  {{10 - 2 * (2.5f - 1), 2 * 2.5f}, true}},  // right arm
                 "under a rotated, scaled parent");
}

TEST(ColliderTest, ExtraPathsCutHolesByTheEvenOddRule) {
    World world;
    auto* poly = world.CreateObject("Ring")->AddComponent<PolygonCollider2D>();
    poly->points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    poly->extraPaths = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    ExpectPoints(*poly, {{{0, 0}, false}, {{1.5f, 0}, true}, {{3, 0}, false}}, "ring");
}

TEST(ColliderTest, BoxesUseOffsetSizeAndTheWorldTransform) {
    World world;
    GameObject* go = world.CreateObject("Box");
    go->transform()->SetPosition({1, 1, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 45});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    box->offset = {1, 0};
    // The box's centre sits at (1, 1) + rotate45((1, 0)); its corners reach sqrt(2) out along the axes.
    const float r = std::sqrt(2.0f);
    Vec2 centre{1 + r / 2, 1 + r / 2};
    ExpectPoints(*box, {{centre, true}, {centre + Vec2{r - 0.05f, 0}, true}, {centre + Vec2{0.8f, 0.8f}, false}},
                 "rotated box");

    // The 3D box is tested as its outline seen along z: zero depth and a turn about y still work.
    GameObject* piece = world.CreateObject("Pieces");
    piece->transform()->SetPosition({-5, 0, 2});
    auto* box3 = piece->AddComponent<BoxCollider>();
    box3->center = {0.9f, 0.3f, 0};
    box3->size = {5.4f, 3.4f, 0};
    ExpectPoints(
        *box3, {{{-5 + 0.9f, 0.3f}, true}, {{-5 + 0.9f + 2.6f, 0.3f + 1.6f}, true}, {{-5 + 0.9f + 2.8f, 0.3f}, false}},
        "flat 3D box");
    EXPECT_FLOAT_EQ(box3->Depth(), 2);
    piece->transform()->SetLocalEulerAngles({0, 60, 0});  // seen foreshortened to half its width
    ExpectPoints(*box3, {{{-5 + 0.45f + 1.2f, 0.3f}, true}, {{-5 + 0.45f + 1.5f, 0.3f}, false}}, "turned 3D box");
}

TEST(ColliderTest, CollidersAddedAtRunTimeFitTheRenderersSprite) {
    World world;
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 200;
    sprite->height = 100;
    sprite->pivot = {0.5f, 0};  // bottom-centre: the box sits above the pivot
    sprite->SetOutline({kU});

    GameObject* go = world.CreateObject("Pizza");
    go->AddComponent<BoxRenderer>()->sprite = sprite;
    auto* poly = go->AddComponent<PolygonCollider2D>();
    EXPECT_EQ(poly->points, kU);
    auto* box = go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, Vec2(2, 1));
    EXPECT_EQ(box->offset, Vec2(0, 0.5f));
    auto* box3 = go->AddComponent<BoxCollider>();
    EXPECT_EQ(box3->size, Vec3(2, 1, 0));

    // Shapes given before the object wakes (as content gives them) are kept.
    GameObject* later = world.CreateObject("Later");
    later->SetActive(false);
    later->AddComponent<BoxRenderer>()->sprite = sprite;
    auto* given = later->AddComponent<BoxCollider2D>();
    given->size = {4.5f, 5};
    later->SetActive(true);
    EXPECT_EQ(given->size, Vec2(4.5f, 5));

    auto* bare = world.CreateObject("Bare")->AddComponent<BoxCollider2D>();
    EXPECT_EQ(bare->size, Vec2(1, 1));
}

struct NoAssets : LoadContext {
    void DeferObject(const std::string&, std::function<void(GameObject*)>) override {}
    void DeferEvent(const Json&, DesignerEvent&) override {}
    std::shared_ptr<Sprite> LoadSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<AudioClip> LoadClip(const std::string&) override { return nullptr; }
};

// Sets `fields` on a new component of the named type, the way the scene loader does inside a build.
Component* AddFromContent(GameObject& go, const char* type, const Json& fields) {
    const ComponentType* t = ComponentRegistry::Get().Find(type);
    if (!t) throw std::runtime_error(std::string("not registered: ") + type);
    Component* c = t->add(go);
    NoAssets ctx;
    for (auto& [name, value] : fields.items()) t->FindField(name)->read(*c, value, ctx);
    return c;
}

TEST(ColliderTest, ContentValuesSurviveWakingUp) {
    World world;
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 300;
    world.BeginBuild();
    GameObject* go = world.CreateObject("Marker");
    go->AddComponent<BoxRenderer>()->sprite = sprite;
    auto* box = static_cast<BoxCollider2D*>(AddFromContent(
        *go, "BoxCollider2D", Json::parse(R"({"size": [0.5, 2], "isTrigger": true, "enabled": false})")));
    auto* poly = static_cast<PolygonCollider2D*>(AddFromContent(
        *go, "PolygonCollider2D",
        Json::parse(R"({"points": [[0, 0], [1, 0], [0, 1]], "extraPaths": [[[5, 5], [6, 5], [5, 6]]]})")));
    auto* body =
        static_cast<Rigidbody2D*>(AddFromContent(*go, "Rigidbody2D", Json::parse(R"({"bodyType": "Kinematic"})")));
    world.EndBuild();
    EXPECT_EQ(box->size, Vec2(0.5f, 2));  // not refitted to the 3 x 3 sprite
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(box->IsRegistered());
    EXPECT_EQ(poly->points.size(), 3u);
    EXPECT_EQ(poly->extraPaths.size(), 1u);
    EXPECT_TRUE(poly->IsRegistered());
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Kinematic);
    for (const char* t : {"BoxCollider", "Camera"}) EXPECT_NE(ComponentRegistry::Get().Find(t), nullptr) << t;
}

TEST(ColliderTest, DropTestIsStrictlyInsideTheFirstRenderersBox) {
    World world;
    GameObject* bowl = world.CreateObject("Bowl");
    EXPECT_FALSE(FirstRendererBounds(*bowl).has_value());
    bowl->AddComponent<BoxRenderer>()->box = Bounds::FromMinMax({-1, -1, 0}, {1, 2, 0});
    auto bounds = FirstRendererBounds(*bowl);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_TRUE(bounds->ContainsStrict2D({0.99f, 1.99f, 5}));  // z plays no part
    EXPECT_FALSE(bounds->ContainsStrict2D({1, 0, 0}));         // on the edge is outside
    EXPECT_FALSE(bounds->ContainsStrict2D({0, -1, 0}));
}

TEST(ColliderTest, ConvexPiecesOfTheGeometry) {
    // Hull of the U is its bounding square, counter-clockwise.
    auto hull = ConvexHull(kU);
    EXPECT_EQ(hull, (std::vector<Vec2>{{0, 0}, {3, 0}, {3, 3}, {0, 3}}));
    EXPECT_TRUE(ConvexHull({{0, 0}, {1, 1}, {2, 2}, {1, 1}}).size() < 3);  // collinear: no area
    std::vector<Vec2> a = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        Vec2 shift;
        bool overlap;
    };
    for (Case c : {Case{{0.5f, 0.5f}, true}, Case{{1, 0}, false}, Case{{1, 1}, false}, Case{{1.2f, 0.1f}, false}}) {
        std::vector<Vec2> b;
        for (Vec2 v : a) b.push_back(v + c.shift);
        EXPECT_EQ(ConvexOverlap(a, b), c.overlap) << c.shift.x << ", " << c.shift.y;
    }
    // A diamond whose corner pokes into the square's edge, though their boxes overlap more.
    std::vector<Vec2> diamond = {{1.4f, -0.5f}, {1.9f, 0}, {1.4f, 0.5f}, {0.9f, 0}};
    EXPECT_TRUE(ConvexOverlap(a, diamond));
    std::vector<Vec2> apart = {{1.6f, -0.5f}, {2.1f, 1}, {1.6f, 1.5f}, {1.1f, 1.6f}};
    EXPECT_FALSE(ConvexOverlap(a, apart));
}

}  // namespace
