#pragma once

#include <functional>
#include <string>

#include "engine/services/Platform.h"

namespace engine {

/// Opens addresses through the system (SDL_OpenURL, which starts the
/// desktop's opener directly; no shell sees the address). Only web pages over
/// https and the app store's market: links are opened: addresses come from
/// settings and ad configuration, and other schemes (file:, intent:, custom
/// handlers) could reach far more than a page.
class SdlPlatform final : public Platform {
public:
    using Opener = std::function<bool(const std::string&)>;

    SdlPlatform();
    /// Tests pass an opener that only records.
    explicit SdlPlatform(Opener opener);

    /// Returns false (and opens nothing) for a refused address.
    bool OpenAddress(const std::string& address) override;
    /// https://host... or market:... with no spaces or control characters.
    static bool IsAllowed(const std::string& address);

private:
    Opener opener_;
};

}  // namespace engine
