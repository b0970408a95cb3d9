/*
 * Loads the settings document, lays an optional override over it, checks it and answers lookups
 * from the result. Load reads the files and hands them to FromJson, which merges first and
 * validates afterwards, so the checks see the final values. Required strings are copied into their
 * own members, and the whole document is kept for lookups by key, which go through Find and give a
 * fallback instead of throwing.
 */
#include "engine/scene/Settings.h"

#include "engine/core/Strings.h"
#include "engine/scene/JsonFile.h"

namespace engine {
namespace {

// Numbers are one kind: an override may write 1 where the content has 1.5.
bool SameKind(const Json& a, const Json& b) {
    // A null in the content accepts an override of any kind.
    if (a.is_null()) return true;
    if (a.is_number()) return b.is_number();
    return a.type() == b.type();
}

// `prefix` is the dotted path of `into`, used only in messages, so a nested key is reported as
// "adKitSimulation.fillRate". Objects merge recursively, while arrays are replaced whole.
void Merge(Json& into, const Json& from, const std::string& prefix, const std::string& label) {
    for (auto& [key, value] : from.items()) {
        std::string name = prefix.empty() ? key : prefix + "." + key;
        auto it = into.find(key);
        if (it == into.end()) throw LoadError(label + ": unknown key " + Quote(name));
        if (!SameKind(*it, value))
            throw LoadError(label + ": key " + Quote(name) + " must be " + JsonTypeName(*it) + ", found " +
                            JsonTypeName(value));
        if (it->is_object()) Merge(*it, value, name, label);
        else *it = value;
    }
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& contentFile, const std::filesystem::path& overrideFile) {
    std::string contentLabel = contentFile.generic_string();
    Json content = JsonFile::Read(contentFile, contentLabel);
    if (overrideFile.empty()) return FromJson(std::move(content), contentLabel);
    std::string overrideLabel = "settings override " + overrideFile.generic_string();
    Json override = JsonFile::Read(overrideFile, overrideLabel);
    return FromJson(std::move(content), contentLabel, &override, overrideLabel);
}

Settings Settings::FromJson(Json content, const std::string& contentLabel, const Json* override,
                            const std::string& overrideLabel) {
    if (!content.is_object()) throw LoadError(contentLabel + ": expected an object of settings");
    if (override) {
        if (!override->is_object()) throw LoadError(overrideLabel + ": expected an object of settings");
        Merge(content, *override, "", overrideLabel);
    }
    Settings s;
    auto text = [&](const char* key, std::string& out) {
        auto it = content.find(key);
        if (it == content.end()) throw LoadError(contentLabel + ": missing key " + Quote(key));
        if (!it->is_string())
            throw LoadError(contentLabel + ": key " + Quote(key) + " must be a string, found " + JsonTypeName(*it));
        out = it->get<std::string>();
    };
    text("appIdentifier", s.appIdentifier_);
    text("appVersion", s.appVersion_);
    text("rateUsAddress", s.rateUsAddress_);
    text("privacyPolicyAddress", s.privacyPolicyAddress_);
    text("moreGamesAddress", s.moreGamesAddress_);
    text("adConfigServer", s.adConfigServer_);
    text("defaultEase", s.defaultEase_);
    // Besides reporting errors, this guarantees that "adUnits" exists before the operator[] below,
    // which on a non-const Json would insert a missing key as null.
    for (const char* key : {"adUnits", "adKitSimulation"}) {
        auto it = content.find(key);
        if (it == content.end()) throw LoadError(contentLabel + ": missing key " + Quote(key));
        if (!it->is_object())
            throw LoadError(contentLabel + ": key " + Quote(key) + " must be an object, found " + JsonTypeName(*it));
    }
    for (auto& [key, v] : content["adUnits"].items())
        if (!v.is_string())
            throw LoadError(contentLabel + ": ad unit " + Quote(key) + " must be a string, found " + JsonTypeName(v));
    // The move comes last because `text` and the checks above all read `content`.
    s.document_ = std::move(content);
    return s;
}

const Json& Settings::Object(std::string_view key) const {
    // Static, so the reference returned for a missing or non-object value outlives the call.
    static const Json empty = Json::object();
    const Json* v = Find(key);
    return v && v->is_object() ? *v : empty;
}

std::string Settings::AdUnit(std::string_view key) const {
    const Json& units = AdUnits();
    // The key is looked up literally here; unlike in Find, a dot in it does not descend.
    auto it = units.find(key);
    return it != units.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a pointer into `document_`, or nullptr when a step is missing or a value on the way is
// not an object. For "adKitSimulation.fillRate" the first dot is at 15, so the second part starts
// at 16 and its value is returned.
const Json* Settings::Find(std::string_view dottedKey) const {
    const Json* at = &document_;
    size_t start = 0;
    for (;;) {
        size_t dot = dottedKey.find('.', start);
        std::string_view part =
            dottedKey.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        if (dot == std::string_view::npos) return at;
        start = dot + 1;
    }
}

std::string Settings::String(std::string_view key, std::string fallback) const {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Settings::Number(std::string_view key, double fallback) const {
    const Json* v = Find(key);
    // Integers count as numbers too and are converted to double, but a number written as a string
    // gives the fallback.
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::Bool(std::string_view key, bool fallback) const {
    const Json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
