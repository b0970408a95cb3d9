#include "engine/sdl/SdlPlatform.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "engine/core/Strings.h"

namespace engine {
namespace {}  // namespace

SdlPlatform::SdlPlatform()
    : opener_([](const std::string& address) {
          if (SDL_OpenURL(address.c_str()) == 0) return true;
          SDL_Log("Could not open %s: %s", address.c_str(), SDL_GetError());
          return false;
      }) {}

SdlPlatform::SdlPlatform(Opener opener) : opener_(std::move(opener)) {}

bool SdlPlatform::IsAllowed(const std::string& a) {
    if (a.empty() || a.size() > 2048) return false;
    if (std::any_of(a.begin(), a.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    if (StartsWithNoCase(a, "https://")) return a.size() > 8 && a[8] != '/';
    if (StartsWithNoCase(a, "market:")) return a.size() > 7;
    return false;
}

bool SdlPlatform::OpenAddress(const std::string& address) {
    if (!IsAllowed(address)) return false;
    opened.push_back(address);
    return opener_(address);
}

}  // namespace engine
