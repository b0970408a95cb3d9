/*
 * Decides which addresses may be opened, by length, characters and prefix.
 */
#include "engine/services/Platform.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace engine {

bool Platform::IsAllowedAddress(const std::string& a) {
    if (a.empty() || a.size() > 2048) return false;
    if (std::any_of(a.begin(), a.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    if (StartsWithNoCase(a, "https://")) return a.size() > 8 && a[8] != '/';
    if (StartsWithNoCase(a, "market:")) return a.size() > 7;
    return false;
}

}  // namespace engine
