/*
 * Turns scene JSON into objects of the world. Load reads a file and LoadDocument takes its text
 * through three stages: Prepare merges an optional template into the scene's object list,
 * BuildObject creates each tree with its components, and ResolveReferences binds the object paths
 * and events put off until the whole scene exists. The stages share place_, which follows the
 * value being read, so that Where can find a failure's line. Install hooks all this into a World
 * and keeps texts and clips in step with the language.
 */
#include "engine/loading/SceneLoader.h"

#include <filesystem>

#include "engine/core/JsonLocator.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/scene/DesignerEventReader.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ScenePath.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/services/Localization.h"
#include "engine/services/Platform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A message that already names its file (syntax errors, template problems).
struct FileError : LoadError {
    using LoadError::LoadError;
};

// The parser's message already names the file, so it is rethrown as FileError, which LoadDocument
// passes on without adding a place.
Json ParseFile(std::string_view text, const std::string& label) {
    try {
        return JsonFile::Parse(text, label);
    } catch (const LoadError& e) {
        throw FileError(e.what());
    }
}

// A root object has no parent path: "" and "Kitchen" give "Kitchen", while "Kitchen" and "Pot"
// give "Kitchen/Pot".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// The step to the element of an object list: by its index, or by its name in
// a template's lists, whose order overrides may have changed.
std::string ObjectStep(const Json& list, size_t index, size_t fileIndex, bool inTemplate) {
    // index is the position in the list in memory, fileIndex the one in the file; they differ for
    // scene objects that stand behind a template's. A template object without a string name falls
    // back to its index.
    const Json& o = list[index];
    if (inTemplate && o.is_object())
        if (auto n = o.find("name"); n != o.end() && n->is_string())
            return JsonLocator::NamedStep(n->get_ref<const std::string&>());
    return std::to_string(fileIndex);
}

}  // namespace

SceneLoader::SceneLoader(World& world, AssetLoader& assets) : world_(world), assets_(assets) {}

// The hooks keep a reference to assets, so it must outlive their use by the world.
void SceneLoader::Install(World& world, AssetLoader& assets) {
    world.SetSceneLoader([&assets](World& w, const std::string& name, std::string& error) {
        // A new loader for each load gives each its own lists of deferred references and events.
        SceneLoader loader(w, assets);
        return loader.Load(name, error);
    });
    world.SetResourceSpriteLoader(
        [&assets](const std::string& path, std::string& error) { return assets.LoadResourceSprite(path, &error); });
    InstallLanguages(world, assets);
}

void SceneLoader::InstallLanguages(World& world, AssetLoader& assets) {
    Localization& words = world.localization();
    std::error_code ec;
    // Without a texts file no listener is added, and texts and clips stay as the content gives
    // them.
    if (!fs::is_regular_file(assets.Root() / kTextsFile, ec)) return;
    try {
        words.Load(assets.ReadText(kTextsFile), assets.DisplayPath(kTextsFile));
    } catch (const std::exception& e) {
        // Shown texts are not worth refusing to start over: the scenes' own words stay.
        world.log().Write(std::string("Texts not loaded: ") + e.what());
        return;
    }
    World* w = &world;
    // Added before Start, so that a language announced there is not missed.
    words.AddListener([w, &assets](const std::string& language) {
        Localization& l = w->localization();
        // The base language has no folder of its own: its clips are the files as named, which is
        // what an empty language selects.
        assets.SetLanguage(language == l.BaseLanguage() ? "" : language);
        ShowTexts(*w);
    });
    // A newly built scene carries the words of its file, so texts are set again after each load.
    world.AddSceneLoadedListener([w](const std::string&) { ShowTexts(*w); });
    words.Start(world.prefs(), world.log(), world.platform().systemLocale);
}

void SceneLoader::ShowTexts(World& world) {
    Localization& words = world.localization();
    // Inactive objects are visited too, so a hidden panel has the right words when it appears.
    world.ForEachObject([&words](GameObject* go) {
        for (Text* t : go->GetComponents<Text>())
            if (!t->textKey.empty()) t->text = words.Text(t->textKey, t->text);
    });
}

// Scene and template names become part of a file path. Without '.', '/' or '\\' a name cannot
// leave its folder. The ranges are spelled out so that the result does not depend on the locale.
bool SceneLoader::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

bool SceneLoader::Load(const std::string& name, std::string& error) {
    // Tested before the name enters a path; "Candy" then reads "scenes/Candy.json".
    if (!IsValidName(name)) {
        error = "scene name " + Quote(name) + " is not allowed: use letters, digits, spaces, '_' and '-'";
        return false;
    }
    std::string file = "scenes/" + name + ".json";
    std::string text;
    try {
        text = assets_.ReadText(file);
    } catch (const LoadError& e) {
        error = assets_.DisplayPath(file) + ": " + e.what();
        return false;
    }
    return LoadDocument(text, assets_.DisplayPath(file), error);
}

// Reports through error instead of throwing. A failure during Build can come after some objects
// were created; this function does not remove them.
bool SceneLoader::LoadDocument(std::string_view text, const std::string& label, std::string& error) {
    std::string where = label;
    place_ = {};
    sceneText_ = text;
    sceneLabel_ = label;
    templateText_.clear();
    templateLabel_.clear();
    templateObjects_ = 0;
    try {
        // DeferEvent keeps pointers to JSON values, so the tree must stay in this local until
        // Build has resolved the events.
        Json objects = Prepare(ParseFile(text, label), where);
        Build(objects);
        return true;
    } catch (const FileError& e) {
        // This handler has to come before the one for LoadError, the base of FileError, or the
        // place would be added to a message that has one.
        error = e.what();
    } catch (const LoadError& e) {
        // place_ still points at the value that failed, because the building code restores it only
        // on success.
        error = Where(where) + ": " + e.what();
    } catch (const std::exception& e) {
        // Something a field setter threw: it gets the place that was being read.
        error = Where(where) + ": " + place_.Message(e.what());
    }
    return false;
}

// Three forms: "Candy.json:12" for a plain scene, "Candy.json (template Shop.json:7)" when the
// fault is in the template, and "Candy.json:12 (template Shop.json)" when it is in a scene that
// uses one. With no pointer recorded, the fallback label is used.
std::string SceneLoader::Where(const std::string& fallback) const {
    if (place_.pointer.empty()) return fallback;
    // Found in the text again only now: positions kept for every value would
    // cost every load, and a message needs one.
    const std::string_view text = place_.inTemplate ? std::string_view(templateText_) : sceneText_;
    const std::string line =
        std::to_string(JsonFile::LineAndColumn(text, JsonLocator::Find(text, place_.pointer)).first);
    if (templateLabel_.empty()) return sceneLabel_ + ":" + line;
    // The line goes with the file it is in.
    if (place_.inTemplate) return sceneLabel_ + " (template " + templateLabel_ + ":" + line + ")";
    return sceneLabel_ + ":" + line + " (template " + templateLabel_ + ")";
}

// Returns the final object list: the template's objects, expanded and overridden, followed by the
// scene's own. The document is taken by value so that its parts can be moved out. label gains the
// template's name once that file has been parsed.
Json SceneLoader::Prepare(Json document, std::string& label) {
    if (!document.is_object())
        throw LoadError("a scene file holds an object with \"objects\", found " + JsonTypeName(document));
    auto at = [this](const std::string& key) { place_.pointer = "/" + JsonLocator::Step(key); };
    for (auto& [key, v] : document.items())
        if (key != "objects" && key != "template" && key != "variables" && key != "overrides") {
            at(key);
            throw LoadError("unknown key " + Quote(key) + " (known: objects, template, variables, overrides)");
        }
    // Moved out, not copied: a big scene's tree is most of the load's cost.
    Json objects = document.contains("objects") ? std::move(document["objects"]) : Json::array();
    if (!objects.is_array()) {
        at("objects");
        throw LoadError("\"objects\" must be a list of objects");
    }

    auto t = document.find("template");
    if (t == document.end()) {
        if (document.contains("variables") || document.contains("overrides")) {
            at(document.contains("variables") ? "variables" : "overrides");
            throw LoadError("\"variables\" and \"overrides\" need a \"template\"");
        }
        return objects;
    }
    // The same name rule as for scenes keeps the template inside scenes/templates.
    if (!t->is_string() || !IsValidName(t->get<std::string>())) {
        at("template");
        throw LoadError("\"template\" must be a template name (letters, digits, spaces, '_' and '-')");
    }
    std::string file = "scenes/templates/" + t->get<std::string>() + ".json";
    std::string templateLabel = assets_.DisplayPath(file);
    std::string text;
    try {
        text = assets_.ReadText(file);
    } catch (const LoadError& e) {
        throw LoadError("template " + Quote(t->get<std::string>()) + ": " + e.what());
    }
    Json base = ParseFile(text, templateLabel);
    label += " (template " + templateLabel + ")";
    // Kept because Where counts lines in it when the fault lies in the template.
    templateText_ = std::move(text);
    templateLabel_ = templateLabel;
    auto inTemplateAt = [this](const std::string& pointer) {
        // Clears object, component and field left from an earlier place, so that only the pointer
        // speaks.
        place_ = {};
        place_.pointer = pointer;
        place_.inTemplate = true;
    };
    if (!base.is_object()) {
        inTemplateAt("/");
        throw LoadError("a template holds an object with \"objects\"");
    }
    for (auto& [key, v] : base.items())
        if (key != "objects" && key != "variables") {
            inTemplateAt("/" + JsonLocator::Step(key));
            throw LoadError("unknown key " + Quote(key) + " (a template has objects and variables)");
        }
    Json templateObjects = base.contains("objects") ? std::move(base["objects"]) : Json::array();
    if (!templateObjects.is_array()) {
        inTemplateAt("/objects");
        throw LoadError("\"objects\" must be a list of objects");
    }

    // The template's own variables are defaults the scene may replace.
    Json variables = base.contains("variables") ? std::move(base["variables"]) : Json::object();
    Json own = document.contains("variables") ? std::move(document["variables"]) : Json::object();
    if (!variables.is_object() || !own.is_object()) {
        // If the scene's own variables are an object, the template's must be the faulty ones; if
        // both are wrong, the scene's are reported.
        if (own.is_object()) inTemplateAt("/variables");
        else at("variables");
        throw LoadError("\"variables\" must be an object of name: value");
    }
    // The scene's values win: a template's {"price": 5} and a scene's {"price": 8} leave 8. Names
    // that only one side has are kept.
    for (auto& [k, v] : own.items()) variables[k] = v;

    // Each step's problems are placed in the file the step read.
    try {
        // The template is expanded before the overrides are applied, so overrides work on its
        // final values. This step reads the template's text, hence the flag on its errors.
        SceneTemplate::Expand(templateObjects, variables);
    } catch (const SceneTemplate::PlacedError& e) {
        place_ = e.place;
        place_.inTemplate = true;
        throw;
    }
    try {
        if (auto o = document.find("overrides"); o != document.end())
            SceneTemplate::ApplyOverrides(templateObjects, *o);
        // The scene's own objects see the merged variables too, including defaults they did not
        // set.
        SceneTemplate::Expand(objects, variables);
    } catch (const SceneTemplate::PlacedError& e) {
        place_ = e.place;
        throw;
    }
    // Counted before the scene's objects are appended: Build uses this number to tell which file
    // an entry came from.
    templateObjects_ = templateObjects.size();
    for (auto& obj : objects) templateObjects.push_back(std::move(obj));
    return templateObjects;
}

// With three template objects, entry 3 is the scene's first and gets the pointer "/objects/0",
// while entries 0 to 2 are found by name in the template's text.
void SceneLoader::Build(const Json& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        const bool inTemplate = i < templateObjects_;
        BuildObject(objects[i], nullptr, "", i,
                    "/objects/" + ObjectStep(objects, i, inTemplate ? i : i - templateObjects_, inTemplate),
                    inTemplate);
    }
    // Runs after the last tree is built, so a reference may name an object that comes later in the
    // file.
    ResolveReferences();
}

// Creates one object and, by recursion, its children. Each step sets place_ before it can fail,
// because both place_.Message and Where read it.
void SceneLoader::BuildObject(const Json& j, GameObject* parent, const std::string& parentPath, size_t index,
                              const std::string& pointer, bool inTemplate) {
    // Until the name is known, the object goes by its index, such as "Kitchen/#2".
    place_ = {Join(parentPath, "#" + std::to_string(index)), "", "", pointer, inTemplate};
    if (!j.is_object()) throw LoadError(place_.Message("expected an object, found " + JsonTypeName(j)));
    auto n = j.find("name");
    if (n == j.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
        throw LoadError(place_.Message("needs a \"name\""));
    const std::string& name = n->get_ref<const std::string&>();
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        throw LoadError(place_.Message("the name " + Quote(name) + " cannot be used in paths (no '/', '.' or '..')"));
    std::string path = Join(parentPath, name);
    // The object's own place, restored after each key because reading a key moves place_ to a
    // component or field.
    const ScenePlace here{path, "", "", pointer, inTemplate};
    place_ = here;

    // The object exists before its keys are read, so that SetActive, ReadTransform and
    // AddComponent can work on it directly.
    GameObject* go = world_.CreateObject(name, parent ? parent->transform() : nullptr);
    const Json* children = nullptr;
    for (auto& [key, v] : j.items()) {
        if (key == "name") continue;
        place_.pointer = pointer + "/" + JsonLocator::Step(key);
        if (key == "active") {
            place_.field = "active";
            if (!v.is_boolean()) ThrowWrongType("a boolean", v);
            go->SetActive(v.get<bool>());
        } else if (key == "transform") {
            ReadTransform(v, go);
        } else if (key == "components") {
            if (!v.is_array())
                throw LoadError(place_.Message("\"components\" must be a list of {\"type\": ..., fields}"));
            for (size_t c = 0; c < v.size(); ++c) {
                place_ = here;
                place_.pointer = pointer + "/components/" + std::to_string(c);
                AddComponent(v[c], go, c);
            }
        } else if (key == "children") {
            if (!v.is_array()) throw LoadError(place_.Message("\"children\" must be a list of objects"));
            // Only remembered here: the children are built after the loop, when the parent's
            // transform and components are complete whatever the order of the keys.
            children = &v;
        } else {
            throw LoadError(place_.Message("unknown key " + Quote(key) +
                                           " (known: name, active, transform, components, children)"));
        }
        place_ = here;
    }
    if (children)
        for (size_t c = 0; c < children->size(); ++c)
            BuildObject((*children)[c], go, path, c, pointer + "/children/" + ObjectStep(*children, c, c, inTemplate),
                        inTemplate);
}

// Sets the parts that are given and leaves the others at their defaults. The codecs throw a bare
// reason, and the handler in the loop adds the object and field to it.
void SceneLoader::ReadTransform(const Json& j, GameObject* go) {
    const ScenePlace here = place_;  // at "transform"
    place_.component = "Transform";
    if (!j.is_object()) throw LoadError(place_.Message("expected an object with position, rotation, scale"));
    Transform* t = go->transform();
    for (auto& [key, v] : j.items()) {
        place_.field = key;
        place_.pointer = here.pointer + "/" + JsonLocator::Step(key);
        try {
            if (key == "position") {
                Vec3 p;
                FieldCodec<Vec3>::Read(v, p, *this);
                t->SetLocalPosition(p);
            } else if (key == "rotation") {
                Vec3 e;
                // A single number turns about z, the usual case in 2D: 90 means (0, 0, 90)
                // degrees.
                if (v.is_number()) e.z = v.get<float>();
                else FieldCodec<Vec3>::Read(v, e, *this);
                t->SetLocalEulerAngles(e);
            } else if (key == "scale") {
                Vec3 s = Vec3::One();
                // A single number scales all axes alike: 2 means (2, 2, 2).
                if (v.is_number()) s = Vec3::One() * v.get<float>();
                else FieldCodec<Vec3>::Read(v, s, *this);
                t->SetLocalScale(s);
            } else {
                throw LoadError("unknown key (known: position, rotation, scale)");
            }
        } catch (const LoadError& e) {
            throw LoadError(place_.Message(e.what()));
        }
    }
    place_ = here;
}

void SceneLoader::AddComponent(const Json& j, GameObject* go, size_t index) {
    const ScenePlace here = place_;  // at the component
    // A component without a usable type can only be named by its index; the type name takes over
    // once the registry knows it.
    place_.component = std::to_string(index);
    if (!j.is_object()) throw LoadError(place_.Message("expected {\"type\": ..., fields}, found " + JsonTypeName(j)));
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) throw LoadError(place_.Message("needs \"type\": the component's type name"));
    const std::string& typeName = t->get_ref<const std::string&>();
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type) throw LoadError(place_.Message("unknown component type " + Quote(typeName)));
    place_.component = typeName;
    // Added first, then filled: the field readers write straight into the live component.
    Component* c = type->add(*go);
    // DeferObject and DeferEvent store this as the owner from which a path is later searched, so
    // it must be set before a field is read.
    current_ = go;
    for (auto& [key, v] : j.items()) {
        if (key == "type") continue;
        place_.field = key;
        place_.pointer = here.pointer + "/" + JsonLocator::Step(key);
        const FieldInfo* field = type->FindField(key);
        if (!field) {
            // The message lists the type's fields, so a misspelt key can be corrected from it.
            std::string known;
            for (auto& f : type->fields) known += (known.empty() ? "" : ", ") + f.name;
            throw LoadError(place_.Message(
                "no such field" + (known.empty() ? std::string(" (it has none)") : " (fields: " + known + ")")));
        }
        try {
            field->read(*c, v, *this);
        } catch (const LoadError& e) {
            throw LoadError(place_.Message(e.what()));
        } catch (const Json::exception& e) {
            // The JSON library's exceptions are not LoadErrors; they are caught here to give them
            // the field's place as well.
            throw LoadError(place_.Message(e.what()));
        }
    }
    place_ = {here.object, "", "", here.pointer, here.inTemplate};
}

// Puts off a reference to another object, which may not exist yet. The copy of place_ lets a later
// failure point to the field that held the path.
void SceneLoader::DeferObject(const std::string& path, std::function<void(GameObject*)> assign) {
    objects_.push_back({place_, current_, path, std::move(assign)});
}

// Stores addresses, not copies: the JSON value and the event inside its component must both stay
// where they are until ResolveReferences has run.
void SceneLoader::DeferEvent(const Json& value, DesignerEvent& event) {
    events_.push_back({place_, current_, &value, &event});
}

std::shared_ptr<Sprite> SceneLoader::LoadSprite(const std::string& path) { return assets_.LoadSprite(path); }
std::shared_ptr<AudioClip> SceneLoader::LoadClip(const std::string& path) { return assets_.LoadClip(path); }

GameObject* SceneLoader::FindPath(const std::string& path, GameObject* from) const {
    return ScenePath::Find(world_, path, from);
}

// Object references come first, then events, each in the order they were deferred. The first
// failure throws and leaves the rest unbound.
void SceneLoader::ResolveReferences() {
    for (auto& p : objects_) {
        // Goes back to where the reference was read, since Where takes the line from place_ and
        // the build has long moved on.
        place_ = p.place;
        GameObject* target = FindPath(p.path, p.owner);
        if (!target) throw LoadError(p.place.Message("no object at " + Quote(p.path)));
        try {
            p.assign(target);
        } catch (const LoadError& e) {
            throw LoadError(p.place.Message(e.what()));
        }
    }
    for (auto& e : events_) {
        place_ = e.place;
        std::vector<DesignerEvent::Binding> bindings;
        try {
            // Paths in the event's list are read relative to the owner saved with it, as current_
            // now names the last object that received a component.
            bindings = DesignerEventReader::Read(*e.value, e.owner, world_);
        } catch (const LoadError& error) {
            throw LoadError(e.place.Message(error.what()));
        }
        // All of a list's bindings are made before any is added, so a bad
        // callback never leaves an event with half of its list.
        for (auto& b : bindings) e.event->Bind(std::move(b));
    }
}

}  // namespace engine
