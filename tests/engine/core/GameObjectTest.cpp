/*
 * Checks what happens to references, events and position when an object is instantiated from
 * another. Two small components are registered so that they can hold references and be called by
 * designer events; the fixture links them inside a template and to an object outside it. The tests
 * copy the template and compare both sides: links into the template must lead into the copy, links
 * to the outside stay, and the template is unchanged. A separate test places copies under scaled
 * parents.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/scene/DesignerEventReader.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

// Serves as the target of event operations: pokes counts the calls and taken keeps the argument,
// so a test can tell which instance was acted on.
struct CopyMarker : Cloneable<CopyMarker> {
    int pokes = 0;
    Ref<GameObject> taken;
    void Poke() { ++pokes; }
    void Take(GameObject* go) { taken = go; }
};

// Holds references in several shapes: directly, to objects and to components, in a vector, inside
// records in a vector, and in an event. Copying must repoint them in each shape.
struct CopyPointer : Cloneable<CopyPointer, Behaviour> {
    struct Link {
        float weight = 0;
        Ref<CopyMarker> marker;
        // Link is not a component, so it describes its own fields here, while those of CopyPointer
        // are listed in its registration block.
        static void Describe(RecordType<Link>& r) {
            r.Field("weight", &Link::weight);
            r.Field("marker", &Link::marker);
        }
    };
    Ref<GameObject> child;
    Ref<GameObject> outside;
    Ref<CopyMarker> sibling;
    Ref<Transform> childTransform;
    std::vector<Ref<GameObject>> parts;
    std::vector<Link> links;
    DesignerEvent onPoke;
    ObjectId childSeenAtAwake;
    // Stores the id as it is when the hook runs. Looking at child after Instantiate could not show
    // whether it was repointed before or after Awake.
    void Awake() override { childSeenAtAwake = child.Id(); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(CopyMarker) {
    // The callbacks in SetUp call these by name, as CopyMarker.Poke and CopyMarker.Take, so
    // renaming one means changing the JSON too.
    t.Operation("Poke", &CopyMarker::Poke);
    t.Operation("Take", &CopyMarker::Take);
}

ENGINE_REGISTER_COMPONENT(CopyPointer) {
    t.Field("child", &CopyPointer::child);
    t.Field("outside", &CopyPointer::outside);
    t.Field("sibling", &CopyPointer::sibling);
    t.Field("childTransform", &CopyPointer::childTransform);
    t.Field("parts", &CopyPointer::parts);
    t.Field("links", &CopyPointer::links);
    t.Field("onPoke", &CopyPointer::onPoke);
}

namespace {

// A template "Topping" (CopyPointer + CopyMarker) with a child "Bite" (CopyMarker), and
// an object "Outside" (CopyMarker) that is not part of it.
class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        outside = world.CreateObject("Outside");
        outsideMarker = outside->AddComponent<CopyMarker>();
        tmpl = world.CreateObject("Topping");
        pointer = tmpl->AddComponent<CopyPointer>();
        rootMarker = tmpl->AddComponent<CopyMarker>();
        bite = world.CreateObject("Bite", tmpl->transform());
        biteMarker = bite->AddComponent<CopyMarker>();

        // Links are set once the whole tree exists, each kind pointing both into the template and,
        // where it has a counterpart, to the outside.
        pointer->child = bite;
        pointer->outside = outside;
        pointer->sibling = rootMarker;
        pointer->childTransform = bite->transform();
        pointer->parts = {bite, outside, tmpl};
        pointer->links = {{1, biteMarker}, {2, outsideMarker}};
        // "." is the template itself, "./Bite" its child, and "Outside" an object elsewhere in the
        // world. The paths are resolved against tmpl when read, so Bite must already be its child.
        Json callbacks = Json::parse(R"([
            {"target": "./Bite", "operation": "CopyMarker.Poke"},
            {"target": "Outside", "operation": "CopyMarker.Poke"},
            {"target": "./Bite", "operation": "GameObject.SetActive", "argument": false},
            {"target": ".", "operation": "CopyMarker.Take", "argument": "./Bite"}
        ])");
        for (auto& b : DesignerEventReader::Read(callbacks, tmpl, world)) pointer->onPoke.Bind(std::move(b));
    }

    World world;
    GameObject* outside = nullptr;
    CopyMarker* outsideMarker = nullptr;
    GameObject* tmpl = nullptr;
    CopyPointer* pointer = nullptr;
    CopyMarker* rootMarker = nullptr;
    GameObject* bite = nullptr;
    CopyMarker* biteMarker = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheTemplatePointAtTheCopyOthersStay) {
    GameObject* copy = world.Instantiate(tmpl);
    auto* p = copy->GetComponent<CopyPointer>();
    // Bite is the template's one child, so index 0 of the copy is its counterpart.
    GameObject* copyBite = copy->transform()->GetChild(0)->gameObject();
    auto* copyBiteMarker = copyBite->GetComponent<CopyMarker>();
    ASSERT_NE(copyBite, bite);

    EXPECT_EQ(p->child.Get(), copyBite);
    EXPECT_EQ(p->childSeenAtAwake, copyBite->Id());  // repointed before its hooks ran
    EXPECT_EQ(p->outside.Get(), outside);
    EXPECT_EQ(p->sibling.Get(), copy->GetComponent<CopyMarker>());
    EXPECT_EQ(p->childTransform.Get(), copyBite->transform());
    // The order is kept, and the reference to the template's own root becomes the copy's root, so
    // the root is repointed as well as its children.
    EXPECT_EQ(p->parts, (std::vector<Ref<GameObject>>{copyBite, outside, copy}));
    ASSERT_EQ(p->links.size(), 2u);
    EXPECT_EQ(p->links[0].marker.Get(), copyBiteMarker);
    EXPECT_EQ(p->links[0].weight, 1);
    EXPECT_EQ(p->links[1].marker.Get(), outsideMarker);

    // The template itself is untouched.
    EXPECT_EQ(pointer->child.Get(), bite);
    EXPECT_EQ(pointer->sibling.Get(), rootMarker);
    EXPECT_EQ(pointer->links[0].marker.Get(), biteMarker);
}

TEST_F(InstantiateTest, CopiedEventActsOnTheCopyAndLeavesTheListenersBehind) {
    int heard = 0;
    pointer->onPoke.AddListener([&] { ++heard; });
    GameObject* copy = world.Instantiate(tmpl);
    auto* p = copy->GetComponent<CopyPointer>();
    GameObject* copyBite = copy->transform()->GetChild(0)->gameObject();
    // Listeners added in code stay with the original, while the callbacks read from JSON are
    // copied, as the Invoke below shows.
    EXPECT_EQ(p->onPoke.ListenerCount(), 0u);

    p->onPoke.Invoke();
    EXPECT_EQ(copyBite->GetComponent<CopyMarker>()->pokes, 1);
    EXPECT_FALSE(copyBite->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<CopyMarker>()->taken.Get(), copyBite);
    EXPECT_EQ(outsideMarker->pokes, 1);  // outside the template: the same target
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(biteMarker->pokes, 0);
    EXPECT_TRUE(bite->ActiveSelf());
    EXPECT_FALSE(rootMarker->taken);

    // The original's event runs after the copy's, to show that copying left its bindings and its
    // listener in place.
    pointer->onPoke.Invoke();
    EXPECT_EQ(biteMarker->pokes, 1);
    EXPECT_EQ(rootMarker->taken.Get(), bite);
    EXPECT_EQ(heard, 1);
}

}  // namespace

// A copy placed at a world point lands there under any parent a 2D scene
// builds, including one flat in depth (z scale 0, as served pictures carry);
// a parent with no size at all leaves the copy somewhere finite.
TEST(PlacedCopyTest, LandsAtTheWorldPointUnderScaledAndFlatParents) {
    struct Case {
        Vec3 scale;
        bool exact;
    };
    // With scale 0.75 the local x has to be (1.98 - 0.3) / 0.75 = 2.24 to land on 1.98. With x and
    // y scales of 0 no local position can reach the point, so that case asks for finite
    // coordinates and not for a match.
    const Case cases[] = {{{1, 1, 1}, true},
                          {{0.75f, 0.75f, 0}, true},
                          {{2, 0.5f, 0}, true},
                          {{0.75f, 0.75f, 1}, true},
                          {{0, 0, 0}, false}};
    for (const Case& c : cases) {
        World world;
        GameObject* parent = world.CreateObject("Pizza");
        parent->transform()->SetLocalPosition({0.3f, -0.45f, 0});
        parent->transform()->SetLocalScale(c.scale);
        GameObject* mark = world.CreateObject("Mark");
        const Vec3 at{1.98f, -0.45f, 0};
        GameObject* copy = world.Instantiate(mark, at, Quat::Identity(), parent->transform());
        ASSERT_NE(copy, nullptr);
        const Vec3 got = copy->transform()->Position();
        if (c.exact) {
            // Only x and y are compared: under a z scale of 0 the depth is lost.
            EXPECT_NEAR(got.x, at.x, 1e-4) << "scale " << c.scale.x << "," << c.scale.y << "," << c.scale.z;
            EXPECT_NEAR(got.y, at.y, 1e-4) << "scale " << c.scale.x << "," << c.scale.y << "," << c.scale.z;
        } else {
            EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y));
        }
    }
}
