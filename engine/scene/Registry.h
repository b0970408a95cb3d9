#pragma once

#include "engine/core/EnumNames.h"
// What content may set and call on each component class. Each class
// registers itself in its own source file:
//
//   ENGINE_REGISTER_COMPONENT(SpriteRenderer) {
//       t.Field("sprite", &SpriteRenderer::sprite);
//       t.Field("color", &SpriteRenderer::color);
//       t.Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX);
//       t.Operation("Play", &SpriteRenderer::Play);
//   }
//
// Field values come from scene JSON through FieldCodec<V>; references and
// designer events are resolved by the loader after every object exists.
// Fields that hold references (Ref<T>, designer events, records and vectors
// of them) also record how a copy of a template object repoints them at its
// own objects (FieldRemap<V>).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/RefRemap.h"

namespace engine {

using Json = nlohmann::json;

class Sprite;
class AudioClip;

/// A loading problem; the loader adds the file, object path and component.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What the scene loader offers to field readers.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Calls `assign` with the object at `path` once every object exists;
    /// a path that names nothing is an error.
    virtual void DeferObject(const std::string& path, std::function<void(GameObject*)> assign) = 0;
    /// Binds the callbacks of `value` (a list of {target, operation, argument}) into `event`.
    virtual void DeferEvent(const Json& value, DesignerEvent& event) = 0;
    virtual std::shared_ptr<Sprite> LoadSprite(const std::string& path) = 0;
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;
};

// ------------------------------------------------------------------ enums

/// Member names of an enum, in value order, for content to use:
///   template <> struct EnumNames<LoopType> {
///       static constexpr std::array names{"Restart", "Yoyo", "Incremental"};
///   };

// ------------------------------------------------------------------ codecs

template <class V, class = void>
struct FieldCodec;

std::string JsonTypeName(const Json& j);
[[noreturn]] void ThrowWrongType(const char* expected, const Json& j);

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& out, LoadContext&) {
        if (!j.is_boolean()) ThrowWrongType("a boolean", j);
        out = j.get<bool>();
    }
};
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(const Json& j, V& out, LoadContext&) {
        if (!j.is_number_integer()) ThrowWrongType("an integer", j);
        out = j.get<V>();
    }
};
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(const Json& j, V& out, LoadContext&) {
        if (!j.is_number()) ThrowWrongType("a number", j);
        out = j.get<V>();
    }
};
template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& out, LoadContext&) {
        if (!j.is_string()) ThrowWrongType("a string", j);
        out = j.get<std::string>();
    }
};

/// Reads [x, y, ...] or {"x":..,"y":..} into `n` floats; missing object keys keep their value.
void ReadFloats(const Json& j, float* out, int n, const char* const* keys, const char* what);

template <>
struct FieldCodec<Vec2> {
    static void Read(const Json& j, Vec2& v, LoadContext&) {
        static const char* const k[] = {"x", "y"};
        ReadFloats(j, &v.x, 2, k, "a 2D vector");
    }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const Json& j, Vec3& v, LoadContext&) {
        static const char* const k[] = {"x", "y", "z"};
        ReadFloats(j, &v.x, 3, k, "a 3D vector");
    }
};
template <>
struct FieldCodec<Color> {
    /// [r, g, b(, a)] in 0..1, {"r":..}, or "#rrggbb" / "#rrggbbaa".
    static void Read(const Json& j, Color& c, LoadContext&);
};
template <>
struct FieldCodec<Rect> {
    static void Read(const Json& j, Rect& r, LoadContext&) {
        static const char* const k[] = {"x", "y", "w", "h"};
        ReadFloats(j, &r.x, 4, k, "a rectangle");
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& out, LoadContext&) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer()) {
            int v = j.get<int>();
            if (v < 0 || v >= static_cast<int>(names.size()))
                throw LoadError("value " + std::to_string(v) + " is not a member of the enumeration");
            out = static_cast<E>(v);
            return;
        }
        if (!j.is_string()) ThrowWrongType("an enumeration member name or number", j);
        std::string s = j.get<std::string>();
        if (auto named = EnumFromName<E>(s)) {
            out = *named;
            return;
        }
        std::string all;
        for (auto* n : names) all += (all.empty() ? "" : ", ") + std::string(n);
        throw LoadError("\"" + s + "\" is not one of " + all);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string()) ThrowWrongType("an object path", j);
        std::string path = j.get<std::string>();
        ctx.DeferObject(path, [&out, path](GameObject* go) {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = go;
            } else {
                T* c = go->GetComponent<T>();
                if (!c) throw LoadError("the object at \"" + path + "\" has no " + ComponentTypeName<T>());
                out = c;
            }
        });
    }
    template <class U>
    static std::string ComponentTypeName();
};

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static void Read(const Json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) ThrowWrongType("a sprite path", j);
        out = ctx.LoadSprite(j.get<std::string>());
    }
};
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(const Json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) ThrowWrongType("an audio clip path", j);
        out = ctx.LoadClip(j.get<std::string>());
    }
};
template <>
struct FieldCodec<DesignerEvent> {
    static void Read(const Json& j, DesignerEvent& out, LoadContext& ctx) {
        if (!j.is_array()) ThrowWrongType("a list of {target, operation, argument}", j);
        ctx.DeferEvent(j, out);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const Json& j, std::vector<V>& out, LoadContext& ctx) {
        if (!j.is_array()) ThrowWrongType("an array", j);
        // Sized first: deferred references keep the address of their element.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<V>::Read(j[i], out[i], ctx);
            } catch (const LoadError& e) {
                throw LoadError("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
};

// ------------------------------------------------------------------ records

/// Plain nested records (a struct of fields inside a component) describe
/// their fields once:
///   struct Step { float time; Vec3 to; static void Describe(RecordType<Step>& r) {
///       r.Field("time", &Step::time); r.Field("to", &Step::to); } };
template <class S>
class RecordType {
public:
    template <class V>
    RecordType& Field(const char* name, V S::*member);
    void Read(const Json& j, S& s, LoadContext& ctx) const {
        if (!j.is_object()) ThrowWrongType("an object", j);
        for (auto& [key, value] : j.items()) {
            auto it = fields_.find(key);
            if (it == fields_.end()) throw LoadError("unknown field \"" + key + "\"");
            try {
                it->second(s, value, ctx);
            } catch (const LoadError& e) {
                throw LoadError("field \"" + key + "\": " + e.what());
            }
        }
    }

    /// Repoints the record's reference fields; false when it has none.
    bool HasRemaps() const { return !remaps_.empty(); }
    void Remap(S& s, const RefRemap& remap) const {
        for (auto& fn : remaps_) fn(s, remap);
    }

private:
    std::map<std::string, std::function<void(S&, const Json&, LoadContext&)>> fields_;
    std::vector<std::function<void(S&, const RefRemap&)>> remaps_;
};

template <class S>
struct FieldCodec<S, std::void_t<decltype(&S::Describe)>> {
    static const RecordType<S>& Type() {
        static const RecordType<S> type = [] {
            RecordType<S> r;
            S::Describe(r);
            return r;
        }();
        return type;
    }
    static void Read(const Json& j, S& s, LoadContext& ctx) { Type().Read(j, s, ctx); }
};

// ------------------------------------------------------------------ kinds

/// What a field holds, in the words of the component reference
/// (docs/components.md): "number", "list of reference to GameObject", ...
std::string TypeNameOf(const std::type_info& t);

template <class V, class = void>
struct FieldKind {
    static std::string Name() {
        if constexpr (requires { &V::Describe; }) return "record " + TypeNameOf(typeid(V));
        else return TypeNameOf(typeid(V));
    }
};
template <>
struct FieldKind<bool> {
    static std::string Name() { return "boolean"; }
};
template <class V>
struct FieldKind<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static std::string Name() { return "integer"; }
};
template <class V>
struct FieldKind<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static std::string Name() { return "number"; }
};
template <>
struct FieldKind<std::string> {
    static std::string Name() { return "string"; }
};
template <>
struct FieldKind<Vec2> {
    static std::string Name() { return "vector 2"; }
};
template <>
struct FieldKind<Vec3> {
    static std::string Name() { return "vector 3"; }
};
template <>
struct FieldKind<Color> {
    static std::string Name() { return "colour"; }
};
template <>
struct FieldKind<Rect> {
    static std::string Name() { return "rectangle"; }
};
template <class E>
struct FieldKind<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() {
        std::string all;
        for (auto* n : EnumNames<E>::names) all += (all.empty() ? "" : ", ") + std::string(n);
        return "one of " + all;
    }
};
template <class T>
struct FieldKind<Ref<T>> {
    static std::string Name() { return "reference to " + TypeNameOf(typeid(T)); }
};
template <>
struct FieldKind<std::shared_ptr<Sprite>> {
    static std::string Name() { return "sprite"; }
};
template <>
struct FieldKind<std::shared_ptr<AudioClip>> {
    static std::string Name() { return "audio clip"; }
};
template <>
struct FieldKind<DesignerEvent> {
    static std::string Name() { return "designer event"; }
};
template <class V>
struct FieldKind<std::vector<V>> {
    static std::string Name() { return "list of " + FieldKind<V>::Name(); }
};

// ------------------------------------------------------------------ remaps

/// How a copy repoints a field of type V at its own objects. Needed() is
/// false for values that hold no references (nothing is recorded for them).
template <class V, class = void>
struct FieldRemap {
    static bool Needed() { return false; }
    static void Apply(V&, const RefRemap&) {}
};
template <class T>
struct FieldRemap<Ref<T>> {
    static bool Needed() { return true; }
    static void Apply(Ref<T>& r, const RefRemap& remap) { remap.Apply(r); }
};
template <>
struct FieldRemap<DesignerEvent> {
    static bool Needed() { return true; }
    static void Apply(DesignerEvent& e, const RefRemap& remap) { e.Remap(remap); }
};
template <class V>
struct FieldRemap<std::vector<V>> {
    static bool Needed() { return FieldRemap<V>::Needed(); }
    static void Apply(std::vector<V>& v, const RefRemap& remap) {
        for (auto& x : v) FieldRemap<V>::Apply(x, remap);
    }
};
template <class S>
struct FieldRemap<S, std::void_t<decltype(&S::Describe)>> {
    static bool Needed() { return FieldCodec<S>::Type().HasRemaps(); }
    static void Apply(S& s, const RefRemap& remap) { FieldCodec<S>::Type().Remap(s, remap); }
};

template <class S>
template <class V>
RecordType<S>& RecordType<S>::Field(const char* name, V S::*member) {
    fields_[name] = [member](S& s, const Json& j, LoadContext& ctx) { FieldCodec<V>::Read(j, s.*member, ctx); };
    if (FieldRemap<V>::Needed())
        remaps_.push_back([member](S& s, const RefRemap& remap) { FieldRemap<V>::Apply(s.*member, remap); });
    return *this;
}

// ------------------------------------------------------------------ component types

/// Field kinds the loader fills only after the whole scene is built.
template <class V>
struct IsDeferredField : std::false_type {};
template <class T>
struct IsDeferredField<Ref<T>> : std::true_type {};
template <>
struct IsDeferredField<DesignerEvent> : std::true_type {};
template <class V>
struct IsDeferredField<std::vector<V>> : IsDeferredField<V> {};

struct FieldInfo {
    std::string name;
    /// What the field holds, for the component reference.
    std::string kind;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    /// Set for fields that hold references: repoints a copy's field at the copy's objects.
    std::function<void(Component&, const RefRemap&)> remap;
};

struct OperationInfo {
    std::string name;
    Argument::Kind argument = Argument::Kind::None;
    std::function<void(Component&, const Argument&)> call;
};

template <class A>
constexpr Argument::Kind ArgumentKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return Argument::Kind::Bool;
    else if constexpr (std::is_integral_v<D>) return Argument::Kind::Int;
    else if constexpr (std::is_floating_point_v<D>) return Argument::Kind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return Argument::Kind::String;
    else if constexpr (std::is_same_v<D, GameObject*>) return Argument::Kind::Object;
    else
        static_assert(sizeof(D) == 0, "bindable operations take no argument or one int, float, bool, string or object");
}

template <class A>
decltype(auto) ArgumentValue(const Argument& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return a.b;
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(a.i);
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(a.f);
    else if constexpr (std::is_same_v<D, std::string>) return (a.s);
    else return a.object.Get();
}

class ComponentType {
public:
    std::string name;
    const std::type_info* type = nullptr;
    std::function<Component*(GameObject&)> add;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

/// Typed front of a ComponentType, handed to a class's registration.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    template <class V, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(const char* name, V C::*member) {
        FieldInfo f{name,
                    FieldKind<V>::Name(),
                    [member](Component& c, const Json& j, LoadContext& ctx) {
                        FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
                    },
                    {}};
        if (FieldRemap<V>::Needed())
            f.remap = [member](Component& c, const RefRemap& remap) {
                FieldRemap<V>::Apply(static_cast<T&>(c).*member, remap);
            };
        t_.fields.push_back(std::move(f));
        return *this;
    }
    /// A value content sets through the class's setter.
    template <class V, class C, class G>
    TypeBuilder& Property(const char* name, G /*getter, documents the pair*/, void (C::*setter)(V)) {
        // The loader fills references and events after every object exists,
        // into the value it was given; for a property that is a temporary.
        static_assert(!IsDeferredField<std::decay_t<V>>::value,
                      "references and designer events must be plain fields, not properties");
        t_.fields.push_back({name,
                             FieldKind<std::decay_t<V>>::Name(),
                             [setter](Component& c, const Json& j, LoadContext& ctx) {
                                 std::decay_t<V> v{};
                                 FieldCodec<std::decay_t<V>>::Read(j, v, ctx);
                                 (static_cast<T&>(c).*setter)(v);
                             },
                             {}});
        return *this;
    }
    template <class C>
    TypeBuilder& Operation(const char* name, void (C::*fn)()) {
        t_.operations.push_back(
            {name, Argument::Kind::None, [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Operation(const char* name, void (C::*fn)(A)) {
        t_.operations.push_back({name, ArgumentKindOf<A>(), [fn](Component& c, const Argument& a) {
                                     (static_cast<T&>(c).*fn)(ArgumentValue<A>(a));
                                 }});
        return *this;
    }

private:
    ComponentType& t_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();
    ComponentType& Add(const std::string& name, const std::type_info& type);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindFor(const Component& c) const;
    std::vector<const ComponentType*> All() const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        ComponentType& type = ComponentRegistry::Get().Add(name, typeid(T));
        type.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        TypeBuilder<T> b(type);
        describe(b);
    }
};

template <class T>
template <class U>
std::string FieldCodec<Ref<T>>::ComponentTypeName() {
    for (auto* t : ComponentRegistry::Get().All())
        if (*t->type == typeid(U)) return t->name;
    return "component of the expected type";
}

}  // namespace engine

/// Registers `Type` under its own name; the block that follows receives `t`.
#define ENGINE_REGISTER_COMPONENT(Type)                                                      \
    static void Describe##Type(::engine::TypeBuilder<Type>& t);                              \
    static const ::engine::ComponentRegistrar<Type> registrar##Type(#Type, &Describe##Type); \
    static void Describe##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t)
