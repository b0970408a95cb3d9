#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BarsOverlay.h"
#include "DrawView.h"
#include "MaskCompositor.h"
#include "ScratchCardDrawer.h"
#include "ShapeDrawer.h"
#include "SpriteCache.h"

namespace engine {

class Renderer;
class ScreenBarsFilter;
class ScratchCard;
class SpriteRenderer;
class World;

/// Draws a whole World each frame through an SDL renderer: the main camera's
/// view of every live renderer (sprite, line, particle system, scratch card)
/// sorted by layer, order and hierarchy, with sprite masks applied and
/// objects outside the view skipped; then the bars filter.
class SdlRenderer {
public:
    struct Options {
        size_t artBudgetBytes = SpriteCache::kDefaultBudget;
        /// Draw turned sprites as textured triangles instead of turned copies
        /// (the software renderer does triangles faster than it turns pictures).
        bool turnsAsGeometry = false;
        /// Where content lives: text labels find their fonts under it.
        std::filesystem::path contentRoot;
    };
    struct Stats {
        int renderers = 0;  // live renderers seen
        int drawn = 0;
        int culled = 0;     // outside the view
        int masked = 0;     // drawn through their masks
        int particles = 0;
    };

    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(SDL_Renderer* renderer, Options options);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws the world's frame into the renderer's output (not yet presented).
    void Draw(World& world);
    /// Shows the frame last drawn.
    void Present();
    /// Writes the frame last drawn as a PNG file; false with the reason.
    bool SaveScreenshot(const std::string& file, std::string& error) const;

    SpriteCache& Art() { return art_; }
    const Stats& LastStats() const { return stats_; }
    /// Bytes of pictures held: sprite art plus masked sprites and scratch cards.
    size_t PictureBytes() const;
    const MaskCompositor& Masks() const { return masks_; }
    const ScratchCardDrawer& Cards() const { return cards_; }
    const BarsOverlay& Bars() const { return bars_; }
    const DrawView& View() const { return view_; }
    SDL_Renderer* Sdl() const { return renderer_; }

private:
    enum class Kind : uint8_t { Sprite, Line, Particles, Card };
    struct Item {
        Renderer* renderer;
        Kind kind;
        int rank, order, index;
        Mat4 world;
    };
    struct SizeMemo {
        float width, height;
        uint64_t frame;
    };

    void Collect(World& world);
    void DrawItem(const Item& item);
    void DrawSprite(SpriteRenderer& sprite, const Mat4& world);
    void DrawCard(ScratchCard& card, const Mat4& world);
    /// Whether a renderer showed the same size last frame (or is new), so its
    /// exact size is worth a picture of its own. Sizes are compared unrounded:
    /// a slow tween keeps its whole-pixel size for a few frames running.
    bool Settled(const Renderer& r, float width, float height);

    SDL_Renderer* renderer_;
    Options options_;
    SpriteCache art_;
    MaskCompositor masks_;
    ScratchCardDrawer cards_;
    ShapeDrawer shapes_;
    BarsOverlay bars_;
    DrawView view_;
    Stats stats_;
    uint64_t frame_ = 0;

    std::vector<Item> items_;
    std::vector<MaskPlacement> maskList_;
    ScreenBarsFilter* barsFilter_ = nullptr;
    std::unordered_map<uint64_t, SizeMemo> sizes_;

    bool keepsFrame_ = false;
    SDL_Texture* frameTarget_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
};

}  // namespace engine
