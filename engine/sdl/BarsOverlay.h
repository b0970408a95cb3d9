#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace engine {

class ScreenBarsFilter;

/// The bars filter over the drawn world: a black texture the screen's size
/// whose alpha is the filter's darkness, copied 1:1 (SDL's software renderer
/// scales a smooth stretch through temporary surfaces, which cost more than
/// the rest of a transition frame). The darkness is worked out on a coarse
/// grid and spread smoothly over the pixels, only when the filter's values or
/// the screen's size change; the copy leaves out the clear window in the
/// middle, so a frame costs what the dark part covers.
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
    void Remake(const ScreenBarsFilter& filter, int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    float size_ = -1, smooth_ = -1, stretchX_ = 0, stretchY_ = 0;
    int remakes_ = 0;
    // The clear window: no pixel inside it is darkened.
    SDL_Rect hole_{0, 0, 0, 0};
    std::vector<float> grid_;
    std::vector<uint32_t> pixels_;
};

}  // namespace engine
