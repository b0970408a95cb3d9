#include "engine/core/BoundedJson.h"

namespace engine {

nlohmann::json ParseJsonBounded(std::string_view text, bool allowComments) {
    using Json = nlohmann::json;
    // The callback sees a container's start at the depth of the container
    // that holds it (the root's at 0).
    auto limit = [](int depth, Json::parse_event_t event, Json&) {
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) throw JsonTooDeep();
        return true;
    };
    return Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true, allowComments);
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
