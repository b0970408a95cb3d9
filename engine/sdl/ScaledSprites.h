#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/KeptTexture.h"

namespace engine {

class Sprite;
class SpriteCache;

/// Sprites and controls shown at a size their picture was not made at while
/// that size keeps changing (a pop-in bounce, a pile growing in a bowl, a
/// topping dropping, a zoom): resampled onto the screen pixels they cover,
/// into a texture kept per sprite and copied 1:1. Grown, the picture is
/// filtered bilinearly; shrunk, each pixel is the average of what it covers
/// of a halved copy near the shown size. So edges fade through partly covered
/// pixels instead of stepping, and thin lines do not blink in and out as the
/// size passes through. (The software renderer scales to the nearest texel;
/// its linear mode makes temporary surfaces for every copy and mixes colours
/// without their alpha, which draws dark rims at see-through borders.)
/// Only what lies on the target is resampled; while picture and placement
/// hold still the texture is copied as it is, and while the size has moved
/// less than a pixel since the last resample, copied 1:1 where it is now.
class ScaledSprites {
public:
    struct Stats {
        int drawn = 0;       // scaled sprites copied this frame
        int resampled = 0;   // of those, the ones whose pixels were made again
        int kept = 0;        // of those, the ones within a pixel of their last size, copied as they were
        int created = 0;     // textures created this frame
        int64_t pixels = 0;  // pixels resampled this frame
    };
    /// One axis of a scaled copy: the centre of output pixel c falls on
    /// texel coordinate start + step * c (texel i spans i .. i+1); a
    /// negative step mirrors.
    struct Axis {
        double start = 0, step = 1;
    };
    /// What Resample keeps between calls, so it allocates nothing once warm.
    struct Scratch {
        std::vector<int> first[2], count[2], offset[2];
        std::vector<uint32_t> weights[2];
        std::vector<double> raw;
        std::vector<uint32_t> row;
        std::vector<uint16_t> acc, taps;
    };
    /// Screen pixels filtered for one sprite at most: a larger one (the
    /// zoomed kitchen, most of the screen) is scaled by the renderer while it
    /// moves; it is soft and moving fast then, and sharp once it stops.
    static constexpr int64_t kMaxShownPixels = int64_t{512} * 512;
    /// Pictures scaled from have at most this many pixels (a motion's
    /// pictures are at most this large; see SpriteCache::InMotion).
    static constexpr int64_t kMaxPicturePixels = int64_t{1024} * 1024;

    explicit ScaledSprites(SDL_Renderer* renderer);
    ~ScaledSprites();
    ScaledSprites(const ScaledSprites&) = delete;
    ScaledSprites& operator=(const ScaledSprites&) = delete;

    /// Whether the renderer needs this: GPU renderers scale smoothly
    /// themselves (pictures there are uploaded with linear filtering).
    static bool Needed(SDL_Renderer* renderer);
    /// Whether a picture shown over `dst` of a targetW x targetH target is
    /// small enough on the target to be filtered every frame.
    static bool Worth(const SDL_FRect& dst, int targetW, int targetH);

    /// Draws `image` (RGBA rows, unmirrored; `version` tells pictures at the
    /// same address apart) mirrored as asked onto `dst` of the current
    /// target of targetW x targetH pixels, tinted. `id` names the sprite or
    /// control. False when nothing of it lands on the target.
    bool Draw(uint64_t id, const RgbaImage& image, uint64_t version, const SDL_FRect& dst, bool flipX, bool flipY,
              Color tint, int targetW, int targetH);
    /// The same from a textureW x textureH texture of the art cache (already
    /// mirrored as it shows; `serial` is the cache's number for it). Its
    /// pixels are read back once when a motion starts (a copy into a kept
    /// target texture), and kept while it moves and a little after.
    bool DrawTexture(uint64_t id, SDL_Texture* texture, uint64_t serial, int textureW, int textureH,
                     const SDL_FRect& dst, Color tint, int targetW, int targetH);

    /// Fills w x h ARGB8888 pixels (rows `pitch` bytes apart) from a
    /// premultiplied iw x ih picture through the two axes: bilinear where a
    /// texel spans more than a pixel, else the average over each pixel's
    /// footprint. What lies outside the picture is see-through. Straight
    /// alpha when `straight`, else premultiplied.
    static void Resample(const uint32_t* premultiplied, int iw, int ih, Axis x, Axis y, int w, int h, uint32_t* out,
                         int pitch, bool straight, Scratch& scratch);

    /// Ends a frame: textures of sprites not drawn in it go, and the copies
    /// of pictures nothing scaled from for a while.
    void EndFrame();
    void Clear();
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return slots_.size(); }
    /// This frame's so far (before EndFrame), the last frame's after it.
    const Stats& FrameStats() const { return stats_; }
    const Stats& LastStats() const { return last_; }

private:
    struct Placement {
        const void* picture = nullptr;
        uint64_t version = 0;
        int imageW = 0, imageH = 0;
        float x = 0, y = 0, w = 0, h = 0;  // the destination relative to the box's corner
        bool flipX = false, flipY = false;
        int boxW = 0, boxH = 0;
        bool operator==(const Placement&) const = default;
    };
    struct Slot {
        KeptTexture kept;
        Placement placed;
        bool valid = false;
        bool whole = false;  // the placed box was not cut by the screen's edge
        uint64_t usedFrame = 0;
    };
    /// A picture being scaled: premultiplied, and halved copies made as
    /// sizes that need them are shown.
    struct Level {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    struct Source {
        const void* picture = nullptr;  // the RgbaImage or SDL_Texture
        uint64_t version = 0;
        std::vector<Level> levels;
        uint64_t usedFrame = 0;
    };
    /// The picture kept premultiplied; `fill` makes the top level's pixels
    /// when it is not (false: it could not).
    template <typename Fill>
    Source* SourceOf(const void* picture, uint64_t version, int w, int h, Fill&& fill);
    template <typename Fill>
    bool DrawFrom(uint64_t id, const void* picture, uint64_t version, int pictureW, int pictureH, const SDL_FRect& dst,
                  bool flipX, bool flipY, Color tint, int targetW, int targetH, Fill&& fill);
    /// Reads a texture's pixels back as ARGB8888 rows.
    bool ReadBack(SDL_Texture* texture, int w, int h, std::vector<uint32_t>& out);
    /// The halved copy to shrink from by (sx, sy) texels a pixel: the
    /// smallest still at least the shown size, made if missing.
    const Level& LevelFor(Source& source, double sx, double sy);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Slot> slots_;
    std::list<Source> sources_;
    SDL_Texture* reader_ = nullptr;  // what textures are copied into to be read back
    int readerW_ = 0, readerH_ = 0;
    Scratch scratch_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    Stats stats_, last_;
};

}  // namespace engine
