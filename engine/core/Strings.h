#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace engine {

/// A value as error messages show it: between double quotes.
inline std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

/// ASCII lower case; other bytes (UTF-8 included) stay as they are.
inline std::string ToLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// Whether s begins with prefix, ignoring ASCII case.
inline bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace engine
