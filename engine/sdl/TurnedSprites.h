#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/KeptTexture.h"
#include "engine/sdl/ScreenQuad.h"

namespace engine {

/// Sprites drawn turned or skewed: the picture resampled bilinearly onto the
/// screen pixels its quad covers, into a texture kept per sprite and copied
/// 1:1. Sampling past the picture's border reads as see-through, so every
/// edge, the picture's own included, fades over about a pixel instead of
/// stepping (SDL's turned copies sample the nearest texel, and its software
/// renderer makes temporary surfaces for each of them). While the picture
/// and its placement hold still (a tilted tool, a topping lying askew) the
/// texture is copied as it is: no pixel work, no new surface or texture. So
/// it is while the placement only moves (it is then copied to the nearest
/// whole pixel, as unturned sprites are) or changes by less than a pixel.
class TurnedSprites {
public:
    /// What the screen pixel centres map to in the picture: texel
    /// coordinates (texel i spans i .. i+1) of pixel (x, y) are
    /// u0 + x * dux + y * duy and likewise for v.
    struct Mapping {
        double u0 = 0, dux = 0, duy = 0;
        double v0 = 0, dvx = 0, dvy = 0;
    };
    struct Stats {
        int drawn = 0;      // turned sprites copied this frame
        int resampled = 0;  // of those, the ones whose pixels were made again
        int created = 0;    // textures created this frame
    };

    explicit TurnedSprites(SDL_Renderer* renderer);
    ~TurnedSprites();
    TurnedSprites(const TurnedSprites&) = delete;
    TurnedSprites& operator=(const TurnedSprites&) = delete;

    /// Draws `image` (the unmirrored picture of `local`, whose flips are the
    /// renderer's `flipX`/`flipY`) laid on `quad`, tinted, onto the current
    /// target of targetW x targetH pixels. `id` names the sprite renderer;
    /// `version` tells pictures at the same address apart (a picture made
    /// again). False when nothing of it lands on the target.
    bool Draw(uint64_t id, const RgbaImage& image, uint64_t version, const ScreenQuad& quad, Rect local, bool flipX,
              bool flipY, Color tint, int targetW, int targetH);

    /// Where pixel centres of the screen land in a picture of imageW x
    /// imageH laid on the quad; false when the quad has no area.
    static bool MapOf(const ScreenQuad& quad, Rect local, bool flipX, bool flipY, int imageW, int imageH, Mapping& out);
    /// RGBA rows as premultiplied ARGB8888 pixels, what Resample reads.
    static void Premultiply(const RgbaImage& image, std::vector<uint32_t>& out);
    /// Fills w x h ARGB8888 pixels (rows `pitch` bytes apart) of the screen
    /// box at (x0, y0) with a premultiplied iw x ih picture sampled
    /// bilinearly through `map`; what lies outside the picture is
    /// see-through. Mixed premultiplied, see-through texels darken nothing.
    static void Resample(const uint32_t* premultiplied, int iw, int ih, const Mapping& map, int x0, int y0, int w,
                         int h, uint32_t* out, int pitch);

    /// Ends a frame: textures of sprites not drawn in it go.
    void EndFrame();
    void Clear();
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return slots_.size(); }
    /// This frame's so far (before EndFrame), the last frame's after it.
    const Stats& FrameStats() const { return stats_; }
    const Stats& LastStats() const { return last_; }

private:
    struct Placement {
        const RgbaImage* image = nullptr;
        uint64_t version = 0;
        int imageW = 0, imageH = 0;
        Vec2 offset, ax, ay;  // quad origin relative to the box's corner
        Rect local{};
        bool flipX = false, flipY = false;
        int w = 0, h = 0;  // the box
        bool operator==(const Placement&) const = default;
    };
    struct Slot {
        KeptTexture kept;
        Placement placed;
        int x0 = 0, y0 = 0;  // where the box was when its pixels were made
        bool cut = false;    // that box was cut by the target's edge
        bool valid = false;
        uint64_t usedFrame = 0;
    };
    /// Whether the slot's pixels, moved by a whole number of pixels (`dx`,
    /// `dy`), put every corner of the picture within a pixel of where
    /// `placed` at `corner` has it: a topping carried on the pizza, or a
    /// turned piece whose size moves a little (a hum), keeps its pixels.
    static bool NearlyPlaced(const Slot& slot, const Placement& placed, Vec2 corner, int& dx, int& dy);

    /// A picture being turned, premultiplied once for all that turn it.
    struct Source {
        const RgbaImage* image = nullptr;
        uint64_t version = 0;
        std::vector<uint32_t> pixels;
        uint64_t usedFrame = 0;
    };
    const std::vector<uint32_t>& PremultipliedOf(const RgbaImage& image, uint64_t version);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Slot> slots_;
    std::list<Source> sources_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    Stats stats_, last_;
};

}  // namespace engine
