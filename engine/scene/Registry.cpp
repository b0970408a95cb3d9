/*
 * Holds the process-wide table of component types and the non-template helpers that field readers
 * share. Static registrars fill the table through Add, and later lookups by name or runtime class
 * return pointers into it, through which field and operation lists are searched. The JSON helpers
 * fill floats and colours and report mismatches as LoadError.
 */
#include "engine/scene/Registry.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include <cxxabi.h>

#include "engine/core/Assert.h"

namespace engine {

// Falls back to the mangled name if demangling fails. Prefixes are erased wherever they occur,
// template arguments included, and the longer "engine::ads::" goes before "engine::", which would
// otherwise leave "ads::" behind.
std::string TypeNameOf(const std::type_info& t) {
    int status = 0;
    char* raw = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : t.name();
    // The demangled buffer is malloc'd and ours to release; name already holds a copy, and free
    // accepts null.
    std::free(raw);
    // The reference reads better without the project's namespaces.
    for (const char* ns : {"engine::ads::", "engine::", "game::", "VantorelStudio::"})
        for (size_t at; (at = name.find(ns)) != std::string::npos;) name.erase(at, std::strlen(ns));
    return name;
}

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

void ThrowWrongType(const char* expected, const Json& j) {
    throw LoadError(std::string("expected ") + expected + ", found " + JsonTypeName(j));
}

// Arrays may be short: with n = 4, [0.5, 1] writes out[0] and out[1] and leaves the rest alone.
// Values are stored as they are checked, so a bad later element throws with earlier ones already
// written.
void ReadFloats(const Json& j, float* out, int n, const char* const* keys, const char* what) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) < 2 || static_cast<int>(j.size()) > n) ThrowWrongType(what, j);
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) ThrowWrongType(what, j);
            out[i] = j[i].get<float>();
        }
        return;
    }
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            int idx = -1;
            for (int i = 0; i < n; ++i)
                if (k == keys[i]) idx = i;
            if (idx < 0) throw LoadError(std::string("unknown key \"") + k + "\" in " + what);
            if (!v.is_number()) ThrowWrongType("a number", v);
            out[idx] = v.get<float>();
        }
        return;
    }
    ThrowWrongType(what, j);
}

void FieldCodec<Color>::Read(const Json& j, Color& c, LoadContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        auto hex = [&](size_t at) -> float {
            auto digit = [&](char ch) -> int {
                if (ch >= '0' && ch <= '9') return ch - '0';
                ch = ToLower(std::string(1, ch))[0];
                if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
                throw LoadError("\"" + s + "\" is not a colour (#rrggbb or #rrggbbaa)");
            };
            return static_cast<float>(digit(s[at]) * 16 + digit(s[at + 1])) / 255.0f;
        };
        // Checked before any indexing, so hex can read its digit pairs within the string.
        if (s.size() != 7 && s.size() != 9) throw LoadError("\"" + s + "\" is not a colour (#rrggbb or #rrggbbaa)");
        if (s[0] != '#') throw LoadError("\"" + s + "\" is not a colour (#rrggbb or #rrggbbaa)");
        c = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    static const char* const k[] = {"r", "g", "b", "a"};
    ReadFloats(j, &c.r, 4, k, "a colour");
}

// Names match exactly, case included. The pointer goes into the vector, so adding a field may
// invalidate it.
const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

// Built on first use, so registrars running during static initialisation find it ready whatever
// the order of source files.
ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry r;
    return r;
}

ComponentType& ComponentRegistry::Add(const std::string& name, const std::type_info& type) {
    // Indexing creates an empty slot for a new name, so a non-null slot means the name is taken.
    auto& slot = types_[name];
    // A second registration would add every field and operation again.
    ENGINE_ASSERT(!slot || *slot->type == type, "two component types registered under one name");
    ENGINE_ASSERT(!slot, "a component type registered twice");
    if (!slot) slot = std::make_unique<ComponentType>();
    slot->name = name;
    slot->type = &type;
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// Compares the component's runtime class, so an unregistered subclass of a registered type yields
// null.
const ComponentType* ComponentRegistry::FindFor(const Component& c) const {
    for (auto& [n, t] : types_)
        if (*t->type == typeid(c)) return t.get();
    return nullptr;
}

// Sorted by name, because the map is.
std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (auto& [n, t] : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
