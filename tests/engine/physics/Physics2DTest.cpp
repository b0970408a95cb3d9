#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/ColliderFixture.h"

using namespace engine;
using engine::testing::BoxRenderer;
using engine::testing::HookLog;

namespace {

using Log = std::vector<std::string>;

// A world with a main camera at (0, 0, -10), size 5, on a 1280x720 screen,
// and a scripted mouse that works in world units.
struct Stage {
    World world;
    Camera* camera;
    Log log;

    Stage() {
        GameObject* go = world.CreateObject("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
    }
    void Frame() { world.Step(1.0 / 60); }
    Vec2 Screen(Vec2 w) const {
        Vec3 s = camera->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    void Press(Vec2 w) {
        world.input().MouseDown(Screen(w));
        Frame();
    }
    void MoveTo(Vec2 w) {
        world.input().MouseMove(Screen(w));
        Frame();
    }
    void Release(Vec2 w) {
        world.input().MouseUp(Screen(w));
        Frame();
    }
    GameObject* Object(const std::string& name, Vec3 pos, Transform* parent = nullptr) {
        GameObject* go = world.CreateObject(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<HookLog>()->log = &log;
        return go;
    }
    // A drawn 2 x 2 press target.
    GameObject* Target(const std::string& name, Vec3 pos, const char* layer = "Default", int order = 0) {
        GameObject* go = Object(name, pos);
        auto* r = go->AddComponent<BoxRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        go->AddComponent<BoxCollider2D>()->size = {2, 2};
        return go;
    }
};

TEST(PhysicsTest, APressGoesToTheFrontMostColliderUnderThePointer) {
    struct Case {
        const char* name;
        void (*build)(Stage&);
        const char* winner;
    };
    const Case cases[] = {
        {"higher layer beats higher order",
         [](Stage& s) {
             s.Target("A", {0, 0, 0}, "Dragging", 0);
             s.Target("B", {0.5f, 0, 0}, "Default", 10);
         },
         "A"},
        {"higher order in one layer",
         [](Stage& s) {
             s.Target("A", {0, 0, 0}, "Default", 3);
             s.Target("B", {0.5f, 0, 0}, "Default", 2);
         },
         "A"},
        {"nearer the camera",
         [](Stage& s) {
             s.Target("A", {0, 0, -1});
             s.Target("B", {0.5f, 0, 0});
         },
         "A"},
        {"later in hierarchy",
         [](Stage& s) {
             s.Target("A", {0, 0, 0});
             s.Target("B", {0.5f, 0, 0});
         },
         "B"},
        {"trigger colliders take presses too",
         [](Stage& s) {
             s.Target("A", {0, 0, 0});
             GameObject* b = s.Target("B", {0.5f, 0, 0}, "Default", 1);
             b->GetComponent<BoxCollider2D>()->isTrigger = true;
         },
         "B"},
        {"3D box nearer than a 2D box",
         [](Stage& s) {
             s.Target("A", {0, 0, 0});
             s.Object("B", {0, 0, -0.5f})->AddComponent<BoxCollider>()->size = {2, 2, 0};
         },
         "B"},
        {"an object that draws nothing ranks by its children's renderer",
         [](Stage& s) {
             s.Target("A", {0, 0, 0}, "Default", 10);
             GameObject* group = s.Object("B", {0, 0, 0});
             s.world.CreateObject("Piece", group->transform())->AddComponent<BoxRenderer>()->sortingOrder = 35;
             group->AddComponent<BoxCollider>()->size = {3, 3, 0};
             s.world.Find("A")->transform()->SetAsLastSibling();
         },
         "B"},
    };
    for (const Case& c : cases) {
        Stage s;
        c.build(s);
        s.Press({0.25f, 0.25f});
        EXPECT_EQ(s.log, Log{std::string(c.winner) + ":down"}) << c.name;
        EXPECT_EQ(s.world.physics().PressedObject(), s.world.Find(c.winner)) << c.name;
    }
}

TEST(PhysicsTest, DragAndReleaseFollowThePressedObjectWhereverThePointerGoes) {
    Stage s;
    s.Target("A", {0, 0, 0});
    s.Target("B", {5, 0, 0}, "Dragging", 5);
    s.Press({0, 0});
    s.MoveTo({5, 0});  // over B, which is in front
    s.Frame();         // held without moving
    s.Release({5, 0});
    s.Frame();
    EXPECT_EQ(s.log, (Log{"A:down", "A:drag", "A:drag", "A:up"}));
    EXPECT_EQ(s.world.physics().PressedObject(), nullptr);

    // A tap: down in one frame, up in the next, no drag between.
    s.log.clear();
    s.world.input().MouseDown(s.Screen({5, 0}));
    s.world.input().MouseUp(s.Screen({5, 0}));
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.log, (Log{"B:down", "B:up"}));
}

TEST(PhysicsTest, APressOverNothingCallsNothing) {
    Stage s;
    s.Target("A", {0, 0, 0});
    s.Press({3, 3});
    s.MoveTo({0, 0});
    s.Release({0, 0});
    EXPECT_TRUE(s.log.empty());
    // Without a camera there is no world point, so nothing is pressed either.
    Vec2 overA = s.Screen({0, 0});
    s.world.Destroy(s.camera->gameObject());
    s.Frame();
    s.world.input().MouseDown(overA);
    s.Frame();
    s.world.input().MouseUp(overA);
    s.Frame();
    EXPECT_TRUE(s.log.empty());
}

// Destroys its object's colliders when pressed, then disables the hook after it.
struct DropOnPress : Cloneable<DropOnPress, Behaviour> {
    void OnPointerDown() override {
        for (auto* c : gameObject()->GetComponents<Collider>()) world().Destroy(c);
        gameObject()->GetComponents<HookLog>().back()->SetEnabled(false);
    }
};

TEST(PhysicsTest, CollidersOrObjectsDestroyedMidDragNeverCrash) {
    Stage s;
    GameObject* a = s.Target("A", {0, 0, 0});
    s.Press({0, 0});
    s.world.Destroy(a->GetComponent<BoxCollider2D>());
    s.MoveTo({1, 0});
    s.Release({1, 0});
    // The object still exists, so it hears the rest of its drag; with no collider it takes no new press.
    s.Press({0, 0});
    s.Release({0, 0});
    EXPECT_EQ(s.log, (Log{"A:down", "A:drag", "A:up"}));

    s.log.clear();
    GameObject* b = s.Target("B", {4, 0, 0});
    s.Press({4, 0});
    s.world.Destroy(b);
    s.MoveTo({4, 1});
    s.MoveTo({4, 2});
    s.Release({4, 2});
    // The destroy lands at the end of the first drag frame; nothing reaches B after it.
    EXPECT_EQ(s.log, (Log{"B:down", "B:drag"}));

    // A press handler that removes the collider and silences a later sibling.
    s.log.clear();
    GameObject* c = s.Object("C", {-4, 0, 0});
    c->AddComponent<BoxCollider2D>()->size = {2, 2};
    c->AddComponent<DropOnPress>();
    c->AddComponent<HookLog>()->log = &s.log;
    s.Press({-4, 0});
    s.MoveTo({-4, 1});
    s.Release({-4, 1});
    EXPECT_EQ(s.log, (Log{"C:down", "C:drag", "C:up"}));  // only the first hook was left live
    EXPECT_TRUE(s.world.physics().Colliders().empty());
}

// Replaces the whole scene from inside a hook, as a "next" button does.
struct LoadOnHook : Cloneable<LoadOnHook, Behaviour> {
    void OnPointerDown() override { world().LoadSceneNow("Next"); }
    void OnTriggerEnter2D(Collider2D*) override { world().LoadSceneNow("Next"); }
};

TEST(PhysicsTest, ASceneLoadFromAHookLeavesNothingDangling) {
    Stage s;
    s.world.SetSceneLoader([](World& w, const std::string&, std::string&) {
        w.CreateObject("Camera")->AddComponent<Camera>();
        return true;
    });
    Vec2 centre = s.Screen({0, 0});
    GameObject* button = s.Target("Button", {0, 0, 0});
    button->AddComponent<LoadOnHook>();
    // In front of the button; its loader runs before its logging hook, which is gone by its turn.
    GameObject* front = s.world.CreateObject("Front");
    front->AddComponent<LoadOnHook>();
    front->AddComponent<HookLog>()->log = &s.log;
    front->AddComponent<BoxCollider2D>();
    s.world.input().MouseDown(centre);
    s.Frame();
    s.world.input().MouseUp(centre);
    s.Frame();
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(s.world.Find("Button"), nullptr);

    // The same from a contact: both sides' pending enters find their colliders gone.
    GameObject* knife = s.world.CreateObject("Knife");
    knife->AddComponent<BoxCollider2D>()->isTrigger = true;
    knife->AddComponent<LoadOnHook>();
    GameObject* marker = s.world.CreateObject("Marker");
    marker->AddComponent<BoxCollider2D>();
    marker->AddComponent<Rigidbody2D>();
    marker->AddComponent<LoadOnHook>();
    s.Frame();
    EXPECT_EQ(s.world.Find("Knife"), nullptr);
    EXPECT_TRUE(s.world.physics().Colliders().empty());
}

// --- trigger contacts

struct ContactStage : Stage {
    GameObject* knife;
    GameObject* marker;
    ContactStage() {
        knife = Object("Knife", {-10, 0, 0});
        knife->AddComponent<BoxCollider2D>()->isTrigger = true;
        marker = Object("Marker", {0, 0, 0});
        marker->AddComponent<BoxCollider2D>();
        marker->AddComponent<Rigidbody2D>();
    }
    void KnifeAt(float x) {
        knife->transform()->SetPosition({x, 0, 0});
        Frame();
    }
};

TEST(PhysicsTest, TriggerEnterFiresOncePerContactAndAgainAfterSeparating) {
    ContactStage s;
    s.Frame();
    EXPECT_TRUE(s.log.empty());
    s.KnifeAt(0.5f);
    EXPECT_EQ(s.log, (Log{"Knife:enter Marker", "Marker:enter Knife"}));  // the trigger's side first
    s.KnifeAt(0.3f);
    s.KnifeAt(0.9f);  // still touching
    EXPECT_EQ(s.log.size(), 2u);
    s.KnifeAt(1.0f);  // edges meet exactly: no longer touching
    s.KnifeAt(0.5f);
    EXPECT_EQ(s.log.size(), 4u);

    // Disabled while touching: nothing; enabled again while touching: a new contact.
    s.log.clear();
    auto* markerBox = s.marker->GetComponent<BoxCollider2D>();
    markerBox->SetEnabled(false);
    s.Frame();
    s.Frame();
    EXPECT_TRUE(s.log.empty());
    markerBox->SetEnabled(true);
    s.Frame();
    EXPECT_EQ(s.log, (Log{"Knife:enter Marker", "Marker:enter Knife"}));
    markerBox->SetEnabled(false);  // off and on between two frames still ends the contact
    markerBox->SetEnabled(true);
    s.Frame();
    EXPECT_EQ(s.log.size(), 4u);

    // Destroyed, or on a deactivated object: never again.
    s.log.clear();
    s.KnifeAt(5);
    s.world.Destroy(markerBox);
    s.KnifeAt(0);
    GameObject* other = s.Object("Other", {20, 0, 0});
    other->AddComponent<BoxCollider2D>();
    other->AddComponent<Rigidbody2D>();
    other->SetActive(false);
    s.KnifeAt(20);
    EXPECT_TRUE(s.log.empty());
}

TEST(PhysicsTest, ContactsNeedATriggerAndABody) {
    struct Case {
        const char* name;
        void (*build)(ContactStage&);
        size_t enters;
        Vec3 knifeAt{0.5f, 0, 0};
    };
    const Case cases[] = {
        {"trigger and body", [](ContactStage&) {}, 2},
        {"no trigger", [](ContactStage& s) { s.knife->GetComponent<BoxCollider2D>()->isTrigger = false; }, 0},
        {"no body", [](ContactStage& s) { s.world.Destroy(s.marker->GetComponent<Rigidbody2D>()); }, 0},
        {"body not simulated", [](ContactStage& s) { s.marker->GetComponent<Rigidbody2D>()->simulated = false; }, 0},
        {"body on the trigger's parent",
         [](ContactStage& s) {
             s.world.Destroy(s.marker->GetComponent<Rigidbody2D>());
             GameObject* hand = s.world.CreateObject("Hand");
             hand->AddComponent<Rigidbody2D>();
             s.knife->transform()->SetParent(hand->transform());
         },
         2},
        {"two triggers", [](ContactStage& s) { s.marker->GetComponent<BoxCollider2D>()->isTrigger = true; }, 2},
        {"colliders of one object",
         [](ContactStage& s) {
             s.world.Destroy(s.knife->GetComponent<BoxCollider2D>());
             s.marker->AddComponent<BoxCollider2D>()->isTrigger = true;
         },
         0},
        // Turned 45 degrees at (1, 1) the knife's box overlaps the marker's box, but not the marker.
        {"turned shapes are tested, not their boxes",
         [](ContactStage& s) {
             s.knife->transform()->SetLocalEulerAngles({0, 0, 45});
         },
         0,
         {1, 1, 0}},
        {"turned shapes that touch",
         [](ContactStage& s) {
             s.knife->transform()->SetLocalEulerAngles({0, 0, 45});
         },
         2,
         {0.7f, 0.7f, 0}},
    };
    for (const Case& c : cases) {
        ContactStage s;
        c.build(s);
        s.Frame();  // destroys take effect
        s.knife->transform()->SetPosition(c.knifeAt);
        s.Frame();
        EXPECT_EQ(s.log.size(), c.enters) << c.name;
    }
}

// Disables the other collider from inside the contact, as the knife does to a slice marker.
struct DisableOther : Cloneable<DisableOther, Behaviour> {
    void OnTriggerEnter2D(Collider2D* other) override { other->SetEnabled(false); }
};

TEST(PhysicsTest, AContactHandlerCanDisableTheOtherCollider) {
    ContactStage s;
    s.knife->AddComponent<DisableOther>();
    s.knife->AddComponent<HookLog>()->log = &s.log;
    s.KnifeAt(0);
    // The knife's first hook heard it; the disable cancels the later hook and the marker's side.
    EXPECT_EQ(s.log, (Log{"Knife:enter Marker"}));
    EXPECT_FALSE(s.marker->GetComponent<BoxCollider2D>()->IsRegistered());
}

TEST(PhysicsTest, RegistrationFollowsEnabledActiveAndCopies) {
    Stage s;
    GameObject* a = s.Target("A", {0, 0, 0}, "Default", 1);
    GameObject* b = s.Target("B", {0.5f, 0, 0});
    auto& physics = s.world.physics();
    EXPECT_EQ(physics.Colliders().size(), 2u);
    EXPECT_EQ(physics.OverlapPointAll({0.25f, 0}),
              (std::vector<Collider2D*>{a->GetComponent<BoxCollider2D>(), b->GetComponent<BoxCollider2D>()}));
    a->SetActive(false);
    EXPECT_EQ(physics.OverlapPointAll({0.25f, 0}), std::vector<Collider2D*>{b->GetComponent<BoxCollider2D>()});
    a->SetActive(true);
    GameObject* copy = s.world.Instantiate(a, Vec3{10, 0, 0}, Quat::Identity());
    EXPECT_EQ(physics.Colliders().size(), 3u);
    EXPECT_EQ(physics.PressTargetAt({10, 0}), copy->GetComponent<BoxCollider2D>());
    s.world.Destroy(copy);
    s.Frame();
    EXPECT_EQ(physics.Colliders().size(), 2u);
    EXPECT_EQ(physics.PressTargetAt({10, 0}), nullptr);
}

}  // namespace
