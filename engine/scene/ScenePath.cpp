/*
 * Turns slash-separated paths into objects and objects back into paths: absolute paths go to
 * World::Find, while relative ones are walked here step by step through parents and children.
 */
#include "engine/scene/ScenePath.h"

#include "engine/core/World.h"

namespace engine {

GameObject* ScenePath::Find(const World& world, const std::string& path, GameObject* from) {
    bool relative = path == "." || path == ".." || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0;
    if (!relative) return path.empty() ? nullptr : world.Find(path);
    GameObject* at = from;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // The last part is empty when the path ends in "/", and then the walk stays put: "./"
        // gives `from` itself.
        if (part == "..") {
            at = at->Parent();
        } else if (part != "." && !(part.empty() && slash == std::string::npos)) {
            GameObject* child = nullptr;
            // The first live match wins; a child queued for destruction is passed over, so a later
            // one of the same name is found.
            for (auto& c : at->Children())
                if (c->Name() == part && !c->IsDestroyQueued()) {
                    child = c.get();
                    break;
                }
            at = child;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

std::string ScenePath::Of(const GameObject* object) {
    std::string path = object->Name();
    for (const GameObject* p = object->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace engine
