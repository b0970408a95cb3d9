// Loading a generated 1,000-object scene: a few components on every object,
// references between objects and designer events. The asset cache starts
// cold on every load, so reading the SVG headers counts; no art is
// rasterized (outlines wait for first use).
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Registry.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Covers the field kinds that need resolving or converting on load: an image path, a colour string
// and a path to another object.
struct BenchSprite : Cloneable<BenchSprite, Behaviour> {
    std::shared_ptr<Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    Ref<GameObject> follow;
};
// Adds a reference to a component rather than an object, and an event whose first handler calls
// Press on the button's own object.
struct BenchButton : Cloneable<BenchButton, Behaviour> {
    Ref<BenchSprite> icon;
    DesignerEvent onClick;
    int presses = 0;
    void Press(int n) { presses += n; }
};
struct BenchMover : Cloneable<BenchMover, Behaviour> {
    Vec3 to;
    float duration = 0;
    bool loop = false;
};

}  // namespace

// These field names are the keys MakeObjects writes into each component, and the type name is its
// "type" value. Renaming one side means renaming the other.
ENGINE_REGISTER_COMPONENT(BenchSprite) {
    t.Field("sprite", &BenchSprite::sprite);
    t.Field("color", &BenchSprite::color);
    t.Field("sortingOrder", &BenchSprite::sortingOrder);
    t.Field("follow", &BenchSprite::follow);
}
ENGINE_REGISTER_COMPONENT(BenchButton) {
    t.Field("icon", &BenchButton::icon);
    t.Field("onClick", &BenchButton::onClick);
    // Designer events reach this as "BenchButton.Press", the string used in MakeObjects, with the
    // event's argument as n.
    t.Operation("Press", &BenchButton::Press);
}
ENGINE_REGISTER_COMPONENT(BenchMover) {
    t.Field("to", &BenchMover::to);
    t.Field("duration", &BenchMover::duration);
    t.Field("loop", &BenchMover::loop);
}

namespace {

// 10 panels x 10 groups x 9 items, plus the groups and panels: 1,010 objects.
Json MakeObjects(const std::string& art) {
    Json panels = Json::array();
    for (int p = 0; p < 10; ++p) {
        Json groups = Json::array();
        for (int g = 0; g < 10; ++g) {
            // A path from the top of the scene, such as "Panel3/Group4". Items use it to point at
            // their own group.
            std::string groupPath = "Panel" + std::to_string(p) + "/Group" + std::to_string(g);
            Json items = Json::array();
            for (int i = 0; i < 9; ++i) {
                std::string name = "Item" + std::to_string(i);
                Json components = Json::array();
                // The image number runs over 0 to 19: panel 1, group 3, item 8 gives 21 % 20, so
                // image 1. Items 0, 3 and 6 follow their group; the others follow the next
                // sibling, with item 8 wrapping round to Item0. Item 4 names Item5, which comes
                // later in the file, so the target may not have been read yet when the reference
                // is.
                components.push_back({{"type", "BenchSprite"},
                                      {"sprite", art + std::to_string((p * 10 + g + i) % 20) + ".svg"},
                                      {"color", "#ffcc88"},
                                      {"sortingOrder", i},
                                      {"follow", i % 3 == 0 ? groupPath : "../Item" + std::to_string((i + 1) % 9)}});
                components.push_back(
                    {{"type", "BenchMover"}, {"to", {i, g, 0}}, {"duration", 0.5}, {"loop", i % 2 == 0}});
                // Three items in nine get a button, 300 in the scene. Its icon "." is the item
                // itself, which has the BenchSprite added above. The event holds two handlers, one
                // on the item and one on its group.
                if (i % 3 == 0)
                    components.push_back(
                        {{"type", "BenchButton"},
                         {"icon", "."},
                         {"onClick",
                          {{{"target", "."}, {"operation", "BenchButton.Press"}, {"argument", 1}},
                           {{"target", groupPath}, {"operation", "GameObject.SetActive"}, {"argument", false}}}}});
                // Item 8 of every group starts inactive, so 100 of the 900 items are loaded
                // switched off.
                items.push_back({{"name", name},
                                 {"active", i != 8},
                                 {"transform", {{"position", {i * 0.5, g * 0.5}}, {"rotation", i * 10}, {"scale", 1}}},
                                 {"components", components}});
            }
            groups.push_back({{"name", "Group" + std::to_string(g)}, {"children", items}});
        }
        panels.push_back({{"name", "Panel" + std::to_string(p)}, {"children", groups}});
    }
    return panels;
}

// Laid out as designers write scenes: the tree indented, each leaf object
// on one line.
void WriteObjects(std::ostream& out, const Json& list, int indent) {
    std::string pad(static_cast<size_t>(indent), ' ');
    out << "[\n";
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        if (o.contains("children")) {
            // An object with children is written with its name and children only. That is all
            // MakeObjects gives groups and panels; another key added to them there would have to
            // be written here too.
            out << pad << "  {\"name\": " << o["name"].dump() << ", \"children\": ";
            WriteObjects(out, o["children"], indent + 2);
            out << "}";
        } else {
            out << pad << "  " << o.dump();
        }
        // JSON allows no comma after the last element.
        out << (i + 1 < list.size() ? ",\n" : "\n");
    }
    out << pad << "]";
}

void WriteScene(const fs::path& file, const Json& head, const Json& objects) {
    std::ofstream out(file);
    out << "{\n";
    // Every head entry can end in a comma because "objects" always follows. With an empty head,
    // "objects" is the only key.
    for (auto& [k, v] : head.items()) out << "  \"" << k << "\": " << v.dump() << ",\n";
    out << "  \"objects\": ";
    WriteObjects(out, objects, 2);
    out << "\n}\n";
}

// A throwaway content directory: the constructor writes the images and scenes, and the destructor
// deletes them.
struct BenchContent {
    fs::path root;
    BenchContent() {
        root = fs::temp_directory_path() / ("pizza-scene-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "art");
        fs::create_directories(root / "scenes" / "templates");
        // Twenty images, piece0 to piece19, to match the modulo 20 in MakeObjects. Their widths
        // run from 64 to 83 pixels.
        for (int i = 0; i < 20; ++i)
            std::ofstream(root / "art" / ("piece" + std::to_string(i) + ".svg"))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << 64 + i
                << "px\" height=\"64\" data-pivot=\"0.5 0\">"
                << "<circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"#c63\"/></svg>";
        WriteScene(root / "scenes" / "Bench.json", Json::object(), MakeObjects("art/piece"));
        // The same objects with a variable in the image paths. With kind set to "piece" below,
        // "art/${kind}7.svg" stands for art/piece7.svg, so both scenes use the same images.
        WriteScene(root / "scenes" / "templates" / "BenchTemplate.json", Json::object(), MakeObjects("art/${kind}"));
        // This scene has no objects of its own. It names the template, gives its one variable and
        // overrides two items: one is switched off, the other gets a new colour.
        std::ofstream(root / "scenes" / "Themed.json") << Json{
            {"template", "BenchTemplate"},
            {"variables", {{"kind", "piece"}}},
            {"overrides",
             {{{"path", "Panel3/Group4/Item2"}, {"active", false}},
              {{"path", "Panel5/Group1/Item0"},
               {"component", "BenchSprite"},
               {"fields", {{"color", "#ff0000"}}}}}}}.dump(2);
    }
    ~BenchContent() {
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Shared by the plain and the templated benchmark. The static content is written once, on the
// first call and before the timed loop, and stays until the program exits.
void LoadScene(benchmark::State& state, const char* scene) {
    static BenchContent content;
    World world;
    std::unique_ptr<AssetLoader> assets;
    world.SetSceneLoader([&](World& w, const std::string& name, std::string& error) {
        // The asset loader is held outside the callback, so it outlives the load that made it. The
        // next load replaces it, while the SceneLoader lasts for one call only.
        assets = std::make_unique<AssetLoader>(content.root);  // cold cache every load
        SceneLoader loader(w, *assets);
        return loader.Load(name, error);
    });
    for (auto _ : state) {
        std::string error;
        if (!world.LoadSceneNow(scene, &error)) {
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            state.SkipWithError(error.c_str());
            break;
        }
    }
    // Counted after the loop, so the walk over the objects is not timed.
    size_t objects = 0;
    world.ForEachObject([&](GameObject*) { ++objects; });
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_LoadScene(benchmark::State& state) { LoadScene(state, "Bench"); }

// The JSON parse alone, to tell it from building objects.
void BM_ParseSceneJson(benchmark::State& state) {
    // A separate static from the one in LoadScene, but with the same path, since both use this
    // process's id. Whichever comes second writes the same files again, and at exit the second
    // removal finds nothing left.
    static BenchContent content;
    std::ifstream in(content.root / "scenes" / "Bench.json");
    // The file is read before the loop, so only parsing is timed. The extra parentheses keep this
    // line from being taken as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) benchmark::DoNotOptimize(JsonFile::Parse(text, "Bench.json"));
    state.counters["bytes"] = static_cast<double>(text.size());
}
// The object tree has the same shape as in BM_LoadScene, so the gap between the two times is
// roughly the cost of the template, its variable and the overrides.
void BM_LoadTemplatedScene(benchmark::State& state) { LoadScene(state, "Themed"); }

}  // namespace

BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTemplatedScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
