/*
 * Resolves a JSON list of callbacks into bindings that can be invoked without going back to the
 * JSON. Each entry passes through the same stages: shape and keys, target object, operation, then
 * the argument, whose check depends on the kind the operation stage produced. The scene's objects
 * and components must already exist, since paths and component lookups are resolved here at once.
 * A fault throws a LoadError carrying the entry's zero-based index, so the caller never receives a
 * partial list.
 */
#include "engine/scene/DesignerEventReader.h"

#include <cstdint>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/scene/ScenePath.h"

namespace engine {
namespace {

// The article belongs to each phrase because the result is placed directly after "takes" in the
// wrong-argument message.
std::string KindName(Argument::Kind k) {
    switch (k) {
        case Argument::Kind::None: return "no argument";
        case Argument::Kind::Int: return "an int";
        case Argument::Kind::Float: return "a float";
        case Argument::Kind::Bool: return "a bool";
        case Argument::Kind::String: return "a string";
        case Argument::Kind::Object: return "an object path";
    }
    return "an argument";
}

}  // namespace

std::vector<DesignerEvent::Binding> DesignerEventReader::Read(const Json& list, GameObject* owner, const World& world) {
    std::vector<DesignerEvent::Binding> bindings;
    for (size_t i = 0; i < list.size(); ++i) {
        // Throws on every call, so the code after a failed check may rely on the value just
        // checked, such as dereferencing go or op.
        auto fail = [&](const std::string& what) -> void {
            throw LoadError("callback " + std::to_string(i) + ": " + what);
        };
        const Json& b = list[i];
        if (!b.is_object()) fail("expected {\"target\", \"operation\", \"argument\"}, found " + JsonTypeName(b));
        for (auto& [key, v] : b.items())
            if (key != "target" && key != "operation" && key != "argument")
                fail("unknown key " + Quote(key) + " (known: target, operation, argument)");
        auto target = b.find("target");
        auto operation = b.find("operation");
        if (target == b.end() || !target->is_string()) fail("needs \"target\": an object path");
        if (operation == b.end() || !operation->is_string()) fail("needs \"operation\": \"Component.Operation\"");
        const std::string& targetPath = target->get_ref<const std::string&>();
        const std::string& opText = operation->get_ref<const std::string&>();
        GameObject* go = ScenePath::Find(world, targetPath, owner);
        if (!go) fail("no object at " + Quote(targetPath));
        // The first dot splits the text: "Door.Open" gives "Door" and "Open", while ".Open" and
        // "Door." are refused because one half would be empty.
        size_t dot = opText.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == opText.size())
            fail("operation " + Quote(opText) + " must be \"Component.Operation\"");
        std::string typeName = opText.substr(0, dot), opName = opText.substr(dot + 1);

        // SetActive takes a bool, so this initial value serves the built-in branch; the component
        // branch overwrites it.
        Argument::Kind kind = Argument::Kind::Bool;
        std::function<void(Object*, const Argument&)> call;
        ObjectId id;
        if (typeName == "GameObject") {
            if (opName != "SetActive") fail("GameObject has one operation, SetActive(bool); not " + Quote(opName));
            id = go->Id();
            call = [](Object* target, const Argument& a) { static_cast<GameObject*>(target)->SetActive(a.b); };
        } else {
            const ComponentType* type = ComponentRegistry::Get().Find(typeName);
            if (!type) fail("unknown component type " + Quote(typeName) + " in " + Quote(opText));
            Component* component = nullptr;
            // The class must match exactly: an instance of a derived class does not count. Among
            // several matches, the first one not queued for destruction is bound.
            for (auto& c : go->Components())
                if (typeid(*c) == *type->type && !c->IsDestroyQueued()) {
                    component = c.get();
                    break;
                }
            if (!component) fail("the object at " + Quote(targetPath) + " has no " + typeName);
            const OperationInfo* op = type->FindOperation(opName);
            if (!op) {
                std::string known;
                for (auto& o : type->operations) known += (known.empty() ? "" : ", ") + o.name;
                fail(typeName + " has no operation " + Quote(opName) +
                     (known.empty() ? std::string(" (it has none)") : " (operations: " + known + ")"));
            }
            kind = op->argument;
            id = component->Id();
            // Captures a copy of the callable rather than the registry entry. The downcast relies
            // on id having been taken from a component.
            call = [fn = op->call](Object* target, const Argument& a) { fn(*static_cast<Component*>(target), a); };
        }

        Argument arg;
        arg.kind = kind;
        auto a = b.find("argument");
        // An explicit null counts as missing: accepted when the operation takes no argument,
        // refused otherwise.
        bool given = a != b.end() && !a->is_null();
        std::string argText;
        auto wrongKind = [&]() {
            fail(opText + " takes " + KindName(kind) + ", the argument is " + (given ? JsonTypeName(*a) : "missing"));
        };
        if (kind == Argument::Kind::None) {
            if (given) wrongKind();
        } else if (!given) {
            wrongKind();
        } else if (kind == Argument::Kind::Int) {
            if (!a->is_number_integer()) wrongKind();
            // Read as 64 bits first, so 3000000000 is refused by the range check instead of being
            // narrowed to a wrong int.
            auto v = a->get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) fail("the argument " + a->dump() + " does not fit an int");
            arg.i = static_cast<int>(v);
        } else if (kind == Argument::Kind::Float) {
            // Whole numbers pass too, so 3 is stored as 3.0f.
            if (!a->is_number()) wrongKind();
            arg.f = a->get<float>();
        } else if (kind == Argument::Kind::Bool) {
            if (!a->is_boolean()) wrongKind();
            arg.b = a->get<bool>();
        } else if (kind == Argument::Kind::String) {
            if (!a->is_string()) wrongKind();
            arg.s = a->get<std::string>();
        } else if (kind == Argument::Kind::Object) {
            if (!a->is_string()) wrongKind();
            GameObject* obj = ScenePath::Find(world, a->get<std::string>(), owner);
            if (!obj) fail("no object at " + Quote(a->get<std::string>()) + " for the argument");
            arg.object = obj;
        }
        // Dumped as JSON, so a string keeps its quotes in the description, and a missing argument
        // leaves empty parentheses.
        if (given) argText = a->dump();
        std::string description = ScenePath::Of(go) + " " + opText + "(" + argText + ")";
        bindings.push_back({id, std::move(description), std::move(arg), std::move(call)});
    }
    return bindings;
}

}  // namespace engine
