#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/ScratchCard.h"
#include "engine/sdl/SpriteCache.h"

namespace engine {

class ScratchCard;
class Sprite;

/// Scratch cards as textures at their mask's resolution: the surface where
/// the mask covers it, transparent where it is erased, with a soft edge of
/// kFeather mask pixels between (the mask itself stays 0 or 255, which its
/// progress counts rely on; only the drawing is softened). Each frame only
/// the card's dirty rectangle (and its feather) is written, so a rub costs in
/// proportion to the brush, never to the card.
class ScratchCardDrawer {
public:
    ScratchCardDrawer(SDL_Renderer* renderer, SpriteCache& art);
    ~ScratchCardDrawer();
    ScratchCardDrawer(const ScratchCardDrawer&) = delete;
    ScratchCardDrawer& operator=(const ScratchCardDrawer&) = delete;

    /// The card's picture, brought up to date; empty without a surface with art.
    SpriteCache::Texture Picture(ScratchCard& card);
    /// The same pixels as straight RGBA rows, as Picture() last left them, and
    /// a number that changes whenever they do (for drawing the card filtered
    /// at another size without reading its texture back); nullptr before.
    const RgbaImage* Pixels(const ScratchCard& card, uint64_t& version) const;
    void EndFrame();
    size_t Bytes() const;
    /// Mask pixels written to textures so far (tests and benchmarks).
    uint64_t PixelsWritten() const { return written_; }

    /// How far the edge between covered and erased is softened, in mask pixels.
    static constexpr int kFeather = 3;

private:
    struct Entry {
        std::weak_ptr<Sprite> surface;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
        RgbaImage pixels;  // what the texture holds, straight RGBA
        uint64_t version = 0;
    };
    static uint64_t KeyOf(const ScratchCard& card);

    static constexpr uint32_t kWindow = (2 * kFeather + 1) * (2 * kFeather + 1);
    /// The box-filtered mask over `r` into soft_ (sums, 0 .. kWindow * 255).
    void Soften(const std::vector<uint8_t>& mask, int w, int h, MaskRect r);

    SDL_Renderer* renderer_;
    SpriteCache& art_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 1;
    uint64_t written_ = 0;
    uint64_t versions_ = 0;
    std::vector<uint16_t> across_, soft_;  // reused between frames
};

}  // namespace engine
