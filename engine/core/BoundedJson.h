#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// How deep any JSON the game reads may nest. Everything that walks a
/// document afterwards (templates, nested fields, masking, dump()) recurses,
/// so a document nested absurdly deep would overflow the stack; the parser
/// stops at this depth, before the deep part is ever built.
inline constexpr int kMaxJsonDepth = 100;

struct JsonTooDeep : std::runtime_error {
    JsonTooDeep() : std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}
};

/// Parses `text`, refusing nesting past kMaxJsonDepth. Throws nlohmann's
/// parse_error on bad syntax and JsonTooDeep on nesting.
nlohmann::json ParseJsonBounded(std::string_view text, bool allowComments);

/// For bytes from outside the project (server replies, files on the device):
/// plain JSON within the same depth. Never throws: a discarded value when the
/// text is not JSON or nests too deep, with `why` saying which.
nlohmann::json ParseOutsideJson(std::string_view text, std::string* why = nullptr);

}  // namespace engine
