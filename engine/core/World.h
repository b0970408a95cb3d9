#pragma once
// The World owns one running game: its objects and scenes, its clocks, the
// sequence scheduler and the engine's systems, and the one frame loop.
//
// Frame order (World::Step), fixed:
//   1. clocks advance
//   2. input: this frame's pointer edges (down / held / up)
//   3. pointer dispatch to screen-space controls, then to colliders, then
//      trigger contacts
//   4. Start of behaviours enabled since the last frame
//   5. Update of every live behaviour (hierarchy order)
//   6. sequences whose waits are over resume
//   7. tweens
//   8. end-of-frame sequences
//   9. queued destroys, then a queued scene load
//  10. audio mixer (sources that reached the end of their clip stop)
// Drawing is the caller's, after Step returns.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace engine {

class TweenEngine;
class Input;
class Physics2D;
class UiSystem;
class AudioMixer;
class Preferences;
class Localization;
class TapPlacer;
class Platform;
class Random;
class Settings;
class RefRemap;
class Sprite;
class PictureTaker;

struct WorldOptions {
    /// Where preferences live; empty keeps them in memory only.
    std::filesystem::path dataDir;
    uint64_t seed = 0;
    /// Unpredictable bits for draws a player must not learn by heart from
    /// launch to launch (the parental gate's questions); 0 when the run was
    /// given a seed, so that it repeats.
    uint64_t entropy = 0;
    /// The calendar's start in seconds since 1970 (UTC), for runs that must
    /// repeat (scripts, tests): the date then moves on with the run's own
    /// clock. 0 reads the device's clock.
    int64_t calendarStart = 0;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;

    /// The world that is running (the last one made). Static singletons of the
    /// game reach their world through it.
    static World& Current();
    static bool HasCurrent();

    // --- frame loop
    void Step(double realDelta);
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }

    // --- objects
    /// A new root object in the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// A deep copy of `original` (inactive templates give inactive copies).
    /// With a parent the copy keeps its local placement under that parent.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// Queued: the object goes at the end of the frame, with its children.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Moves the object's root to the persistent roots, kept across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// Creating objects inside a build defers their hooks until the build
    /// ends, so a whole tree is wired up before any Awake runs.
    void BeginBuild();
    void EndBuild();

    const std::vector<std::unique_ptr<GameObject>>& SceneRoots() const { return sceneRoots_; }
    const std::vector<std::unique_ptr<GameObject>>& PersistentRoots() const { return persistentRoots_; }
    /// Visits every object, scene roots first then persistent ones, depth first.
    void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive = true) const;
    /// "A/B/C" from a root object's name.
    GameObject* Find(const std::string& path) const;
    /// First object with this name anywhere, active objects before inactive ones.
    GameObject* FindAnywhere(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject* go) {
            if (!found && (includeInactive || go->ActiveInHierarchy()))
                if (auto* c = go->GetComponent<T>()) found = c;
        });
        return found;
    }

    // --- scenes
    /// Builds the named scene's objects (inside a build) or reports why it cannot.
    using SceneLoader = std::function<bool(World&, const std::string& name, std::string& error)>;
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    /// Queued: the scene replaces the active one at the end of this frame.
    void LoadScene(const std::string& name);
    /// Loads at once (used to start a run).
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    const std::string& ActiveSceneName() const { return activeScene_; }
    /// Why the last queued scene load failed (the old scene stayed); empty after a good one.
    const std::string& SceneLoadError() const { return sceneLoadError_; }
    int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
    void RemoveSceneLoadedListener(int id);

    // --- resources
    /// Finds a sprite under the content's resources/ by path without extension, or
    /// reports why not (empty pointer, reason in `error`).
    using ResourceSpriteLoader = std::function<std::shared_ptr<Sprite>(const std::string& path, std::string& error)>;
    void SetResourceSpriteLoader(ResourceSpriteLoader loader) { resourceSpriteLoader_ = std::move(loader); }
    /// The sprite at `path` ("Cooking/Pizza/DownKnife"), or nullptr with a log
    /// line naming the path when there is none, so a script keeps its old picture.
    std::shared_ptr<Sprite> LoadResourceSprite(const std::string& path);

    // --- app and platform
    void SetFocus(bool focused);
    bool HasFocus() const { return focused_; }
    void OpenURL(const std::string& address);

    // --- systems
    Log& log() { return log_; }
    SequenceScheduler& sequences() { return sequences_; }
    TweenEngine& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Physics2D& physics() { return *physics_; }
    UiSystem& ui() { return *ui_; }
    AudioMixer& audio() { return *audio_; }
    Preferences& prefs() { return *prefs_; }
    Localization& localization() { return *localization_; }
    TapPlacer& tapPlacer() { return *tapPlacer_; }
    Platform& platform() { return *platform_; }
    void SetPlatform(std::unique_ptr<Platform> p);
    /// Draws parts of the world into picture files; null when nothing is drawn (headless).
    PictureTaker* pictureTaker() { return pictureTaker_.get(); }
    void SetPictureTaker(std::unique_ptr<PictureTaker> p);
    Random& random() { return *random_; }
    /// The project settings of the run (empty defaults until the program sets them).
    const Settings& settings() const;
    void SetSettings(std::shared_ptr<const Settings> s) { settings_ = std::move(s); }
    const WorldOptions& options() const { return options_; }
    /// Seconds since 1970 (UTC) now: the device's clock, or the fixed
    /// calendar of WorldOptions moved on by the run's unscaled time.
    int64_t CalendarNow() const;

private:
    friend class GameObject;
    friend class Transform;
    void Reparent(GameObject* object, GameObject* newParent);
    void CollectBehaviours(std::vector<class Behaviour*>& out) const;
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DoSceneLoad(const std::string& name, std::string* error, bool& ok);
    GameObject* Copy(const GameObject* original, GameObject* parent);
    GameObject* CopyNode(const GameObject* original, GameObject* parent, RefRemap& remap,
                         std::vector<Component*>& copies);
    std::unique_ptr<GameObject> Detach(GameObject* object);
    void Awaken(GameObject* object);

    WorldOptions options_;
    GameTime time_;
    Log log_;
    SequenceScheduler sequences_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<TapPlacer> tapPlacer_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<PictureTaker> pictureTaker_;
    std::unique_ptr<Random> random_;
    std::shared_ptr<const Settings> settings_;

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    std::vector<Ref<GameObject>> pendingAwake_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Behaviour*> scratch_;
    int buildDepth_ = 0;

    SceneLoader sceneLoader_;
    ResourceSpriteLoader resourceSpriteLoader_;
    std::string activeScene_;
    std::string pendingScene_;
    std::string sceneLoadError_;
    bool sceneQueued_ = false;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
    int nextSceneListener_ = 1;
    bool focused_ = true;
    World* previousCurrent_ = nullptr;
};

}  // namespace engine
