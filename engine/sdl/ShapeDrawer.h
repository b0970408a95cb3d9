#pragma once

#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/sdl/DrawView.h"

namespace engine {

class LineRenderer;
class ParticleSystem;
class SpriteCache;

/// Line renderers as triangle strips and particle systems as one picture per
/// particle (their sprite, or a soft round dot).
class ShapeDrawer {
public:
    ShapeDrawer(SDL_Renderer* renderer, SpriteCache& art);
    ~ShapeDrawer();
    ShapeDrawer(const ShapeDrawer&) = delete;
    ShapeDrawer& operator=(const ShapeDrawer&) = delete;

    /// Returns false when the line lies wholly outside the view (culled).
    bool DrawLine(const LineRenderer& line, const Mat4& world, const DrawView& view);
    /// Draws the particles inside the view; returns how many were drawn.
    int DrawParticles(const ParticleSystem& system, const DrawView& view);

private:
    SDL_Texture* Dot();

    SDL_Renderer* renderer_;
    SpriteCache& art_;
    SDL_Texture* dot_ = nullptr;
    std::vector<Vec2> points_;
    std::vector<float> along_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
