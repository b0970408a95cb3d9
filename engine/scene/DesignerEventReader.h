#pragma once

#include <vector>

#include "engine/scene/DesignerEvent.h"
#include "engine/scene/Registry.h"

namespace engine {

class GameObject;
class World;

/// Turns a designer event's content, a list of
///   {"target": PATH, "operation": "Component.Operation", "argument": CONSTANT}
/// into bindings: the target object is found by path (relative to `owner`
/// for "./" forms), the component by its registered type name, the operation
/// by name, and the constant is checked against the operation's argument
/// kind. "GameObject.SetActive" (a bool) is built in.
class DesignerEventReader {
public:
    /// Throws LoadError "callback N: ..." for the first callback at fault.
    static std::vector<DesignerEvent::Binding> Read(const Json& list, GameObject* owner, const World& world);
};

}  // namespace engine
