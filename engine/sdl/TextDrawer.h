#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Math.h"

namespace engine {

class Text;

/// Text labels through SDL2_ttf. A label's font is its `font` content path
/// (kept inside the content directory), else the game's font from
/// content/fonts (Comic Neue, looked up by name), else a system font. Each
/// label is rendered once per text, font, size and width, white, and tinted
/// when drawn.
class TextDrawer {
public:
    TextDrawer(SDL_Renderer* renderer, std::filesystem::path contentRoot);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    /// Lays the label out inside `rect` (screen pixels); `scale` is screen
    /// pixels per canvas unit, which font sizes are given in.
    void Draw(const Text& text, Rect rect, Color color, float scale);
    void EndFrame();
    /// The font file a label ends up with; empty when there is none at all.
    std::filesystem::path FontFile(const std::string& contentPath);
    /// Labels rendered so far (tests and benchmarks).
    uint64_t RenderCount() const { return renders_; }

private:
    struct Label {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    TTF_Font* Font(const std::filesystem::path& file, int pixels);
    std::filesystem::path DefaultFont();

    SDL_Renderer* renderer_;
    std::filesystem::path contentRoot_;
    bool started_ = false;
    bool defaultLooked_ = false;
    std::filesystem::path defaultFont_;
    std::unordered_map<std::string, std::filesystem::path> resolved_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Label> labels_;
    uint64_t frame_ = 1;
    uint64_t renders_ = 0;
};

}  // namespace engine
