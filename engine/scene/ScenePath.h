#pragma once

#include <string>

namespace engine {

class GameObject;
class World;

/// Object paths as content writes them.
class ScenePath {
public:
    /// The object at an absolute path ("Panels/Dough": from a scene root,
    /// then from the persistent roots) or one relative to `from` ("." itself,
    /// "./Child", ".." its parent, "../Sibling"); nullptr when none.
    static GameObject* Find(const World& world, const std::string& path, GameObject* from);
    /// "Panels/Dough/Bowl" for an object.
    static std::string Of(const GameObject* object);
};

}  // namespace engine
