#pragma once

#include <string>

namespace engine {

/// Where in a scene a loading problem is: the object's path from its scene
/// root, the component type and the field, as far as they are known.
struct ScenePlace {
    std::string object;
    std::string component;
    std::string field;
    /// Where it is written: a JsonLocator pointer into its file (empty when
    /// not known), and whether that file is the scene's template.
    std::string pointer = {};
    bool inTemplate = false;

    /// `object "Panels/Dough/Bowl", component SpriteRenderer, field "sprite"`.
    std::string Describe() const {
        std::string s;
        if (!object.empty()) s += "object \"" + object + "\"";
        if (!component.empty()) s += (s.empty() ? "" : ", ") + std::string("component ") + component;
        if (!field.empty()) s += (s.empty() ? "" : ", ") + std::string("field \"") + field + "\"";
        return s;
    }
    /// The message for a problem found here.
    std::string Message(const std::string& what) const {
        std::string where = Describe();
        return where.empty() ? what : where + ": " + what;
    }
};

}  // namespace engine
