#pragma once
// Scenes are JSON files under content/scenes/ (format in content/README.md).
// A load builds every object and component first, then resolves references
// and designer events, so a field may name any object of the scene (or a
// persistent one of an earlier scene). Any problem fails the whole load with
// one message naming the file and line, object path, component and field; the
// World then drops what was built and keeps its running scene.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Registry.h"
#include "engine/scene/ScenePlace.h"

namespace engine {

class AssetLoader;
class World;

class SceneLoader final : public LoadContext {
public:
    SceneLoader(World& world, AssetLoader& assets);

    /// Makes `world.LoadScene("Candy")` build content/scenes/Candy.json.
    /// `world.LoadResourceSprite("Cooking/Pizza/DownKnife")` finds resources/ there too.
    /// `assets` must outlive the world's use of it.
    static void Install(World& world, AssetLoader& assets);
    /// The shown texts' table (content/texts.tsv, when the content has one)
    /// and the language: chosen at once (stored, else the system's), and at
    /// every change the clips and every keyed Text follow.
    static void InstallLanguages(World& world, AssetLoader& assets);
    /// Puts the chosen language's words into every Text that names a key.
    static void ShowTexts(World& world);
    static constexpr const char* kTextsFile = "texts.tsv";
    /// Scene and template names are plain names: letters, digits, ' ', '_' and
    /// '-', so a name can never reach a file outside content/scenes.
    static bool IsValidName(std::string_view name);

    /// Builds the named scene into the world's scene roots. Meant to run
    /// inside the World's scene build (World::DoSceneLoad); on false `error`
    /// says why and the caller discards what was made.
    bool Load(const std::string& name, std::string& error);
    /// The same for a scene document given as text; `label` names it in messages.
    bool LoadDocument(std::string_view text, const std::string& label, std::string& error);

    // LoadContext
    void DeferObject(const std::string& path, std::function<void(GameObject*)> assign) override;
    void DeferEvent(const Json& value, DesignerEvent& event) override;
    std::shared_ptr<Sprite> LoadSprite(const std::string& path) override;
    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;

private:
    struct PendingObject {
        ScenePlace place;
        GameObject* owner;
        std::string path;
        std::function<void(GameObject*)> assign;
    };
    struct PendingEvent {
        ScenePlace place;
        GameObject* owner;
        const Json* value;
        DesignerEvent* event;
    };

    /// Applies the template (if any) and returns the objects to build.
    Json Prepare(Json document, std::string& label);
    void Build(const Json& objects);
    /// `pointer` is where the object is written (see ScenePlace).
    void BuildObject(const Json& j, GameObject* parent, const std::string& parentPath, size_t index,
                     const std::string& pointer, bool inTemplate);
    void ReadTransform(const Json& j, GameObject* go);
    void AddComponent(const Json& j, GameObject* go, size_t index);
    void ResolveReferences();
    GameObject* FindPath(const std::string& path, GameObject* from) const;
    /// "FILE:LINE" of place_ for a message (`fallback` when it has no place).
    std::string Where(const std::string& fallback) const;

    World& world_;
    AssetLoader& assets_;
    ScenePlace place_;  // what is being read now
    // The texts read, kept to find a message's line in.
    std::string_view sceneText_;
    std::string sceneLabel_;
    std::string templateText_, templateLabel_;
    size_t templateObjects_ = 0;  // the first objects to build are the template's
    GameObject* current_ = nullptr;
    std::vector<PendingObject> objects_;
    std::vector<PendingEvent> events_;
};

}  // namespace engine
