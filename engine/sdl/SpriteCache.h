#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include <SDL.h>

#include "engine/render/ImageDecoder.h"
#include "engine/sdl/ArtDiskCache.h"

namespace engine {

class Sprite;

/// Sprite art as textures at the pixel size it is shown, made once and kept
/// while it is used: SVG art is rasterized at that size and PNG art resampled
/// to it, so no frame ever scales a picture (the software renderer blits 1:1,
/// and nothing goes blurry or blocky). Least recently used pictures go once
/// the cache holds more than its budget; a picture drawn this frame is never
/// dropped, so a scene that needs more than the budget still draws.
///
/// A sprite is known by its object: art is treated as fixed once loaded.
class SpriteCache {
public:
    /// Soft: what a frame draws is kept whatever it costs. Beyond it go the
    /// pictures of sizes and scenes gone by, read back from the packed disk
    /// cache in milliseconds when needed again. At 24 MiB a whole pizza in a
    /// 1280 x 720 window peaks at about 100 MiB of memory; below 20 the
    /// zoomed oven's pictures push each other out and stay soft.
    static constexpr size_t kDefaultBudget = size_t{24} << 20;
    /// Larger sizes are drawn from a picture scaled down to fit these.
    static constexpr int kMaxSide = 4096;
    static constexpr int64_t kMaxPixels = int64_t{4096} * 2048;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        /// Every pixel fully opaque: an untinted, unturned copy needs no blending.
        bool opaque = false;
        /// No other picture made by this cache has it (one made again at the
        /// same address gets another).
        uint64_t serial = 0;
        explicit operator bool() const { return texture != nullptr; }
    };

    explicit SpriteCache(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudget);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// Whether the sprite has anything to draw (SVG source or pixels).
    static bool HasArt(const Sprite& sprite);
    /// The size to use while a sprite's size keeps changing (a scale tween):
    /// the scale rounded to steps of 1/16 octave (about 4%), so an animation
    /// reuses a handful of pictures instead of rasterizing every frame.
    static void QuantizedSize(const Sprite& sprite, float width, float height, int& outW, int& outH);

    /// The sprite's picture at width x height pixels (capped to kMaxSide),
    /// mirrored as asked. Empty when the sprite has no art or it fails to draw.
    Texture Get(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false, bool flipY = false);
    /// Whether the picture Get would return for these arguments is made.
    bool Has(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false, bool flipY = false);
    /// Pictures made or read back from disk so far: a frame that made one
    /// lets the next wait (see SdlRenderer).
    uint64_t NewPictures() const { return rasterCount_ + disk_.Hits(); }
    /// The smallest picture of the sprite already made (mirrored as asked)
    /// that is at least width x height, or an empty Texture. Nothing is made.
    Texture Covering(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false,
                     bool flipY = false);
    /// A picture for a size in motion (a scale tween, a filling bar), drawn
    /// scaled: one already made that covers the size (a shrinking picture has
    /// one, so has one that grew there before), or else, below the art's own
    /// size, the picture at that size, which covers the rest of a growth. So
    /// a motion makes at most one picture. Empty when neither applies (art
    /// shown above its own size, or larger than kMovingArtPixels): the caller
    /// then uses a stepped size (QuantizedSize).
    Texture InMotion(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false,
                     bool flipY = false);
    /// The largest picture of the sprite already made (mirrored as asked) if
    /// it is at least `fraction` of width x height on each side, or an empty
    /// Texture. Nothing is made.
    Texture Largest(const std::shared_ptr<Sprite>& sprite, int width, int height, float fraction, bool flipX = false,
                    bool flipY = false);
    static constexpr int64_t kMovingArtPixels = int64_t{1024} * 1024;

    /// One sharp picture a frame, shared by the world's sprites and the
    /// controls: a frame that asks for more (a scene's first, a zoom that
    /// stops) draws the others from a picture they have, or a sketch, and
    /// they get theirs in the frames after.
    bool SharpTaken() const { return sharpTaken_; }
    void TakeSharp() { sharpTaken_ = true; }
    /// A stand-in for a picture that is not made yet: the sprite at a third
    /// of width x height (a ninth of the cost), smoothed when drawn larger.
    /// A frame makes at most kSketchesPerFrame of them from SVG art (a sketch
    /// costs more than its pixels: most of a small picture's time is reading
    /// its document); past those it is empty and the thing waits a frame or two.
    static constexpr int kSketchDivisor = 3;
    static constexpr int kSketchesPerFrame = 3;
    Texture Sketch(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false,
                   bool flipY = false);

    /// A picture with more pixels than this (about a fifth of a 1280 x 720
    /// screen, some 7 ms to draw) is made in full-width bands of at most
    /// this many pixels, one a call, each drawn from the document reframed
    /// to it, and assembled into one picture with the last.
    static constexpr int64_t kPartPixels = int64_t{192} * 1024;
    /// Whether the picture Get would return for these arguments is not made
    /// and would be made in bands (SVG art larger than kPartPixels whose root
    /// allows reframing; see SvgInfo::Cropped).
    bool MadeInParts(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false,
                     bool flipY = false);
    /// Makes the next band of that picture (or all of it when it is small,
    /// cannot be reframed, or is read back whole from the disk cache, which
    /// costs a few milliseconds); true once the whole picture is made, which
    /// Get and Has then find like any other.
    bool MakePart(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false, bool flipY = false);
    /// The picture Get returns, but one too large for a frame comes a band a
    /// call: until its last band, whatever picture the sprite already has
    /// stands in, or its sketch, or nothing (past the frame's sketches).
    Texture Sharp(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false, bool flipY = false);
    /// Bands made so far of a picture being made in parts (0 when none is).
    int BandsMade(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX = false,
                  bool flipY = false) const;

    /// Pictures much larger than the screen (a zoomed background) are made
    /// in square tiles of this side, on a grid from the picture's top-left
    /// corner as shown (after mirroring), and only those on screen are made.
    static constexpr int kTileSide = 256;
    /// Whether the sprite's picture at width x height can be made a tile at a
    /// time, each for the cost of its own pixels (SVG art whose root allows
    /// reframing; see SvgInfo::Cropped).
    static bool Tileable(const Sprite& sprite, int width, int height);
    /// Tile (column, row) of the sprite's picture at width x height, made if
    /// missing; the same pixels the whole picture has there.
    Texture Tile(const std::shared_ptr<Sprite>& sprite, int width, int height, int column, int row, bool flipX = false,
                 bool flipY = false);
    bool HasTile(const std::shared_ptr<Sprite>& sprite, int width, int height, int column, int row, bool flipX = false,
                 bool flipY = false);
    /// The same picture in memory, RGBA rows from the top (masks and scratch
    /// cards work on pixels); nullptr when there is no art.
    /// `serial`, when given, receives a number no other picture made by
    /// this cache has (a picture made again at the same address gets another).
    const RgbaImage* Image(const std::shared_ptr<Sprite>& sprite, int width, int height, uint64_t* serial = nullptr);
    /// Whether the picture Image would return for these arguments is made.
    bool HasImage(const std::shared_ptr<Sprite>& sprite, int width, int height);
    /// The in-memory picture of the sprite already made whose size is
    /// nearest width x height (by the larger of the two sides' ratios), if
    /// that ratio is at most `maxRatio` (0: any); nullptr otherwise. Nothing
    /// is made.
    const RgbaImage* NearestImage(const std::shared_ptr<Sprite>& sprite, int width, int height, float maxRatio,
                                  uint64_t* serial = nullptr);

    /// Ends a frame: drops least recently used pictures beyond the budget and
    /// those of sprites that are gone.
    void EndFrame();
    void Clear();
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t Budget() const { return budget_; }
    /// Where SVG pictures are kept between runs (see ArtDiskCache); a cache
    /// without a directory, the default, keeps nothing.
    void SetDiskCache(ArtDiskCache disk) { disk_ = std::move(disk); }
    ArtDiskCache& Disk() { return disk_; }

    size_t Bytes() const { return bytes_; }
    size_t EntryCount() const { return entries_.size(); }
    /// Pictures made so far and the time spent making them (those read back
    /// from the disk cache are not made: see Disk()).
    uint64_t RasterCount() const { return rasterCount_; }
    double RasterSeconds() const { return rasterSeconds_; }

    /// Whether every pixel is fully opaque.
    static bool IsOpaque(const RgbaImage& image);
    /// RGBA rows as a texture in the renderer's fast format (for an opaque
    /// picture, the window's own); nullptr on failure.
    static SDL_Texture* Upload(SDL_Renderer* renderer, const RgbaImage& image,
                               SDL_TextureAccess access = SDL_TEXTUREACCESS_STATIC, bool opaque = false);
    /// How a picture is scaled when it is not drawn at its own size: to the
    /// nearest texel on the software renderer, smoothly on others.
    static SDL_ScaleMode PlainScaleMode(SDL_Renderer* renderer);
    /// The texture format opaque pictures are uploaded in.
    static Uint32 OpaqueFormat(SDL_Renderer* renderer);

private:
    struct Key {
        const Sprite* sprite;
        int width, height;
        uint8_t kind;  // bit 0 flipX, bit 1 flipY, bit 2 in memory, bit 3 a tile
        int column = 0, row = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::weak_ptr<Sprite> owner;
        SDL_Texture* texture = nullptr;
        std::unique_ptr<RgbaImage> image;
        int width = 0, height = 0;
        bool opaque = false;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
        uint64_t serial = 0;
        bool smoothed = false;  // scaled smoothly while it stands in as a sketch
    };
    using List = std::list<Entry>;

    Entry* Find(const Key& key);
    Entry* Insert(Entry entry);
    /// Uploads a made picture (mirrored as asked) into `entry` and keeps it;
    /// with no image the entry is kept empty.
    Texture Keep(Entry entry, RgbaImage* image, bool flipX, bool flipY);
    void Erase(List::iterator it);
    /// Lets least recently used pictures go before `bytes` more are made,
    /// so a new picture takes the place of old ones instead of adding to
    /// them until the frame ends (the peak of a picture made while the
    /// budget is full).
    void MakeRoom(size_t bytes);
    bool Rasterize(const Sprite& sprite, int width, int height, RgbaImage& out);
    bool RasterizeTile(const Sprite& sprite, int width, int height, int x, int y, int tileW, int tileH, RgbaImage& out);
    Key TileKey(const std::shared_ptr<Sprite>& sprite, int width, int height, int column, int row, bool flipX,
                bool flipY) const;
    static void CapSize(int& width, int& height);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    ArtDiskCache disk_;
    List entries_;  // most recently used first
    std::unordered_map<Key, List::iterator, KeyHash> index_;
    /// A picture being made in bands, rows from the top as they come.
    struct Pending {
        std::weak_ptr<Sprite> owner;
        RgbaImage image;
        int rowsMade = 0, bandsMade = 0;
        uint64_t lastFrame = 0;
    };
    static constexpr uint64_t kPendingFrames = 120;
    static int BandRows(int width, int height);
    /// Keeps the whole picture if the disk cache has it.
    bool FromDisk(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX, bool flipY);
    bool RasterizeBand(const Sprite& sprite, int width, int height, int y, int rows, RgbaImage& out);
    /// A part (tile or band) drawn since `start`: counted and timed, its failure logged; returns `ok`.
    bool CountPart(const Sprite& sprite, bool ok, const std::string& error, uint64_t start);

    std::unordered_map<Key, Pending, KeyHash> pending_;
    bool sharpTaken_ = false;
    int sketchesMade_ = 0;
    uint64_t rasterCount_ = 0;
    double rasterSeconds_ = 0;
    uint64_t serials_ = 0;
};

}  // namespace engine
