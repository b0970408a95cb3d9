#include "engine/core/BoundedJson.h"

namespace engine {
namespace {

// The deepest nesting of `text`, stopping as soon as it passes kMaxJsonDepth.
// Brackets inside strings (and comments, where allowed) do not count. Bad
// syntax is left to the parser: this only has to agree with it on valid
// text, and on invalid text the parser stops before building anything past
// the point where the two could disagree.
bool NestsTooDeep(std::string_view text, bool allowComments) {
    int depth = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '/' && allowComments && i + 1 < n) {
            if (text[i + 1] == '/') {
                while (i < n && text[i] != '\n') ++i;
            } else if (text[i + 1] == '*') {
                size_t end = text.find("*/", i + 2);
                if (end == std::string_view::npos) return false;  // unclosed: the parser refuses it
                i = end + 1;
            }
        }
    }
    return false;
}

}  // namespace

nlohmann::json ParseJsonBounded(std::string_view text, bool allowComments) {
    // Checked before parsing rather than by a parser callback: with a callback
    // nlohmann rescans the enclosing container at every closing bracket, which
    // makes a long flat array quadratic (a 1 MiB reply took a minute).
    if (NestsTooDeep(text, allowComments)) throw JsonTooDeep();
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true, allowComments);
}

nlohmann::json ParseOutsideJson(std::string_view text, std::string* why) {
    try {
        return ParseJsonBounded(text, /*allowComments=*/false);
    } catch (const JsonTooDeep& e) {
        if (why) *why = e.what();
    } catch (const nlohmann::json::exception&) {
        if (why) *why = "not JSON";
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace engine
