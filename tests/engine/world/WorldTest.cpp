/*
 * Pins down the lifecycle rules of the world: when behaviour hooks fire, when destruction takes
 * effect, and how hierarchy, templates, scenes and focus behave. A recording behaviour appends
 * each hook it receives to a list shared through a global pointer, and the tests compare that list
 * before and after stepping frames. Activation changes act at once, whereas destruction and queued
 * scene loads wait for the step, so where the frame calls stand is part of what is tested.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Set only while a test body runs. Hooks that fire while the world is torn down find null and
// record nothing.
std::vector<std::string>* g_events = nullptr;

// Being cloneable lets templates carrying it be instantiated with the tag copied, which is how a
// copy's events can be told apart.
struct Recorder : Cloneable<Recorder, Behaviour> {
    std::string tag = "r";
    void Note(const char* what) {
        if (g_events) g_events->push_back(tag + ":" + what);
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    void Frame() { world.Step(1.0 / 60); }
    // Declared before the world, so it is destroyed after it.
    std::vector<std::string> events;
    World world;
};

TEST_F(WorldTest, HooksRunInTheDocumentedFrameOrder) {
    GameObject* go = world.CreateObject("A");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first step
    // and runs just ahead of the first Update, then never again.
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable"}));
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:update"}));
    events.clear();
    go->SetActive(false);
    Frame();
    world.Destroy(go);
    // Deactivating gives the disable at once, and the frame after it brings no update. Destroy has
    // only queued the object so far; since it is already disabled, the next step adds a destroy
    // without a second disable.
    EXPECT_EQ(events, (std::vector<std::string>{"r:disable"}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r:disable", "r:destroy"}));
}

TEST_F(WorldTest, InactiveObjectsWakeWhenFirstActivated) {
    GameObject* parent = world.CreateObject("P");
    // The child is active itself but its parent is not, so its component gets no hooks until the
    // parent is switched on.
    parent->SetActive(false);
    GameObject* child = world.CreateObject("C", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable"}));
    auto* r = child->GetComponent<Recorder>();
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_EQ(events.back(), "r:enable");
    // Awake, enable, disable, enable: switching the component off and on does not wake it again.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(WorldTest, BuildDefersHooksUntilTheTreeIsComplete) {
    world.BeginBuild();
    GameObject* a = world.CreateObject("A");
    // The tag is set after AddComponent returns. Outside a build, Awake would already have been
    // recorded under the default tag "r".
    a->AddComponent<Recorder>()->tag = "a";
    GameObject* b = world.CreateObject("B", a->transform());
    b->AddComponent<Recorder>()->tag = "b";
    EXPECT_TRUE(events.empty());
    world.EndBuild();
    // Parents come before children, and each object finishes both hooks before the next one
    // starts.
    EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
}

TEST_F(WorldTest, WeakReferencesReadEmptyAfterDestroyAtEndOfFrame) {
    GameObject* go = world.CreateObject("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> obj = go;
    Ref<Recorder> comp = r;
    world.Destroy(go);
    // Queued for destruction, the object still counts as alive until the step ends, so code
    // running in the same frame can go on using it.
    EXPECT_TRUE(obj) << "destroy waits for the end of the frame";
    Frame();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.Get(), nullptr);
    // A new object reusing the slot does not revive the old reference.
    world.CreateObject("B");
    EXPECT_FALSE(obj);
}

TEST_F(WorldTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = world.CreateObject("A");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    world.Destroy(r.Get());
    // A destroyed component is no longer found on its object straight away, even though it is only
    // freed in the next step.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Frame();
    EXPECT_FALSE(r);
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable", "r:disable", "r:destroy"}));
}

TEST_F(WorldTest, ReparentingKeepsWorldPlacement) {
    GameObject* parent = world.CreateObject("P");
    parent->transform()->SetPosition({2, 3, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = world.CreateObject("C");
    child->transform()->SetPosition({5, 1, 0});
    child->transform()->SetEulerAngles({0, 0, 30});
    child->transform()->SetParent(parent->transform());
    EXPECT_TRUE(NearlyEqual(child->transform()->Position(), {5, 1, 0}));
    EXPECT_NEAR(child->transform()->EulerAngles().z, 30, 1e-3);
    // The child's 30 degrees less the parent's 90 is -60, which reads as 300.
    EXPECT_NEAR(child->transform()->LocalEulerAngles().z, 300, 1e-3) << "Euler angles read in 0..360";
    // Under a parent of scale 2 the child's local scale has to become 0.5 for the world scale to
    // stay 1.
    EXPECT_TRUE(NearlyEqual(child->transform()->LossyScale(), {1, 1, 1}));
    // Without keeping the world placement the local values stay.
    Vec3 local = child->transform()->LocalPosition();
    child->transform()->SetParent(nullptr, false);
    // The local position is the world offset (3, -2) turned back by 90 degrees and halved: (-1,
    // -1.5). Detached without conversion, those numbers become the world position.
    EXPECT_TRUE(NearlyEqual(child->transform()->Position(), local));
}

TEST_F(WorldTest, FindsChildrenByIndexNameAndPath) {
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root->transform());
    GameObject* b = world.CreateObject("B", root->transform());
    GameObject* deep = world.CreateObject("Deep", b->transform());
    EXPECT_EQ(root->transform()->GetChild(1), b->transform());
    // An index past the last child gives null.
    EXPECT_EQ(root->transform()->GetChild(2), nullptr);
    EXPECT_EQ(root->transform()->Find("A"), a->transform());
    EXPECT_EQ(root->transform()->Find("B/Deep"), deep->transform());
    // A path searched from the world starts with the root object's name; one searched from a
    // transform starts at its children.
    EXPECT_EQ(world.Find("Root/B/Deep"), deep);
    EXPECT_EQ(world.Find("Root/Missing"), nullptr);
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    // This also makes the older "Deep" under B inactive in the hierarchy, so the search by name
    // has to pass over it for the newer, active one.
    b->SetActive(false);
    GameObject* other = world.CreateObject("Deep");
    EXPECT_EQ(world.FindAnywhere("Deep"), other) << "active objects before inactive ones";
}

TEST_F(WorldTest, CopiesOfTemplatesAreDeepAndKeepTheTemplateInactive) {
    GameObject* tmpl = world.CreateObject("Topping");
    tmpl->SetActive(false);
    tmpl->AddComponent<Recorder>()->tag = "copy";
    world.CreateObject("Part", tmpl->transform())->transform()->SetLocalPosition({1, 0, 0});
    GameObject* holder = world.CreateObject("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    GameObject* copy = world.Instantiate(tmpl, holder->transform());
    // The holder is active, yet nothing wakes: the copy takes over the template's own inactive
    // state and must be switched on by the caller.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(copy->ActiveSelf());
    copy->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"copy:awake", "copy:enable"}));
    // The holder is at x 10 and the part at local x 1, so the copied child lands at 11 with its
    // local placement kept.
    EXPECT_TRUE(NearlyEqual(copy->transform()->GetChild(0)->Position(), {11, 0, 0}));
    EXPECT_NE(copy->GetComponent<Recorder>(), tmpl->GetComponent<Recorder>());
}

TEST_F(WorldTest, SceneLoadReplacesSceneObjectsAndKeepsPersistentOnes) {
    // Stands in for real content: any name builds one tagged root, except "Broken", which fails
    // after already creating an object so that the clean-up can be checked.
    world.SetSceneLoader([](World& w, const std::string& name, std::string& error) {
        if (name == "Broken") {
            w.CreateObject("HalfBuilt");
            error = "broken on purpose";
            return false;
        }
        w.CreateObject(name + "Root")->AddComponent<Recorder>()->tag = name;
        return true;
    });
    std::vector<std::string> loaded;
    world.AddSceneLoadedListener([&](const std::string& n) { loaded.push_back(n); });
    ASSERT_TRUE(world.LoadSceneNow("One"));
    GameObject* keeper = world.CreateObject("Keeper");
    // Without this the keeper would go with scene One, as objects made while a scene is active
    // belong to it.
    world.DontDestroyOnLoad(keeper);
    Ref<GameObject> oneRoot = world.Find("OneRoot");
    world.LoadScene("Two");
    // LoadScene only queues the change, so the old scene's root lives until the step; LoadSceneNow
    // switches before it returns.
    EXPECT_TRUE(oneRoot);
    Frame();
    EXPECT_FALSE(oneRoot);
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_TRUE(keeper->IsPersistent());
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
    EXPECT_TRUE(world.log().Contains("#scene Two"));

    std::string error;
    EXPECT_FALSE(world.LoadSceneNow("Broken", &error));
    EXPECT_EQ(error, "broken on purpose");
    // A failed load must leave the current scene as it was: its name and objects remain, and
    // whatever the loader had built is removed.
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    EXPECT_NE(world.Find("TwoRoot"), nullptr);
    EXPECT_EQ(world.Find("HalfBuilt"), nullptr);
}

TEST_F(WorldTest, FocusChangesReachBehavioursAndTheLog) {
    struct Focus : Cloneable<Focus, Behaviour> {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto* f = world.CreateObject("F")->AddComponent<Focus>();
    world.SetFocus(false);
    world.SetFocus(false);
    world.SetFocus(true);
    // The world starts out focused, and repeating the same state is not reported, so three calls
    // give two notifications, delivered without a frame.
    EXPECT_EQ(f->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(world.log().Contains("#focus lost"));
    EXPECT_TRUE(world.log().Contains("#focus gained"));
}

}  // namespace
