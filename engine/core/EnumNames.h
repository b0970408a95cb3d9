#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Strings.h"

namespace engine {

/// The member names of an enumeration, in member order, as content writes
/// them: each enumeration that content may name specialises this with a
/// `static constexpr std::array names{...}`.
template <class E>
struct EnumNames;

/// The member whose name is `name` (exactly, or ignoring ASCII case when
/// `anyCase`); none when no member has it.
template <class E>
std::optional<E> EnumFromName(std::string_view name, bool anyCase = false) {
    const auto& names = EnumNames<E>::names;
    const std::string wanted = anyCase ? ToLower(std::string(name)) : std::string(name);
    for (size_t i = 0; i < names.size(); ++i) {
        std::string member(names[i]);
        if ((anyCase ? ToLower(member) : member) == wanted) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace engine
