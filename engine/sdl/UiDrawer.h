#pragma once

#include <filesystem>
#include <vector>

#include <SDL.h>

#include "engine/sdl/ScaledSprites.h"
#include "engine/sdl/SizeSettler.h"
#include "engine/sdl/TextDrawer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Image;
class SpriteCache;
class World;

/// The screen-space controls, over everything else: the UI system's draw list
/// (colours already carry the pressed tint and canvas group alphas) drawn in
/// order, images with their sprite or as plain colour (Filled ones cut to
/// their fill amount), text labels, and scroll views' clipping.
class UiDrawer {
public:
    UiDrawer(SDL_Renderer* renderer, SpriteCache& art, std::filesystem::path contentRoot);
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    /// Draws the world's controls; returns how many graphics were drawn.
    int Draw(World& world);
    void EndFrame();
    TextDrawer& Texts() { return text_; }
    /// Whether controls whose size is moving (a card popping in) are drawn
    /// filtered by our own scaling rather than the renderer's.
    void FilterScaled(bool on) { filtersScaled_ = on; }
    const ScaledSprites& Scalings() const { return scaled_; }

private:
    void DrawImage(const Image& image, const UiDrawItem& item);
    void DrawRadial(const Image& image, Rect rect, SDL_Texture* texture, Color color);

    SDL_Renderer* renderer_;
    SpriteCache& art_;
    TextDrawer text_;
    SizeSettler settler_;
    ScaledSprites scaled_;
    bool filtersScaled_ = false;  // the renderer scales to the nearest texel
    std::vector<UiDrawItem> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
