#pragma once

#include <string>

#include "engine/scene/Registry.h"
#include "engine/scene/ScenePlace.h"

namespace engine {

/// The two steps that turn a shared template's objects into one themed
/// scene's: variables, then overrides. Both work on the JSON before anything
/// is built, so a mistake in either leaves the world untouched.
///
/// Variables: every "${name}" in a string is replaced by the variable's
/// value; a string that is exactly "${name}" takes the value itself (a
/// number, array, ...). There is no escape: "${" always starts a variable.
class SceneTemplate {
public:
    /// A problem with the place in the file it was found at.
    struct PlacedError : LoadError {
        PlacedError(const std::string& what, ScenePlace at) : LoadError(what), place(std::move(at)) {}
        ScenePlace place;
    };

    /// Expands the variables in `objects` (a list of scene objects, walked
    /// with their children). Throws PlacedError naming the object, component and field.
    static void Expand(Json& objects, const Json& variables);
    /// Expands one value in place (strings, and the strings inside arrays and objects).
    static void ExpandValue(Json& value, const Json& variables);
    /// Applies a list of overrides ({"path": ..., "active"/"name"/"transform"/
    /// "component"+"fields"/"addComponents"/"addChildren"/"remove"}).
    /// Throws PlacedError naming the override by its index and path.
    static void ApplyOverrides(Json& objects, const Json& overrides);
};

}  // namespace engine
