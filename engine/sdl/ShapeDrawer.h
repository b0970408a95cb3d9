#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/sdl/DrawView.h"
#include "engine/sdl/LineStroke.h"

namespace engine {

class LineRenderer;
class ParticleSystem;
class SpriteCache;

/// Line renderers as one smooth stroke each, painted into a picture of its
/// own that is painted again only when the line changes on screen; particle
/// systems as one picture per particle (their sprite, or a soft round dot).
class ShapeDrawer {
public:
    /// The largest dot drawn from a picture of its own size; larger ones are
    /// the one dot scaled.
    static constexpr int kMaxDotSide = 96;

    ShapeDrawer(SDL_Renderer* renderer, SpriteCache& art);
    ~ShapeDrawer();
    ShapeDrawer(const ShapeDrawer&) = delete;
    ShapeDrawer& operator=(const ShapeDrawer&) = delete;

    /// Returns false when the line lies wholly outside the view (culled).
    bool DrawLine(const LineRenderer& line, const Mat4& world, const DrawView& view);
    /// Draws the particles inside the view; returns how many were drawn.
    int DrawParticles(const ParticleSystem& system, const DrawView& view);
    /// Lets go of the pictures of lines not drawn in this frame or the last.
    void EndFrame();

    /// How often a line's picture was painted (tests and benchmarks).
    int StrokesPainted() const { return painted_; }
    /// The line pictures kept now.
    int StrokesKept() const { return static_cast<int>(strokes_.size()); }

private:
    struct Stroke {
        std::vector<StrokePoint> points;
        bool closed = false;
        SDL_Rect rect{};  // where the picture goes on screen
        SDL_Texture* texture = nullptr;
        int textureW = 0, textureH = 0;
        uint64_t usedFrame = 0;
        bool blank = true;  // nothing of it falls on screen
    };
    SDL_Texture* Dot();
    /// The dot as a side x side picture of its own (up to kMaxDotSide).
    SDL_Texture* DotOfSide(int side);
    bool Paint(Stroke& stroke);

    SDL_Renderer* renderer_;
    SpriteCache& art_;
    SDL_Texture* dot_ = nullptr;
    // On a renderer that scales to the nearest texel, dots are drawn at the
    // size they are shown, from a picture of each whole size: SDL's linear
    // scaling of the one dot made a temporary surface for every particle.
    bool exactDots_ = false;
    std::vector<SDL_Texture*> dots_;  // by side
    std::vector<Vec2> points_;
    std::vector<float> along_;
    std::vector<StrokePoint> stroke_;
    std::vector<uint32_t> pixels_;
    LineStroke painter_;
    // Keyed by the renderer; a new line at a gone one's address only reuses
    // the picture if it would paint the very same pixels.
    std::unordered_map<const LineRenderer*, Stroke> strokes_;
    uint64_t frame_ = 0;
    int painted_ = 0;
};

}  // namespace engine
