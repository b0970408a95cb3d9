/*
 * Loads JSON scenes from a copied content directory into a World and checks the objects built, the
 * messages given for broken content, and which files a scene name can reach. SceneCounter and
 * ScenePart are test components whose registered fields and operations the scene files name. SetUp
 * installs the scene loader on the world, after which LoadSceneNow or a queued LoadScene runs it.
 * A load builds objects, resolves the references between them and then wakes them; if it fails,
 * the running scene stays as it was. Tests for broken content write their own scene file and
 * search the error for a fragment.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Target of the designer events: each operation leaves a trace, and the ones that add up (Add,
// Reset) show how often an event ran.
struct SceneCounter : Cloneable<SceneCounter, Behaviour> {
    int total = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Ref<GameObject> picked;
    int resets = 0;
    void Add(int n) { total += n; }
    void SetSpeed(float s) { speed = s; }
    void SetFlag(bool f) { flag = f; }
    void SetLabel(const std::string& s) { label = s; }
    void Pick(GameObject* go) { picked = go; }
    void Reset() { ++resets; }
};

// Covers the kinds of value a scene can give a component: assets, plain values, references to
// objects and components, a list of references, an event and a property with a setter.
struct ScenePart : Cloneable<ScenePart, Behaviour> {
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<AudioClip> clip;
    Color color;
    int count = 0;
    float speed = 0;
    std::string label;
    Ref<GameObject> target;
    Ref<SceneCounter> counter;
    std::vector<Ref<GameObject>> items;
    DesignerEvent onDone;
    int limit = 0;
    bool targetSetAtAwake = false;

    // Notes whether target was already resolved when the component woke.
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
    int Limit() const { return limit; }
    void SetLimit(int v) {
        // The loader turns this exception into a load error placed at the field, as the case with
        // limit -1 expects.
        if (v < 0) throw std::invalid_argument("a limit cannot be negative");
        limit = v;
    }
};

}  // namespace

// Scene files call these as "SceneCounter.Add" and so on; the argument in the JSON must suit the
// parameter type of the method.
ENGINE_REGISTER_COMPONENT(SceneCounter) {
    t.Operation("Add", &SceneCounter::Add);
    t.Operation("SetSpeed", &SceneCounter::SetSpeed);
    t.Operation("SetFlag", &SceneCounter::SetFlag);
    t.Operation("SetLabel", &SceneCounter::SetLabel);
    t.Operation("Pick", &SceneCounter::Pick);
    t.Operation("Reset", &SceneCounter::Reset);
}

// Keep sprite, clip and color first: the message for an unknown field lists the names in this
// order, and a case below expects that start.
ENGINE_REGISTER_COMPONENT(ScenePart) {
    t.Field("sprite", &ScenePart::sprite);
    t.Field("clip", &ScenePart::clip);
    t.Field("color", &ScenePart::color);
    t.Field("count", &ScenePart::count);
    t.Field("speed", &ScenePart::speed);
    t.Field("label", &ScenePart::label);
    t.Field("target", &ScenePart::target);
    t.Field("counter", &ScenePart::counter);
    t.Field("items", &ScenePart::items);
    t.Field("onDone", &ScenePart::onDone);
    // Set through SetLimit, not written straight to limit, so the check for negative values
    // applies.
    t.Property("limit", &ScenePart::Limit, &ScenePart::SetLimit);
}

namespace {

// A private copy of the fixture content, so a case can add broken files.
class SceneLoaderTest : public ::testing::Test {
protected:
    // The copy comes first, then the asset loader over it, then Install, which makes world use
    // that loader for the LoadScene calls in the tests. The process id and the counter keep runs
    // and tests apart.
    void SetUp() override {
        static int serial = 0;
        root =
            fs::temp_directory_path() / ("pizza-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(root);
        fs::copy(fs::path(PIZZA_TEST_FIXTURES) / "content", root, fs::copy_options::recursive);
        assets = std::make_unique<AssetLoader>(root);
        SceneLoader::Install(world, *assets);
    }
    void TearDown() override {
        std::error_code ec;
        // Reports a failed removal through ec instead of throwing.
        fs::remove_all(root, ec);
    }
    // Replaces the file if it exists, so one scene name can serve a whole table of cases.
    void Write(const std::string& contentPath, const std::string& text) {
        fs::path p = root / contentPath;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Plays an object carried over from an earlier scene. Kitchen has a reference to it, so tests
    // that load Kitchen make it first.
    GameObject* Keeper() {
        GameObject* keeper = world.CreateObject("Keeper");
        world.DontDestroyOnLoad(keeper);
        return keeper;
    }
    // Null both when the path has no object and when the object lacks a T, so check the result
    // before using it.
    template <class T>
    T* Get(const std::string& path) {
        GameObject* go = world.Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    fs::path root;
    World world;
    std::unique_ptr<AssetLoader> assets;
};

TEST_F(SceneLoaderTest, BuildsObjectsAndResolvesReferencesBeforeAwake) {
    // Must exist before the load, because items[3] is resolved to it then.
    GameObject* keeper = Keeper();
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Kitchen", &error)) << error;
    EXPECT_EQ(world.ActiveSceneName(), "Kitchen");

    GameObject* dough = world.Find("Panels/Dough");
    ASSERT_NE(dough, nullptr);
    EXPECT_EQ(dough->transform()->LocalPosition(), Vec3(1, 2, 0));
    EXPECT_NEAR(dough->transform()->LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(dough->transform()->LocalScale(), Vec3(2, 2, 2));
    GameObject* bowl = world.Find("Panels/Dough/Bowl");
    EXPECT_EQ(bowl->transform()->LocalPosition(), Vec3(0, 0, -1));
    EXPECT_EQ(bowl->transform()->LocalScale(), Vec3(1, 3, 1));
    EXPECT_FALSE(world.Find("Panels/Topping")->ActiveSelf());

    auto* part = bowl->GetComponent<ScenePart>();
    auto* counter = Get<SceneCounter>("Counter");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(part->count, 4);
    EXPECT_EQ(part->color, (Color{1, 0, 0, 1}));
    ASSERT_NE(part->sprite, nullptr);
    EXPECT_EQ(part->sprite->width, 120);
    // Counter is a separate root object, so this reference crosses the scene and can be resolved
    // only once both objects exist.
    EXPECT_EQ(part->target.Get(), world.Find("Counter"));
    EXPECT_EQ(part->counter.Get(), counter);
    // True only if Awake ran after the references were filled in.
    EXPECT_TRUE(part->targetSetAtAwake);
    ASSERT_EQ(part->items.size(), 4u);
    // Spoon is a child of Bowl and dough its parent, so the list leads both down and up the tree.
    EXPECT_EQ(part->items[0].Get(), world.Find("Panels/Dough/Bowl/Spoon"));
    EXPECT_EQ(part->items[1].Get(), dough);
    EXPECT_EQ(part->items[2].Get(), world.Find("Panels"));
    EXPECT_EQ(part->items[3].Get(), keeper);  // a persistent object of an earlier scene

    auto* topping = Get<ScenePart>("Panels/Topping");
    ASSERT_NE(topping->clip, nullptr);
    EXPECT_EQ(topping->clip->name, "tone");

    // A reference reads empty once its target is destroyed.
    world.Destroy(world.Find("Counter"));
    // The references are read after a step, when the destruction has taken effect.
    world.Step(1.0 / 60);
    EXPECT_FALSE(part->target);
    EXPECT_FALSE(part->counter);
}

TEST_F(SceneLoaderTest, DesignerEventCallsBoundOperationsWithTheirConstants) {
    Keeper();
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Kitchen", &error)) << error;
    auto* part = Get<ScenePart>("Panels/Dough/Bowl");
    auto* counter = Get<SceneCounter>("Counter");
    GameObject* spoon = world.Find("Panels/Dough/Bowl/Spoon");
    ASSERT_EQ(part->onDone.Bindings().size(), 7u);
    EXPECT_EQ(part->onDone.Bindings()[0].description, "Counter SceneCounter.Add(3)");
    // An operation on a component is bound to the id of the component; the SetActive binding below
    // is bound to the id of the object itself.
    EXPECT_EQ(part->onDone.Bindings()[0].target, counter->Id());
    EXPECT_EQ(part->onDone.Bindings()[5].target, spoon->Id());

    // Invoked twice to tell adding from setting: total is 3 + 3 = 6 and resets is 2, while the
    // other operations give the same result both times.
    part->onDone.Invoke();
    part->onDone.Invoke();
    EXPECT_EQ(counter->total, 6);
    EXPECT_EQ(counter->speed, 2.0f);  // an int literal for a float argument
    EXPECT_TRUE(counter->flag);
    EXPECT_EQ(counter->label, "done");
    EXPECT_EQ(counter->picked.Get(), spoon);
    EXPECT_FALSE(spoon->ActiveSelf());
    EXPECT_EQ(counter->resets, 2);

    // Bindings to a destroyed target are skipped, the others still run.
    world.Destroy(world.Find("Counter"));
    world.Step(1.0 / 60);
    // Switched back on so that the next Invoke has something visible to do: binding 5 still has to
    // run after binding 0 lost its target.
    spoon->SetActive(true);
    part->onDone.Invoke();
    EXPECT_FALSE(spoon->ActiveSelf());
}

TEST_F(SceneLoaderTest, TemplateVariablesAndOverridesMakeTheThemedScene) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Candy", &error)) << error;
    auto* dough = Get<ScenePart>("Panels/Dough");
    ASSERT_NE(dough, nullptr);
    ASSERT_NE(dough->sprite, nullptr);
    // The theme is "circle" here, and it fills in part of the path.
    EXPECT_EQ(dough->sprite->path, "art/circle.svg");
    EXPECT_EQ(dough->speed, 2.5f);               // a whole-string variable keeps its number
    EXPECT_EQ(dough->label, "Theme circle x3");  // and is written into longer text
    ASSERT_NE(dough->clip, nullptr);             // the template's default variable
    EXPECT_FALSE(world.Find("Panels/Dough")->ActiveSelf());
    auto* sauce = Get<ScenePart>("Panels/Sauce");
    EXPECT_EQ(sauce->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(sauce->count, 1);  // fields the override does not name stay
    EXPECT_EQ(world.Find("Panels/Extra"), nullptr);
    EXPECT_NE(world.Find("Panels/Sprinkles"), nullptr);
    EXPECT_NE(world.Find("CandyOnly"), nullptr);
}

TEST_F(SceneLoaderTest, QueuedLoadReplacesTheSceneAtTheEndOfTheFrame) {
    Keeper();
    world.CreateObject("Old");
    // Only queued: Old must still be found until the world steps, and then Old is gone while the
    // persistent Keeper stays.
    world.LoadScene("Kitchen");
    EXPECT_NE(world.Find("Old"), nullptr);
    world.Step(1.0 / 60);
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_NE(world.Find("Panels/Dough/Bowl"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
}

TEST_F(SceneLoaderTest, BrokenContentFailsWithOneMessageAndLeavesTheSceneAlone) {
    // Opens Panels, its child Bowl and Bowl's component list; scene() closes them and adds a
    // sibling A. Components passed to scene() therefore sit at Panels/Bowl, where "Panels/A" names
    // an object with no components listed and "." means Bowl itself.
    const std::string bowl = R"({"name": "Panels", "children": [{"name": "Bowl", "components": [)";
    auto scene = [&](const std::string& component) {
        return R"({"objects": [)" + bowl + component + R"(]}, {"name": "A"}]}]})";
    };
    // Puts one callback into the onDone list of a ScenePart, so messages speak of callback 0.
    auto event = [&](const std::string& callback) {
        return scene(R"({"type": "ScenePart", "onDone": [)" + callback + "]}");
    };
    // A fragment holds the place, the reason or both. Line and column count from 1: 3:18 is the
    // second of the two commas. An object without a name goes by its index from 0, and so does a
    // component of unknown type. Some rows fix the order of checks: Ghost.Add on a missing Counter
    // reports the object, while Ghost.Boo on "..", which is Panels, gets as far as the unknown
    // type. An integer is refused for a bool argument, though the events test accepts one for a
    // float.
    struct Case {
        std::string text;
        std::string fragment;
    } cases[] = {
        {"{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}", "scenes/Broken.json:3:18: invalid JSON"},
        {R"({"objects": [{"name": "A", "chidren": []}]})", "object \"A\": unknown key \"chidren\""},
        {R"({"objects": [{"active": true}]})", "object \"#0\": needs a \"name\""},
        {R"({"objects": [{"name": "A/B"}]})", "cannot be used in paths"},
        {R"({"objects": [{"name": "A", "transform": {"position": "up"}}]})",
         "object \"A\", component Transform, field \"position\": expected a 3D vector, found a string"},
        {scene(R"({"type": "ScenePart"}, {"type": "Nope"})"),
         "object \"Panels/Bowl\", component 1: unknown component type \"Nope\""},
        {scene(R"({"type": "ScenePart", "colour": "#ff0000"})"),
         "object \"Panels/Bowl\", component ScenePart, field \"colour\": no such field (fields: sprite, clip, color"},
        {scene(R"({"type": "ScenePart", "count": "four"})"), "field \"count\": expected an integer, found a string"},
        {scene(R"({"type": "ScenePart", "sprite": "art/nope.svg"})"),
         "object \"Panels/Bowl\", component ScenePart, field \"sprite\": no such file \"art/nope.svg\""},
        {scene(R"({"type": "ScenePart", "clip": "../../outside.wav"})"),
         "field \"clip\": asset path \"../../outside.wav\" leads outside"},
        {scene(R"({"type": "ScenePart", "target": "Panels/Nowhere"})"),
         "field \"target\": no object at \"Panels/Nowhere\""},
        {scene(R"({"type": "ScenePart", "items": ["Panels/A", "./Gone"]})"),
         "field \"items\": no object at \"./Gone\""},
        {scene(R"({"type": "ScenePart", "counter": "Panels/A"})"),
         "field \"counter\": the object at \"Panels/A\" has no SceneCounter"},
        {scene(R"({"type": "ScenePart", "limit": -1})"),
         "component ScenePart, field \"limit\": a limit cannot be negative"},
        {event(R"({"target": "Panels/A", "operation": "SceneCounter.Add", "argument": 1})"),
         "field \"onDone\": callback 0: the object at \"Panels/A\" has no SceneCounter"},
        {event(R"({"target": "Counter", "operation": "Ghost.Add"})"), "callback 0: no object at \"Counter\""},
        {event(R"({"target": "..", "operation": "Ghost.Boo"})"), "callback 0: unknown component type \"Ghost\""},
        {event(R"({"target": ".", "operation": "ScenePart.Explode"})"), "ScenePart has no operation \"Explode\""},
        {event(R"({"target": ".", "operation": "GameObject.SetActive", "argument": 1})"),
         "callback 0: GameObject.SetActive takes a bool, the argument is an integer"},
        {event(R"({"target": ".", "operation": "SetActive", "argument": true})"), "must be \"Component.Operation\""},
        {event(R"({"target": ".", "operation": "GameObject.SetActive", "argumnet": true})"),
         "unknown key \"argumnet\""},
        {R"({"template": "Gameplay", "variables": {"speed": 1, "count": 2}})",
         "object \"Panels/Dough\", component ScenePart, field \"label\": template variable \"theme\" is not defined"},
        {R"({"template": "Gameplay", "variables": {"theme": [1], "speed": 1, "count": 2}})",
         "template variable \"theme\" is an array and can only stand for a whole string"},
        {R"({"template": "Gameplay", "variables": {"theme": "nope", "speed": 1, "count": 2}})",
         "(template " /* the message names both files */},
        {R"({"template": "Gameplay", "variables": {"theme": "circle", "speed": 1, "count": 2},
             "overrides": [{"path": "Panels/Doug", "active": false}]})",
         "override 0 (path \"Panels/Doug\"): no object \"Doug\" under \"Panels\""},
        {R"({"template": "Gameplay", "variables": {"theme": "circle", "speed": 1, "count": 2},
             "overrides": [{"path": "Panels/Dough", "component": "ScenePart", "fields": {"speed": "fast"}}]})",
         "object \"Panels/Dough\", component ScenePart, field \"speed\": expected a number, found a string"},
        {R"({"template": "../Kitchen"})", "\"template\" must be a template name"},
        {R"({"objects": [)" + std::string(5000, '[') + std::string(5000, ']') + "]}", "nested deeper than 100 levels"},
        {R"({"template": "Missing"})", "template \"Missing\": no such file \"scenes/templates/Missing.json\""},
    };
    GameObject* old = world.CreateObject("Old");
    Keeper();
    // Counted after Old and Keeper exist, so a failed load that leaves even one object behind
    // raises the number.
    const size_t live = ObjectRegistry::LiveCount();
    for (auto& c : cases) {
        // The same name each time, so the loader has to read the file again on every load.
        Write("scenes/Broken.json", c.text);
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow("Broken", &error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "message: " << error << "\nwanted: " << c.fragment;
        // One line, even when the broken text spans several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_NE(error.find("scenes/Broken.json"), std::string::npos) << error;
        // The running scene is untouched and nothing built for the failed one survives.
        ASSERT_EQ(world.SceneRoots().size(), 1u);
        // Compared by pointer: an equal-looking rebuilt object would not do.
        EXPECT_EQ(world.SceneRoots()[0].get(), old);
        EXPECT_EQ(world.PersistentRoots().size(), 1u);
        EXPECT_EQ(ObjectRegistry::LiveCount(), live);
    }
}

TEST_F(SceneLoaderTest, ErrorsNameTheLineOfTheirFile) {
    // What comes before a problem may hold brackets and quotes in comments
    // (and strings: JsonLocatorTest).
    const std::string top =
        "// {\"objects\": [ a comment\n{\"objects\": [\n  {\"name\": \"Panels\", /* \"}] */ \"active\": true,\n";
    const std::string themed =
        "{\"template\": \"Gameplay\", \"variables\": {\"theme\": \"circle\", \"speed\": 1, \"count\": 2},\n"
        " \"objects\": [{\"name\": \"Own\"},\n"
        "  {\"name\": \"Second\",\n";
    // The line number stands behind the file the problem is in: after Broken.json for the scene,
    // after Gameplay.json or Odd.json for the template. Where a bad field is on the line below its
    // component, the line is that of the field. The numbers 13, 15 and 20 are lines of the fixture
    // Gameplay.json, so adding or removing lines above them there changes what is expected here.
    struct Case {
        std::string text;
        std::string place;     // "FILE:LINE" and what the message says there
        // The default lets rows that need no template of their own leave this out.
        std::string odd = "";  // scenes/templates/Odd.json, when not empty
    } cases[] = {
        {top + "   \"chidren\": []}]}", "scenes/Broken.json:4: object \"Panels\": unknown key \"chidren\""},
        {top + "   \"children\": [{\"name\": \"A\"},\n   {\"active\": true}]}]}",
         "scenes/Broken.json:5: object \"Panels/#1\": needs a \"name\""},
        {top + "   \"transform\": {\"position\": [0, 0],\n   \"scale\": \"big\"}}]}",
         "scenes/Broken.json:5: object \"Panels\", component Transform, field \"scale\""},
        {top + "   \"components\": [{\"type\": \"ScenePart\", \"count\": 2},\n   {\"type\": \"Nope\"}]}]}",
         "scenes/Broken.json:5: object \"Panels\", component 1: unknown component type \"Nope\""},
        {top + "   \"components\": [{\"type\": \"ScenePart\",\n    \"count\": \"four\"}]}]}",
         "scenes/Broken.json:5: object \"Panels\", component ScenePart, field \"count\""},
        // Found after the whole scene is built, still on its line.
        {top + "   \"components\": [{\"type\": \"ScenePart\",\n    \"target\": \"Nowhere\"}]}]}",
         "scenes/Broken.json:5: object \"Panels\", component ScenePart, field \"target\": no object at \"Nowhere\""},
        {top + "   \"components\": [{\"type\": \"ScenePart\",\n    \"onDone\": [{\"target\": \".\", \"operation\": "
               "\"Ghost.Boo\"}]}]}]}",
         "scenes/Broken.json:5: object \"Panels\", component ScenePart, field \"onDone\": callback 0"},
        {"{\"objects\": [],\n \"template\": \"Gameplay\",\n \"variables\": {},\n \"extra\": 1}",
         "scenes/Broken.json:4: unknown key \"extra\""},
        // With a template: the line goes with the file it is in.
        {themed + "   \"components\": [{\"type\": \"ScenePart\", \"label\": \"${nope}\"}]}]}",
         "scenes/Broken.json:4 (template scenes/templates/Gameplay.json): object \"Second\", component ScenePart, "
         "field \"label\": template variable \"nope\" is not defined"},
        {themed + "   \"components\": [{\"type\": \"ScenePart\", \"count\": \"four\"}]}]}",
         "scenes/Broken.json:4 (template scenes/templates/Gameplay.json): object \"Second\""},
        {"{\"template\": \"Gameplay\", \"variables\": {\"theme\": \"circle\", \"speed\": 1, \"count\": 2},\n"
         " \"overrides\": [{\"path\": \"Panels/Dough\", \"active\": false},\n"
         "  {\"path\": \"Panels/Sauce\", \"active\": false},\n"
         "  {\"path\": \"Panels/Doug\", \"active\": false}]}",
         "scenes/Broken.json:4 (template scenes/templates/Gameplay.json): override 2 (path \"Panels/Doug\")"},
        // The template's own objects, found by name in it even after an override moved them.
        {"{\"template\": \"Gameplay\", \"variables\": {\"theme\": \"nope\", \"speed\": 1, \"count\": 2},\n"
         " \"overrides\": [{\"path\": \"Panels/Sauce\", \"remove\": true}]}",
         "scenes/Broken.json (template scenes/templates/Gameplay.json:13): object \"Panels/Dough\", component "
         "ScenePart, field \"sprite\""},
        {"{\"template\": \"Gameplay\", \"variables\": {\"theme\": \"circle\", \"speed\": 1},\n"
         " \"overrides\": [{\"path\": \"Panels/Sauce\", \"remove\": true}]}",
         "scenes/Broken.json (template scenes/templates/Gameplay.json:15): object \"Panels/Dough\", component "
         "ScenePart, field \"label\": template variable \"count\" is not defined"},
        {"{\"template\": \"Gameplay\", \"variables\": {\"theme\": \"circle\", \"speed\": 1, \"count\": 2},\n"
         " \"overrides\": [{\"path\": \"Panels/Dough\", \"remove\": true},\n"
         "   {\"path\": \"Panels/Sauce\", \"component\": \"ScenePart\", \"fields\": {\"count\": \"one\"}}]}",
         "scenes/Broken.json (template scenes/templates/Gameplay.json:20): object \"Panels/Sauce\", component "
         "ScenePart, field \"count\""},
        // The template's own shape.
        {"{\"template\": \"Odd\"}", "scenes/Broken.json (template scenes/templates/Odd.json:4): unknown key \"extras\"",
         "{\n \"objects\": [],\n\n \"extras\": 1}"},
        {"{\"template\": \"Odd\", \"variables\": {}}",
         "scenes/Broken.json (template scenes/templates/Odd.json:3): \"variables\" must be an object",
         "{\"objects\": [],\n\n \"variables\": 3}"},
    };
    for (auto& c : cases) {
        Write("scenes/Broken.json", c.text);
        if (!c.odd.empty()) Write("scenes/templates/Odd.json", c.odd);
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow("Broken", &error)) << c.text;
        // Files are named from the content's folder on.
        for (size_t at; (at = error.find(root.string() + "/")) != std::string::npos;)
            error.erase(at, root.string().size() + 1);
        // What was cut is the temporary root, which differs from run to run; a message can name
        // two files, hence the loop above.
        EXPECT_NE(error.find(c.place), std::string::npos) << "message: " << error << "\nwanted: " << c.place;
    }
}

TEST_F(SceneLoaderTest, SceneNamesCannotReachOtherFiles) {
    // A valid scene one level above scenes/: if "../secret" got through, it would load and Leak
    // would exist.
    Write("secret.json", R"({"objects": [{"name": "Leak"}]})");
    // Some of these lead to files that exist, such as templates/Gameplay; the message must speak
    // of the name, not of a missing file.
    for (const char* name : {"../secret", "templates/Gameplay", "..", "Kitchen.json", "/etc/passwd", "a\\b", ""}) {
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow(name, &error)) << name;
        EXPECT_NE(error.find("is not allowed"), std::string::npos) << error;
    }
    std::string error;
    // A space is allowed in a name, so this one gets as far as the missing file.
    EXPECT_FALSE(world.LoadSceneNow("Nothing Here", &error));
    EXPECT_NE(error.find("scenes/Nothing Here.json: no such file"), std::string::npos) << error;
    EXPECT_EQ(world.FindAnywhere("Leak"), nullptr);
}

}  // namespace

namespace {

TEST_F(SceneLoaderTest, ScriptsFindSpriteResourcesThroughTheWorld) {
    auto knife = world.LoadResourceSprite("Cooking/Pizza/DownKnife");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife, world.LoadResourceSprite("Cooking/Pizza/DownKnife")) << "loaded once";
    EXPECT_EQ(world.LoadResourceSprite("Cooking/Pizza/NoSuchKnife"), nullptr);
    // The failure goes to the world's log, once, since the call itself returns only null.
    EXPECT_EQ(world.log().Count("Sprite resource \"Cooking/Pizza/NoSuchKnife\" not loaded"), 1u);
    // SceneLoader::Install has not been called on this world, so it has nothing to load sprites
    // with.
    World bare;
    EXPECT_EQ(bare.LoadResourceSprite("Cooking/Pizza/DownKnife"), nullptr) << "no loader, no sprite, no crash";
}

}  // namespace
