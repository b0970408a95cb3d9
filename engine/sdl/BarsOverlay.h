#pragma once

#include <SDL.h>

namespace engine {

class ScreenBarsFilter;

/// The bars filter over the drawn world: a small black texture whose alpha is
/// the filter's darkness, stretched smoothly over the screen. It is remade
/// only when the filter's values or the screen's proportions change, so an
/// open or closed screen costs one copy (or nothing) per frame.
class BarsOverlay {
public:
    explicit BarsOverlay(SDL_Renderer* renderer);
    ~BarsOverlay();
    BarsOverlay(const BarsOverlay&) = delete;
    BarsOverlay& operator=(const BarsOverlay&) = delete;

    /// Draws the filter over the whole drawable area (nothing while it is open).
    void Draw(const ScreenBarsFilter& filter, int width, int height);
    /// How often the texture was remade (tests and benchmarks).
    int Remakes() const { return remakes_; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int tw_ = 0, th_ = 0;
    float size_ = -1, smooth_ = -1, stretchX_ = 0, stretchY_ = 0;
    int remakes_ = 0;
};

}  // namespace engine
