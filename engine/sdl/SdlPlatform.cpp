#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

namespace engine {

SdlPlatform::SdlPlatform()
    : opener_([](const std::string& address) {
          if (SDL_OpenURL(address.c_str()) == 0) return true;
          SDL_Log("Could not open %s: %s", address.c_str(), SDL_GetError());
          return false;
      }) {}

SdlPlatform::SdlPlatform(Opener opener) : opener_(std::move(opener)) {}

bool SdlPlatform::IsAllowed(const std::string& a) { return IsAllowedAddress(a); }

bool SdlPlatform::OpenAddress(const std::string& address) {
    if (!IsAllowed(address)) return false;
    opened.push_back(address);
    return opener_(address);
}

}  // namespace engine
