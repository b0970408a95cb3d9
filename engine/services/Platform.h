#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// What the game asks of the device: opening addresses and the app's own
/// identity. The window runner puts in one that talks to SDL; headless runs
/// and tests use this one, which only records.
class Platform {
public:
    virtual ~Platform() = default;
    /// Returns false when the address was refused: only IsAllowedAddress ones are opened.
    virtual bool OpenAddress(const std::string& address) {
        if (!IsAllowedAddress(address)) return false;
        opened.push_back(address);
        return true;
    }
    /// Web pages over https (https://host...) and the store's market: links,
    /// with no spaces or control characters. Addresses come from settings and
    /// the ad configuration; other schemes (file:, intent:, javascript:,
    /// custom handlers) could reach far more than a page.
    static bool IsAllowedAddress(const std::string& address);
    /// Hands a picture file to the person holding the device, under
    /// `fileName` (a plain name such as "pizza-2026-12-25-1.png"): the desktop
    /// copies it into the user's pictures folder, the browser offers it as a
    /// download. Returns where it went ("" when it could not); this one,
    /// for headless runs and tests, only records.
    virtual std::string SavePictureForUser(const std::filesystem::path& picture, const std::string& fileName) {
        saved.push_back({picture, fileName});
        return fileName;
    }
    std::string appIdentifier = "com.example.pizza";
    std::string appVersion = "1.0";
    /// The device's language as it names it ("de_DE.UTF-8", "pt-BR"); empty when unknown.
    std::string systemLocale;
    std::vector<std::string> opened;
    struct SavedPicture {
        std::filesystem::path picture;
        std::string fileName;
    };
    std::vector<SavedPicture> saved;
};

}  // namespace engine
