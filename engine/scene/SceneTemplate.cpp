/*
 * Rewrites a template's JSON in two independent passes, both in place. Expand walks the object
 * tree, carrying a ScenePlace and a JSON pointer down with it, and sends each value through
 * ExpandIn to ExpandValue, which does the substitution; ExpandIn adds the place to whatever goes
 * wrong. ApplyOverrides takes its list in order, and for each entry ApplyOne finds the target by
 * path and edits it, so an entry sees the results of those before it. Helpers throw plain
 * LoadError and the layer that knows the place turns it into PlacedError.
 */
#include "engine/scene/SceneTemplate.h"

#include <cctype>

#include "engine/core/JsonLocator.h"
#include "engine/core/Strings.h"
#include "engine/scene/ScenePlace.h"

namespace engine {
namespace {

bool IsVariableName(const std::string& n) {
    if (n.empty()) return false;
    // The loop variable is unsigned because std::isalnum is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    for (unsigned char c : n)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

const Json& Variable(const std::string& name, const Json& variables) {
    if (!IsVariableName(name)) throw LoadError("\"${" + name + "}\" is not a variable name (letters, digits, '_')");
    auto it = variables.find(name);
    if (it == variables.end()) throw LoadError("template variable " + Quote(name) + " is not defined");
    return *it;
}

void ExpandString(Json& value, const Json& variables) {
    const std::string& s = value.get_ref<const std::string&>();
    size_t open = s.find("${");
    if (open == std::string::npos) return;
    // A whole-string variable may stand for any value, not only text.
    if (open == 0 && s.back() == '}' && s.find('}') == s.size() - 1) {
        // `s` refers to the text inside `value`, so the name is copied out before the assignment
        // replaces it, and `s` must not be used afterwards. For "${size}", 7 characters long,
        // substr(2, 4) gives "size". A string like "${a}${b}" does not come here, since its first
        // '}' is not its last character.
        value = Variable(s.substr(2, s.size() - 3), variables);
        return;
    }
    // The result is built apart because `s` still points into `value`. With n = 12, "Size ${n}px"
    // has open = 5 and close = 8: "Size " and "12" are appended, `at` becomes 9, and the tail "px"
    // follows after the loop. Only `s` is searched, so a "${" inside a variable's value stays as
    // plain text.
    std::string out;
    size_t at = 0;
    while (open != std::string::npos) {
        size_t close = s.find('}', open);
        if (close == std::string::npos) throw LoadError("unterminated \"${\" in " + Quote(s));
        std::string name = s.substr(open + 2, close - open - 2);
        const Json& v = Variable(name, variables);
        out.append(s, at, open - at);
        if (v.is_string()) out += v.get_ref<const std::string&>();
        else if (v.is_number() || v.is_boolean()) out += v.dump();
        else
            throw LoadError("template variable " + Quote(name) + " is " + JsonTypeName(v) +
                            " and can only stand for a whole string (\"${" + name + "}\")");
        at = close + 1;
        open = s.find("${", at);
    }
    out.append(s, at, std::string::npos);
    value = std::move(out);
}

void ExpandIn(Json& value, const Json& variables, const ScenePlace& place, const std::string& pointer) {
    try {
        SceneTemplate::ExpandValue(value, variables);
    } catch (const LoadError& e) {
        // The place is copied because the caller goes on using its own for the next fields. The
        // message is made from `place` before the copy is moved into the exception.
        ScenePlace at = place;
        at.pointer = pointer;
        throw SceneTemplate::PlacedError(place.Message(e.what()), std::move(at));
    }
}

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// `listPointer` is where `list` is written, for the line of a message.
void ExpandObjects(Json& list, const Json& variables, const std::string& parentPath, const std::string& listPointer) {
    if (!list.is_array()) return;  // the builder reports the shape
    for (size_t i = 0; i < list.size(); ++i) {
        Json& obj = list[i];
        if (!obj.is_object()) continue;
        const std::string at = listPointer + "/" + std::to_string(i);
        // Until the name is known the object goes by its index, as in "Panels/#2", and it keeps
        // that label if it has no name or the name is not a string.
        ScenePlace place{Join(parentPath, "#" + std::to_string(i))};
        // The name is expanded ahead of the other keys, so that their errors, and the paths of the
        // children, show the final name and not the "${...}" text.
        if (auto it = obj.find("name"); it != obj.end()) {
            ExpandIn(*it, variables, place, at + "/name");
            if (it->is_string()) place.object = Join(parentPath, it->get<std::string>());
        }
        for (auto& [key, value] : obj.items()) {
            if (key == "name") continue;
            if (key == "children") {
                // A "children" value that is not a list is left as it is, variables included, by
                // the check at the top of the callee.
                ExpandObjects(value, variables, place.object, at + "/children");
            } else if (key == "components" && value.is_array()) {
                for (size_t c = 0; c < value.size(); ++c) {
                    Json& comp = value[c];
                    if (!comp.is_object()) continue;
                    const std::string compAt = at + "/components/" + std::to_string(c);
                    ScenePlace cp = place;
                    // As with objects, the index stands in for the type until "type" has been
                    // expanded, which is why that key is handled before the loop over the fields.
                    cp.component = std::to_string(c);
                    if (auto t = comp.find("type"); t != comp.end()) {
                        ExpandIn(*t, variables, cp, compAt + "/type");
                        if (t->is_string()) cp.component = t->get<std::string>();
                    }
                    for (auto& [field, fv] : comp.items()) {
                        if (field == "type") continue;
                        cp.field = field;
                        ExpandIn(fv, variables, cp, compAt + "/" + JsonLocator::Step(field));
                    }
                }
            } else {
                // Also reached by a "components" value that is not a list: it is expanded like an
                // ordinary field.
                ScenePlace fp = place;
                fp.field = key;
                ExpandIn(value, variables, fp, at + "/" + JsonLocator::Step(key));
            }
        }
    }
}

// The list that holds the object at `path` and its index there.
std::pair<Json*, size_t> FindObject(Json& roots, const std::string& path) {
    Json* list = &roots;
    size_t start = 0;
    std::string done;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // The list's size means "not found". Among siblings of the same name the first one is
        // taken.
        size_t found = list->size();
        if (list->is_array())
            for (size_t i = 0; i < list->size(); ++i) {
                const Json& o = (*list)[i];
                if (o.is_object() && o.value("name", std::string()) == name) {
                    found = i;
                    break;
                }
            }
        if (!list->is_array() || found == list->size())
            throw LoadError("no object " + Quote(name) + (done.empty() ? " at the top" : " under " + Quote(done)));
        if (slash == std::string::npos) return {list, found};
        done = Join(done, name);
        Json& obj = (*list)[found];
        // The next round needs a list to search, so a missing one is created empty; the search in
        // it then fails with the usual "no object" message. For "Panels/Dough" the second round
        // searches the children of Panels and returns that list with Dough's index.
        if (!obj.contains("children")) obj["children"] = Json::array();
        list = &obj["children"];
        start = slash + 1;
    }
}

void ApplyOne(Json& roots, const Json& o) {
    if (!o.is_object()) ThrowWrongType("an object", o);
    auto p = o.find("path");
    if (p == o.end() || !p->is_string()) throw LoadError("needs \"path\": the object it changes");
    auto [list, index] = FindObject(roots, p->get<std::string>());
    // This reference must stay valid through the whole loop, so nothing in the loop may add to or
    // erase from `list` itself. As the target is looked up once, a "name" key does not disturb the
    // other keys of the same override, but later overrides must use the new name.
    Json& obj = (*list)[index];
    bool remove = false;
    for (auto& item : o.items()) {
        // Named, not bound: lambdas cannot capture structured bindings in every compiler we build with.
        const std::string& key = item.key();
        auto& v = item.value();
        auto need = [&](bool ok, const char* what) {
            if (!ok) throw LoadError(Quote(key) + " must be " + what + ", found " + JsonTypeName(v));
        };
        // These carry no change of their own: "path" was used above, and the "component" branch
        // reads the other two.
        if (key == "path" || key == "index" || key == "fields") {
            continue;
        } else if (key == "active") {
            need(v.is_boolean(), "a boolean");
            obj["active"] = v;
        } else if (key == "name") {
            need(v.is_string(), "a string");
            obj["name"] = v;
        } else if (key == "transform") {
            need(v.is_object(), "an object");
            Json& t = obj["transform"];
            if (!t.is_object()) t = Json::object();
            // Merged one level deep: transform keys the override does not mention keep their
            // values.
            for (auto& [tk, tv] : v.items()) t[tk] = tv;
        } else if (key == "component") {
            need(v.is_string(), "a component type name");
            auto f = o.find("fields");
            if (f == o.end() || !f->is_object())
                throw LoadError("\"component\" needs \"fields\": an object of field values");
            // "index" counts only components of the given type, because `want` is decremented only
            // after the type has matched. With types A, B, A and index 1, the first A lowers it to
            // 0, B leaves it alone, and the second A is the target. Without an index the first
            // match is taken.
            int want = 0;
            if (auto ix = o.find("index"); ix != o.end()) {
                if (!ix->is_number_integer() || ix->get<int>() < 0)
                    throw LoadError("\"index\" must be a whole number from 0");
                want = ix->get<int>();
            }
            Json* target = nullptr;
            if (auto comps = obj.find("components"); comps != obj.end() && comps->is_array())
                for (auto& c : *comps)
                    if (c.is_object() && c.value("type", std::string()) == v.get<std::string>() && want-- == 0) {
                        target = &c;
                        break;
                    }
            if (!target)
                throw LoadError("the object has no " + v.get<std::string>() +
                                (o.contains("index") ? " at that index" : ""));
            for (auto& [fk, fv] : f->items()) {
                if (fk == "type") throw LoadError("\"fields\" cannot change a component's type");
                (*target)[fk] = fv;
            }
        } else if (key == "addComponents" || key == "addChildren") {
            need(v.is_array(), "a list");
            Json& to = obj[key == "addComponents" ? "components" : "children"];
            if (!to.is_array()) to = Json::array();
            // New entries go after the existing ones, in the order the override lists them.
            for (auto& item : v) to.push_back(item);
        } else if (key == "remove") {
            need(v.is_boolean(), "a boolean");
            remove = v.get<bool>();
        } else {
            throw LoadError("unknown key " + Quote(key) +
                            " (known: path, active, name, transform, component, index, fields, addComponents, "
                            "addChildren, remove)");
        }
    }
    if (o.contains("fields") && !o.contains("component"))
        throw LoadError("\"fields\" needs \"component\": the type to change");
    // Erasing waits until the loop is over because it invalidates `obj`, and the remaining keys
    // still have to be checked and applied.
    if (remove) list->erase(index);
}

}  // namespace

void SceneTemplate::ExpandValue(Json& value, const Json& variables) {
    if (value.is_string()) {
        ExpandString(value, variables);
    } else if (value.is_array() || value.is_object()) {
        // Iterating an object this way visits its values only, so variables in keys are not
        // expanded. Numbers, booleans and nulls fall through unchanged.
        for (auto& item : value) ExpandValue(item, variables);
    }
}

void SceneTemplate::Expand(Json& objects, const Json& variables) {
    // All names are checked up front, so a bad one is reported even when no string uses it. These
    // errors are plain LoadErrors with no place.
    for (auto& [name, v] : variables.items())
        if (!IsVariableName(name))
            throw LoadError("variable name " + Quote(name) + " may only use letters, digits and '_'");
    ExpandObjects(objects, variables, "", "/objects");
}

void SceneTemplate::ApplyOverrides(Json& objects, const Json& overrides) {
    if (!overrides.is_array()) throw LoadError("\"overrides\" must be a list");
    // Nothing is rolled back on failure: earlier overrides, and the keys of the failing one
    // already handled, stay applied to `objects` when this throws.
    for (size_t i = 0; i < overrides.size(); ++i) {
        const Json& o = overrides[i];
        std::string label = "override " + std::to_string(i);
        // The entry has not been validated yet, so the path joins the label only if it is there
        // and is a string.
        if (o.is_object())
            if (auto p = o.find("path"); p != o.end() && p->is_string())
                label += " (path " + Quote(p->get<std::string>()) + ")";
        try {
            ApplyOne(objects, o);
        } catch (const LoadError& e) {
            ScenePlace at;
            at.pointer = "/overrides/" + std::to_string(i);
            throw PlacedError(label + ": " + e.what(), std::move(at));
        }
    }
}

}  // namespace engine
