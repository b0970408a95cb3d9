// The World declared in core/World.h, made here, at the top of the engine:
// the one file that sees every system, to make them and to run the frame.
#include "engine/core/World.h"

#include <algorithm>
#include <ctime>

#include "engine/anim/TweenEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/PictureTaker.h"
#include "engine/scene/RefRemap.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Settings.h"
#include "engine/services/Localization.h"
#include "engine/services/Platform.h"
#include "engine/services/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/TapPlacer.h"

namespace engine {
namespace {
// Owns the object trees and engine systems, and advances them one frame per Step: time and input,
// then behaviours, sequences and tweens, then queued destroys, then a queued scene load. Objects
// live in scene roots or persistent roots, and a scene load replaces only the scene roots.
// Creation inside a build is held in pendingAwake_ until the outermost build ends, so hooks meet
// finished trees. Destroy only queues; ProcessDestroys and DestroyNow run the hooks and free
// memory. The pointer here is the world Current returns; each World saves the previous one and
// puts it back when it goes.
World* g_current = nullptr;

// Takes ownership out of the list and closes the gap, keeping the order of the rest. Returns null
// and leaves the list alone when the object is not in it.
std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& list, const GameObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}
}  // namespace

// Several systems are handed *this while the world is still being built. prefs_, localization_ and
// tapPlacer_ are made in the body, so they do not exist yet when the constructors in the
// initializer list run.
World::World(WorldOptions options)
    : options_(std::move(options)),
      log_(time_),
      sequences_(time_),
      tweens_(std::make_unique<TweenEngine>(*this)),
      input_(std::make_unique<Input>()),
      physics_(std::make_unique<Physics2D>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<AudioMixer>(*this)),
      platform_(std::make_unique<Platform>()),
      random_(std::make_unique<Random>(options_.seed)) {
    std::filesystem::path prefsFile;
    if (!options_.dataDir.empty()) prefsFile = options_.dataDir / "preferences.json";
    prefs_ = std::make_unique<Preferences>(prefsFile, log_);
    localization_ = std::make_unique<Localization>();
    tapPlacer_ = std::make_unique<TapPlacer>(*this);
    // Worlds can nest: with A current, making B stores A here, and destroying B makes A current
    // again.
    previousCurrent_ = g_current;
    g_current = this;
}

World::~World() {
    // Scene objects first, then the persistent ones; every hook runs as in a
    // normal destroy so components can leave their systems cleanly.
    sequences_.StopAll();
    tapPlacer_.reset();
    while (!sceneRoots_.empty()) DestroyNow(sceneRoots_.back().get());
    while (!persistentRoots_.empty()) DestroyNow(persistentRoots_.back().get());
    // Hooks run by the teardown above may have started new sequences, so they are stopped a second
    // time.
    sequences_.StopAll();
    if (g_current == this) g_current = previousCurrent_;
}

World& World::Current() {
    ENGINE_ASSERT(g_current, "no world is current: make a World before using the engine");
    return *g_current;
}
bool World::HasCurrent() { return g_current != nullptr; }

// With a calendarStart of 1000 and 2.9 unscaled seconds elapsed the result is 1002, as the
// fraction is cut off. A start of 0 means the system clock is used instead.
int64_t World::CalendarNow() const {
    if (options_.calendarStart != 0) return options_.calendarStart + static_cast<int64_t>(time_.unscaledTime);
    return static_cast<int64_t>(std::time(nullptr));
}

const Settings& World::settings() const {
    // One shared default object, so callers get a valid reference even before settings_ is set.
    static const Settings none;
    return settings_ ? *settings_ : none;
}

void World::SetPlatform(std::unique_ptr<Platform> p) {
    // A null argument keeps the present platform, so platform_ is never null and OpenURL can use
    // it unchecked.
    if (p) platform_ = std::move(p);
}

// Unlike SetPlatform, null is accepted here and removes the current picture taker.
void World::SetPictureTaker(std::unique_ptr<PictureTaker> p) { pictureTaker_ = std::move(p); }

// ---------------------------------------------------------------- frame

void World::CollectBehaviours(std::vector<Behaviour*>& out) const {
    out.clear();
    auto visit = [&](auto&& self, GameObject* go) -> void {
        // An inactive object hides its whole subtree, so its children are not visited. The order
        // is parent before children, and scene roots before persistent ones.
        if (!go->inHierarchyActive_) return;
        for (auto& c : go->components_)
            if (c->IsBehaviour())
                if (auto* b = static_cast<Behaviour*>(c.get()); b->live_) out.push_back(b);
        for (auto& child : go->children_) self(self, child.get());
    };
    for (auto& r : sceneRoots_) visit(visit, r.get());
    for (auto& r : persistentRoots_) visit(visit, r.get());
}

void World::Step(double realDelta) {
    time_.Advance(realDelta);
    input_->BeginFrame();
    tapPlacer_->Step();
    ui_->DispatchPointer();
    physics_->DispatchPointer();
    physics_->UpdateContacts();

    // The list is fixed for the frame: a behaviour that first becomes live during the passes below
    // is not in it and gets its Start in a later Step.
    CollectBehaviours(scratch_);
    // A behaviour disabled or destroyed earlier in this frame is skipped; the
    // pointers stay valid because nothing is freed before step 9.
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Behaviour* b = scratch_[i];
        if (b->live_ && !b->started_) {
            // Set before the call, so Start runs once even if the hook leads back here.
            b->started_ = true;
            b->Start();
        }
    }
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Behaviour* b = scratch_[i];
        // The started_ test matters for a behaviour that was not live at its turn in the Start
        // pass but was enabled again since: it waits for the next Step, so Update never comes
        // before Start.
        if (b->live_ && b->started_) b->Update();
    }
    sequences_.ResumeDue();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    sequences_.ResumeEndOfFrame();
    // Runs after all behaviour, sequence and tween work, because scratch_ holds raw pointers that
    // freeing would break. It also comes before the scene load, so queued objects of the old scene
    // are already gone.
    ProcessDestroys();
    if (sceneQueued_) {
        // Cleared before loading, so a LoadScene call made by a hook during the load stays queued
        // for the next Step.
        sceneQueued_ = false;
        bool ok = false;
        std::string error;
        DoSceneLoad(pendingScene_, &error, ok);
        sceneLoadError_ = ok ? std::string{} : error;
        if (!ok) log_.Write("Scene \"" + pendingScene_ + "\" could not be loaded: " + error, Log::Level::Error);
    }
    audio_->Update(time_.unscaledDeltaTime);
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    if (parent) {
        go->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(owned));
    } else {
        sceneRoots_.push_back(std::move(owned));
    }
    if (buildDepth_ > 0) {
        // Only the top of a new tree is queued. A child of an object not yet awake is reached when
        // Awaken walks down from its ancestor, while a child added under an awake parent needs its
        // own entry.
        if (!go->parent_ || go->parent_->awake_) pendingAwake_.push_back(go);
    } else {
        Awaken(go);
    }
    return go;
}

void World::Awaken(GameObject* object) {
    // Attach everything in the tree first, then announce activity, so an Awake
    // can already find its siblings' components.
    auto attach = [](auto&& self, GameObject* go) -> void {
        go->awake_ = true;
        // Indexes and a size read anew each round let OnAttach add components or children without
        // breaking the walk. The attached_ flag keeps a component from being attached twice.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->attached_) {
                c->attached_ = true;
                c->OnAttach();
            }
        }
        for (size_t i = 0; i < go->children_.size(); ++i) self(self, go->children_[i].get());
    };
    attach(attach, object);
    // A root counts as having an active parent, so its state depends on itself alone.
    bool parentActive = !object->parent_ || object->parent_->ActiveInHierarchy();
    object->PropagateActive(parentActive);
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    // Builds nest: at depth 2 the first EndBuild only lowers the count, and the second wakes the
    // objects. A call without a matching BeginBuild does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Moved out first, since Awake hooks may run builds of their own that fill pendingAwake_
    // again.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : pending)
        if (GameObject* go = ref.Get(); go && !go->awake_) Awaken(go);
}

GameObject* World::Copy(const GameObject* original, GameObject* parent) {
    RefRemap remap;
    std::vector<Component*> copies;
    // The whole tree is copied before any reference is remapped, as a field on the first node may
    // point to a child that is copied last.
    GameObject* go = CopyNode(original, parent, remap, copies);
    // Component copies still point where the template's did; references into
    // the template now go to the copy's own objects. Classes not registered
    // have no known reference fields and keep what their copy constructor made.
    for (Component* c : copies)
        if (const ComponentType* type = ComponentRegistry::Get().FindFor(*c))
            for (auto& field : type->fields)
                if (field.remap) field.remap(*c, remap);
    return go;
}

// Must run inside a build, as Instantiate arranges. Otherwise CreateObject would wake each node
// before its active flag, transform and components are in place. Every object, transform and
// component records its old and new id in remap for the pass in Copy.
GameObject* World::CopyNode(const GameObject* original, GameObject* parent, RefRemap& remap,
                            std::vector<Component*>& copies) {
    GameObject* go = CreateObject(original->Name(), parent ? parent->transform() : nullptr);
    remap.Add(original->Id(), go->Id());
    // Written directly, with no hooks; Awaken passes the active state down the tree later.
    go->activeSelf_ = original->activeSelf_;
    const Transform* from = original->transform();
    go->transform()->SetLocalPosition(from->LocalPosition());
    go->transform()->SetLocalRotation(from->LocalRotation());
    go->transform()->SetLocalScale(from->LocalScale());
    remap.Add(from->Id(), go->transform()->Id());
    copies.push_back(go->transform());
    for (auto& c : original->components_)
        if (!c->destroyQueued_) {
            Component* copy = go->Attach(c->Clone());
            remap.Add(c->Id(), copy->Id());
            copies.push_back(copy);
        }
    for (auto& child : original->children_)
        if (!child->destroyQueued_) CopyNode(child.get(), go, remap, copies);
    return go;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    BeginBuild();
    GameObject* go = Copy(original, parent ? parent->gameObject() : nullptr);
    EndBuild();
    return go;
}

GameObject* World::Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
    if (!original) return nullptr;
    BeginBuild();
    GameObject* go = Copy(original, parent ? parent->gameObject() : nullptr);
    // Placed before EndBuild, so Awake hooks already see the final position and rotation.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    EndBuild();
    return go;
}

// Only marks and queues the object, and a second call is ignored. Its hooks run and its memory
// goes in ProcessDestroys.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyObjects_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    if (component == component->gameObject()->transform()) return;  // a transform goes with its object only
    component->destroyQueued_ = true;
    // It stops taking part at once; the memory goes at the end of the frame.
    if (component->IsBehaviour()) static_cast<Behaviour*>(component)->Refresh();
    destroyComponents_.push_back(component);
}

// Hands the object to the caller, who must store it or let it be freed. Null means that no list
// held it.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
    if (object->parent_) {
        auto owned = TakeFrom(object->parent_->children_, object);
        object->parent_ = nullptr;
        return owned;
    }
    if (auto owned = TakeFrom(sceneRoots_, object)) return owned;
    return TakeFrom(persistentRoots_, object);
}

void World::Reparent(GameObject* object, GameObject* newParent) {
    // Must be read before Detach, which takes the object out of its tree or root list. With no new
    // parent, the object becomes a root of the same kind it belonged to before.
    bool persistent = object->IsPersistent();
    auto owned = Detach(object);
    if (!owned) return;
    if (newParent) {
        object->parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else if (persistent) {
        persistentRoots_.push_back(std::move(owned));
    } else {
        sceneRoots_.push_back(std::move(owned));
    }
}

void World::DestroyNow(GameObject* object) {
    // Hooks first (disable, then destroy), deepest children first as they are
    // torn down with their parent.
    auto teardown = [](auto&& self, GameObject* go) -> void {
        go->destroyQueued_ = true;
        for (size_t i = go->children_.size(); i-- > 0;) self(self, go->children_[i].get());
        if (go->inHierarchyActive_) {
            go->inHierarchyActive_ = false;
            for (auto& c : go->components_) c->OnActiveChanged(false);
        }
        for (size_t i = go->components_.size(); i-- > 0;) {
            Component* c = go->components_[i].get();
            // Components never attached get no OnDetach, so an object that was never awake is torn
            // down without it.
            if (c->attached_) {
                c->attached_ = false;
                c->OnDetach();
            }
        }
    };
    teardown(teardown, object);
    // Unlinked only after the hooks, which can therefore still reach the parent and the rest of
    // the tree.
    auto owned = Detach(object);
    owned.reset();
}

void World::ProcessDestroys() {
    // Destroy hooks may queue more destroys; keep going until none are left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Taken out of the member list, so hooks can queue more while this batch runs; the outer
        // loop picks those up.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            // An entry may already be gone. If a parent and its child are both queued, destroying
            // the parent frees the child, and the child's reference then gives null.
            if (!c) continue;
            GameObject* go = c->gameObject();
            if (c->attached_) {
                c->attached_ = false;
                c->OnDetach();
            }
            auto& list = go->components_;
            // Searched after OnDetach, because the hook may have changed the list.
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (GameObject* go = ref.Get()) DestroyNow(go);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    // The whole tree moves, not just the given object. If the root is already persistent, nothing
    // is taken and nothing changes.
    if (auto owned = TakeFrom(sceneRoots_, root)) persistentRoots_.push_back(std::move(owned));
}

void World::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    auto visit = [&](auto&& self, GameObject* go) -> void {
        // With includeInactive false, an inactive object also cuts off everything below it.
        if (!includeInactive && !go->ActiveInHierarchy()) return;
        fn(go);
        for (size_t i = 0; i < go->children_.size(); ++i) self(self, go->children_[i].get());
    };
    for (size_t i = 0; i < sceneRoots_.size(); ++i) visit(visit, sceneRoots_[i].get());
    for (size_t i = 0; i < persistentRoots_.size(); ++i) visit(visit, persistentRoots_[i].get());
}

// For "A/B/C" the root must be named "A" and "B/C" is looked up below it. If that fails, the next
// root of the same name is tried. Inactive roots count too, and scene roots come before persistent
// ones.
GameObject* World::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    auto search = [&](const std::vector<std::unique_ptr<GameObject>>& roots) -> GameObject* {
        for (auto& r : roots) {
            if (r->Name() != rootName || r->destroyQueued_) continue;
            if (slash == std::string::npos) return r.get();
            if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    };
    if (GameObject* g = search(sceneRoots_)) return g;
    return search(persistentRoots_);
}

// Compares the whole name, so a slash has no special meaning. The first active match wins, and the
// first inactive one is returned only when no active one exists.
GameObject* World::FindAnywhere(const std::string& name) const {
    GameObject* active = nullptr;
    GameObject* inactive = nullptr;
    ForEachObject([&](GameObject* go) {
        if (go->Name() != name || go->destroyQueued_) return;
        if (go->ActiveInHierarchy()) {
            if (!active) active = go;
        } else if (!inactive) {
            inactive = go;
        }
    });
    return active ? active : inactive;
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(const std::string& name) {
    pendingScene_ = name;
    sceneQueued_ = true;
}

bool World::LoadSceneNow(const std::string& name, std::string* error) {
    bool ok = false;
    std::string err;
    DoSceneLoad(name, &err, ok);
    if (error) *error = err;
    return ok;
}

std::shared_ptr<Sprite> World::LoadResourceSprite(const std::string& path) {
    // This text stands when no loader is set; otherwise the loader can replace it with its own
    // reason.
    std::string error = "no resource loader is set";
    std::shared_ptr<Sprite> sprite;
    if (resourceSpriteLoader_) sprite = resourceSpriteLoader_(path, error);
    if (!sprite) log_.Write("Sprite resource \"" + path + "\" not loaded: " + error, Log::Level::Warning);
    return sprite;
}

void World::DoSceneLoad(const std::string& name, std::string* error, bool& ok) {
    ok = false;
    if (!sceneLoader_) {
        *error = "no scene loader is set";
        return;
    }
    // Build the new scene beside the old one, with its hooks held back, so a
    // scene that fails to load leaves the running one untouched.
    auto old = std::move(sceneRoots_);
    sceneRoots_.clear();
    BeginBuild();
    bool built = sceneLoader_(*this, name, *error);
    if (!built) {
        pendingAwake_.clear();
        // Lowered by hand rather than through EndBuild, which would wake what is queued.
        --buildDepth_;
        sceneRoots_.clear();  // never awake: no hooks to run
        sceneRoots_ = std::move(old);
        return;
    }
    // Set aside during the teardown, so hooks of the old scene cannot find the new roots. A root
    // that such a hook creates lands in sceneRoots_, and the loop below destroys it too.
    auto fresh = std::move(sceneRoots_);
    sceneRoots_ = std::move(old);
    // World-owned sequences and those of persistent objects carry on; only
    // the old scene's objects (and what they own) go.
    while (!sceneRoots_.empty()) DestroyNow(sceneRoots_.back().get());
    sceneRoots_ = std::move(fresh);
    activeScene_ = name;
    // Ends the build before waking, so objects created by Awake hooks wake at once. The new roots
    // and activeScene_ are already in place for those hooks.
    --buildDepth_;
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : pending)
        if (GameObject* go = ref.Get(); go && !go->awake_) Awaken(go);
    ok = true;
    log_.Notice("scene", name);
    // A copy, so a listener may add or remove listeners while it runs. Such changes take effect
    // from the next load.
    auto listeners = sceneListeners_;
    for (auto& [id, fn] : listeners) fn(name);
}

int World::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
    int id = nextSceneListener_++;
    sceneListeners_.emplace_back(id, std::move(fn));
    return id;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneListeners_, [id](auto& p) { return p.first == id; });
}

// ---------------------------------------------------------------- app

void World::SetFocus(bool focused) {
    // A repeated report of the same state sends nothing. On losing focus, every live behaviour
    // first gets OnApplicationPause(true), then OnApplicationFocus(false) in a second pass.
    if (focused == focused_) return;
    focused_ = focused;
    log_.Notice("focus", focused ? "gained" : "lost");
    CollectBehaviours(scratch_);
    // Copied because a hook that leads to another CollectBehaviours call would refill scratch_
    // during the loop.
    auto list = scratch_;
    for (Behaviour* b : list)
        if (b->live_) b->OnApplicationPause(!focused);
    for (Behaviour* b : list)
        if (b->live_) b->OnApplicationFocus(focused);
}

void World::OpenURL(const std::string& address) {
    log_.Notice("open", address);
    if (!platform_->OpenAddress(address)) log_.Write("Refused to open address: " + address);
}

}  // namespace engine
