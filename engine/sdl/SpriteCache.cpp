#include "engine/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/render/SvgInfo.h"
#include "engine/sdl/ImageResize.h"

namespace engine {
namespace {

float Quantize(float scale) {
    if (!(scale > 0)) return 0;
    return std::exp2(std::round(std::log2(scale) * 16) / 16);
}

}  // namespace

size_t SpriteCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.sprite);
    h ^= (static_cast<size_t>(k.width) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<size_t>(k.height) * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
    h ^= (static_cast<size_t>(k.column) * 0x165667B19E3779F9ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<size_t>(k.row) * 0x27D4EB2F165667C5ull) + (h << 6) + (h >> 2);
    return h ^ k.kind;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, size_t budgetBytes) : renderer_(renderer), budget_(budgetBytes) {}

SpriteCache::~SpriteCache() { Clear(); }

bool SpriteCache::HasArt(const Sprite& s) {
    return !s.svg.empty() ||
           (s.width > 0 && s.height > 0 && s.pixels.size() >= static_cast<size_t>(s.width) * s.height * 4);
}

void SpriteCache::QuantizedSize(const Sprite& s, float width, float height, int& outW, int& outH) {
    const float sx = s.width > 0 ? width / static_cast<float>(s.width) : 0;
    const float sy = s.height > 0 ? height / static_cast<float>(s.height) : 0;
    outW = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * Quantize(sx))));
    outH = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * Quantize(sy))));
}

void SpriteCache::CapSize(int& w, int& h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    double shrink = std::min({1.0, static_cast<double>(kMaxSide) / w, static_cast<double>(kMaxSide) / h,
                              std::sqrt(static_cast<double>(kMaxPixels) / (static_cast<double>(w) * h))});
    if (shrink < 1) {
        w = std::max(1, static_cast<int>(w * shrink));
        h = std::max(1, static_cast<int>(h * shrink));
    }
}

SpriteCache::Entry* SpriteCache::Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    List::iterator e = it->second;
    // A new sprite may live where a freed one did; its pictures are not ours.
    if (e->owner.expired()) {
        Erase(e);
        return nullptr;
    }
    e->lastFrame = frame_;
    entries_.splice(entries_.begin(), entries_, e);
    if (e->smoothed) {
        // A sketch's smoothing is for the frames it stands in; handed out
        // again, the picture scales as every other does (smooth scaling on
        // the software renderer is a temporary surface each copy).
        e->smoothed = false;
        if (e->texture) SDL_SetTextureScaleMode(e->texture, PlainScaleMode(renderer_));
    }
    return &*e;
}

SpriteCache::Entry* SpriteCache::Insert(Entry entry) {
    entry.lastFrame = frame_;
    entry.serial = ++serials_;
    bytes_ += entry.bytes;
    entries_.push_front(std::move(entry));
    index_[entries_.front().key] = entries_.begin();
    return &entries_.front();
}

void SpriteCache::MakeRoom(size_t bytes) {
    // Pictures drawn in this frame or the last may be drawn again later in
    // this one; the others can go now rather than at the frame's end.
    while (bytes_ + bytes > budget_ && !entries_.empty() && entries_.back().lastFrame + 1 < frame_)
        Erase(std::prev(entries_.end()));
}

void SpriteCache::Erase(List::iterator it) {
    if (it->texture) SDL_DestroyTexture(it->texture);
    bytes_ -= it->bytes;
    index_.erase(it->key);
    entries_.erase(it);
}

bool SpriteCache::Rasterize(const Sprite& s, int w, int h, RgbaImage& out) {
    // Drawing SVG is the slow part of a start; pictures of earlier runs are
    // kept as they were made, before any mirroring (that is cheap to redo).
    if (!s.svg.empty() && disk_.Load(s.svg, w, h, out)) return true;
    const uint64_t start = SDL_GetPerformanceCounter();
    bool ok = false;
    std::string error;
    if (!s.svg.empty()) {
        // SDL_image draws SVG at one scale for both axes; draw at the larger
        // one and narrow the other axis by resampling.
        const double sx = s.width > 0 ? static_cast<double>(w) / s.width : 1;
        const double sy = s.height > 0 ? static_cast<double>(h) / s.height : 1;
        const bool wide = sx >= sy;
        ok = ImageDecoder::RasterizeSvg(s.svg, wide ? w : 0, wide ? 0 : h, out, error);
        if (ok && (std::abs(out.width - w) > 1 || std::abs(out.height - h) > 1)) out = ImageResize::Resize(out, w, h);
        if (ok && out.width > 0 && out.height > 0) disk_.Store(s.svg, w, h, out);
    } else if (HasArt(s)) {
        RgbaImage src{s.width, s.height, s.pixels};
        out = (w == s.width && h == s.height) ? std::move(src) : ImageResize::Resize(src, w, h);
        ok = true;
    }
    if (!ok && !error.empty())
        SDL_Log("Could not draw sprite %s: %s", s.path.empty() ? s.name.c_str() : s.path.c_str(), error.c_str());
    ++rasterCount_;
    rasterSeconds_ +=
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    return ok && out.width > 0 && out.height > 0;
}

bool SpriteCache::Tileable(const Sprite& s, int w, int h) {
    return !s.svg.empty() && w <= kMaxSide && h <= kMaxSide && int64_t{w} * h <= kMaxPixels &&
           !SvgInfo::Cropped(s.svg, w, h, 0, 0, 1, 1).empty();
}

bool SpriteCache::RasterizeTile(const Sprite& s, int w, int h, int x, int y, int tileW, int tileH, RgbaImage& out) {
    const std::string part = SvgInfo::Cropped(s.svg, w, h, x, y, tileW, tileH);
    if (part.empty()) return false;
    // The reframed document is a picture of its own to the disk cache.
    if (disk_.Load(part, tileW, tileH, out)) return true;
    const uint64_t start = SDL_GetPerformanceCounter();
    std::string error;
    bool ok = ImageDecoder::RasterizeSvg(part, tileW, tileH, out, error);
    if (ok && (out.width != tileW || out.height != tileH)) {
        // A rounding of the rasterizer's own size: cut or pad to the tile.
        RgbaImage fit{tileW, tileH, std::vector<uint8_t>(static_cast<size_t>(tileW) * tileH * 4, 0)};
        const int cw = std::min(tileW, out.width), ch = std::min(tileH, out.height);
        for (int row = 0; row < ch; ++row)
            std::copy_n(out.pixels.begin() + static_cast<ptrdiff_t>(row) * out.width * 4, cw * 4,
                        fit.pixels.begin() + static_cast<ptrdiff_t>(row) * tileW * 4);
        out = std::move(fit);
    }
    if (ok) disk_.Store(part, tileW, tileH, out);
    return CountPart(s, ok, error, start);
}

bool SpriteCache::CountPart(const Sprite& s, bool ok, const std::string& error, uint64_t start) {
    if (!ok)
        SDL_Log("Could not draw a part of sprite %s: %s", s.path.empty() ? s.name.c_str() : s.path.c_str(),
                error.c_str());
    ++rasterCount_;
    rasterSeconds_ +=
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    return ok;
}

SpriteCache::Key SpriteCache::TileKey(const std::shared_ptr<Sprite>& sprite, int width, int height, int column, int row,
                                      bool flipX, bool flipY) const {
    return Key{sprite.get(), width, height, static_cast<uint8_t>(8 | (flipX ? 1 : 0) | (flipY ? 2 : 0)), column, row};
}

bool SpriteCache::HasTile(const std::shared_ptr<Sprite>& sprite, int width, int height, int column, int row, bool flipX,
                          bool flipY) {
    if (!sprite) return false;
    auto it = index_.find(TileKey(sprite, width, height, column, row, flipX, flipY));
    return it != index_.end() && !it->second->owner.expired();
}

SpriteCache::Texture SpriteCache::Tile(const std::shared_ptr<Sprite>& sprite, int width, int height, int column,
                                       int row, bool flipX, bool flipY) {
    if (!sprite || !HasArt(*sprite)) return {};
    const Key key = TileKey(sprite, width, height, column, row, flipX, flipY);
    if (Entry* e = Find(key)) return {e->texture, e->width, e->height, e->opaque, e->serial};
    // The tile's place in the picture as shown; mirrored, it comes from the
    // other side of the picture as drawn.
    const int x = column * kTileSide, y = row * kTileSide;
    const int tileW = std::min(kTileSide, width - x), tileH = std::min(kTileSide, height - y);
    Entry entry{key, sprite};
    RgbaImage image;
    const bool made = tileW > 0 && tileH > 0 &&
                      RasterizeTile(*sprite, width, height, flipX ? width - x - tileW : x,
                                    flipY ? height - y - tileH : y, tileW, tileH, image);
    return Keep(std::move(entry), made ? &image : nullptr, flipX, flipY);
}

SpriteCache::Texture SpriteCache::Keep(Entry entry, RgbaImage* image, bool flipX, bool flipY) {
    // A failed picture (no image) is remembered as empty, so it is not retried every frame.
    if (image) {
        ImageResize::Flip(*image, flipX, flipY);
        MakeRoom(image->pixels.size());
        const bool opaque = IsOpaque(*image);
        entry.texture = Upload(renderer_, *image, SDL_TEXTUREACCESS_STATIC, opaque);
        if (entry.texture) {
            entry.width = image->width;
            entry.height = image->height;
            entry.opaque = opaque;
            entry.bytes = static_cast<size_t>(image->width) * image->height * 4;
        }
    }
    Entry* e = Insert(std::move(entry));
    return {e->texture, e->width, e->height, e->opaque, e->serial};
}

bool SpriteCache::IsOpaque(const RgbaImage& image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255) return false;
    return !image.pixels.empty();
}

Uint32 SpriteCache::OpaqueFormat(SDL_Renderer* renderer) {
    // A picture without see-through pixels copies fastest in the format of
    // what it is copied onto: the software renderer then moves whole rows
    // instead of converting each pixel (ARGB onto an RGB window goes through
    // SDL's per-pixel masked blit).
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 f = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return f == SDL_PIXELFORMAT_RGB888 ? f : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

SDL_Texture* SpriteCache::Upload(SDL_Renderer* renderer, const RgbaImage& image, SDL_TextureAccess access,
                                 bool opaque) {
    // ARGB8888 matches the window surfaces of the software renderer, whose
    // blits are fastest without a format change; GPU renderers take it too.
    const Uint32 format = opaque ? OpaqueFormat(renderer) : Uint32{SDL_PIXELFORMAT_ARGB8888};
    SDL_Texture* t = SDL_CreateTexture(renderer, format, access, image.width, image.height);
    if (!t && format != SDL_PIXELFORMAT_ARGB8888)
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, image.width, image.height);
    if (!t) return nullptr;
    Uint32 made = Uint32{SDL_PIXELFORMAT_ARGB8888};
    SDL_QueryTexture(t, &made, nullptr, nullptr, nullptr);
    // Converted a strip of rows at a time: a whole second copy of a large
    // picture (13 MB for a zoomed background) was most of a zoom's peak memory.
    constexpr int kStripRows = 64;
    const int pitch = image.width * 4;
    std::vector<uint8_t> strip(static_cast<size_t>(pitch) * std::min(kStripRows, image.height));
    for (int y = 0; y < image.height; y += kStripRows) {
        const int rows = std::min(kStripRows, image.height - y);
        SDL_ConvertPixels(image.width, rows, SDL_PIXELFORMAT_RGBA32,
                          image.pixels.data() + static_cast<size_t>(y) * pitch, pitch, made, strip.data(), pitch);
        const SDL_Rect r{0, y, image.width, rows};
        SDL_UpdateTexture(t, &r, strip.data(), pitch);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, PlainScaleMode(renderer));
    return t;
}

SDL_ScaleMode SpriteCache::PlainScaleMode(SDL_Renderer* renderer) {
    // Pictures are made at their shown size, so scaling is rare and small;
    // the software renderer's smooth scaling of blended pictures goes through
    // a temporary copy each time, which costs more than it shows.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

SpriteCache::Texture SpriteCache::Get(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX,
                                      bool flipY) {
    if (!sprite || !HasArt(*sprite)) return {};
    CapSize(width, height);
    const Key key{sprite.get(), width, height, static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0))};
    if (Entry* e = Find(key)) return {e->texture, e->width, e->height, e->opaque, e->serial};

    Entry entry{key, sprite};
    RgbaImage image;
    const bool made = Rasterize(*sprite, width, height, image);
    return Keep(std::move(entry), made ? &image : nullptr, flipX, flipY);
}

bool SpriteCache::Has(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX, bool flipY) {
    if (!sprite) return false;
    CapSize(width, height);
    const Key key{sprite.get(), width, height, static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0))};
    auto it = index_.find(key);
    return it != index_.end() && !it->second->owner.expired();
}

SpriteCache::Texture SpriteCache::Covering(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX,
                                           bool flipY) {
    if (!sprite) return {};
    const uint8_t kind = static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0));
    const Entry* best = nullptr;
    for (const Entry& e : entries_)
        if (e.key.sprite == sprite.get() && e.key.kind == kind && e.texture && e.width >= width && e.height >= height &&
            !e.owner.expired() && (!best || int64_t{e.width} * e.height < int64_t{best->width} * best->height))
            best = &e;
    if (!best) return {};
    Entry* e = Find(best->key);  // marks it used this frame
    return e ? Texture{e->texture, e->width, e->height, e->opaque, e->serial} : Texture{};
}

SpriteCache::Texture SpriteCache::Largest(const std::shared_ptr<Sprite>& sprite, int width, int height, float fraction,
                                          bool flipX, bool flipY) {
    if (!sprite) return {};
    const uint8_t kind = static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0));
    const Entry* best = nullptr;
    for (const Entry& e : entries_)
        if (e.key.sprite == sprite.get() && e.key.kind == kind && e.texture && !e.owner.expired() &&
            (!best || int64_t{e.width} * e.height > int64_t{best->width} * best->height))
            best = &e;
    if (!best || best->width < width * fraction || best->height < height * fraction) return {};
    Entry* e = Find(best->key);  // marks it used this frame
    return e ? Texture{e->texture, e->width, e->height, e->opaque, e->serial} : Texture{};
}

SpriteCache::Texture SpriteCache::Sketch(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX,
                                         bool flipY) {
    const int w = std::max(1, width / kSketchDivisor), h = std::max(1, height / kSketchDivisor);
    // Pixel art is only resampled, which costs little; drawing documents is what the cap is for.
    if (sprite && !sprite->svg.empty() && !Has(sprite, w, h, flipX, flipY)) {
        if (sketchesMade_ >= kSketchesPerFrame) return {};
        ++sketchesMade_;
    }
    const Texture t = Get(sprite, w, h, flipX, flipY);
    // Blocky drawn three times as large; smoothing costs the software
    // renderer a temporary copy, but only for the frame or two it shows:
    // the next to take the picture from the cache gets it unsmoothed.
    if (t && (w < width || h < height)) {
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        int cw = w, ch = h;
        CapSize(cw, ch);
        const auto it = index_.find(Key{sprite.get(), cw, ch, static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0))});
        if (it != index_.end()) it->second->smoothed = true;
    }
    return t;
}

int SpriteCache::BandRows(int width, int height) {
    // As many equal bands as the pixels need, so none is a sliver.
    const int64_t pixels = int64_t{width} * height;
    const int64_t bands = (pixels + kPartPixels - 1) / kPartPixels;
    return static_cast<int>((height + bands - 1) / std::max<int64_t>(1, bands));
}

bool SpriteCache::MadeInParts(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX, bool flipY) {
    if (!sprite || !HasArt(*sprite)) return false;
    CapSize(width, height);
    const Key key{sprite.get(), width, height, static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0))};
    if (auto it = pending_.find(key); it != pending_.end() && !it->second.owner.expired()) return true;
    return int64_t{width} * height > kPartPixels && !Has(sprite, width, height, flipX, flipY) &&
           Tileable(*sprite, width, height);
}

int SpriteCache::BandsMade(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX, bool flipY) const {
    if (!sprite) return 0;
    CapSize(width, height);
    auto it = pending_.find(Key{sprite.get(), width, height, static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0))});
    return it == pending_.end() || it->second.owner.expired() ? 0 : it->second.bandsMade;
}

bool SpriteCache::RasterizeBand(const Sprite& s, int w, int h, int y, int rows, RgbaImage& out) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const std::string part = SvgInfo::Cropped(s.svg, w, h, 0, y, w, rows);
    std::string error;
    const bool ok = !part.empty() && ImageDecoder::RasterizeSvg(part, w, rows, out, error);
    return CountPart(s, ok, error, start);
}

bool SpriteCache::MakePart(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX, bool flipY) {
    if (!sprite || !HasArt(*sprite)) return true;
    CapSize(width, height);
    const Key key{sprite.get(), width, height, static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0))};
    if (Find(key)) return true;
    auto it = pending_.find(key);
    if (it != pending_.end() && it->second.owner.expired()) {
        pending_.erase(it);
        it = pending_.end();
    }
    if (it == pending_.end()) {
        if (int64_t{width} * height <= kPartPixels || !Tileable(*sprite, width, height)) {
            Get(sprite, width, height, flipX, flipY);
            return true;
        }
        if (FromDisk(sprite, width, height, flipX, flipY)) return true;
        MakeRoom(static_cast<size_t>(width) * height * 4);
        Pending fresh;
        fresh.owner = sprite;
        fresh.image = RgbaImage{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
        it = pending_.emplace(key, std::move(fresh)).first;
    }
    Pending& p = it->second;
    p.lastFrame = frame_;
    const int y = p.rowsMade, rows = std::min(BandRows(width, height), height - y);
    RgbaImage band;
    if (!RasterizeBand(*sprite, width, height, y, rows, band)) {
        // Remembered as failed, as a whole picture that fails is.
        pending_.erase(it);
        Keep(Entry{key, sprite}, nullptr, flipX, flipY);
        return true;
    }
    // The rasterizer may round its own size by a pixel: take what fits.
    const int cw = std::min(width, band.width), ch = std::min(rows, band.height);
    for (int row = 0; row < ch; ++row)
        std::copy_n(band.pixels.begin() + static_cast<ptrdiff_t>(row) * band.width * 4, cw * 4,
                    p.image.pixels.begin() + (static_cast<ptrdiff_t>(y + row) * width) * 4);
    p.rowsMade += rows;
    ++p.bandsMade;
    if (p.rowsMade < height) return false;
    RgbaImage whole = std::move(p.image);
    pending_.erase(it);
    // Kept on disk whole, as if made at once: the next run reads it back in one go.
    disk_.Store(sprite->svg, width, height, whole);
    Keep(Entry{key, sprite}, &whole, flipX, flipY);
    return true;
}

bool SpriteCache::FromDisk(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX, bool flipY) {
    // Kept whole on disk by an earlier run: reading it back costs a few
    // milliseconds, less than one band.
    RgbaImage image;
    if (sprite->svg.empty() || !disk_.Load(sprite->svg, width, height, image)) return false;
    Keep(Entry{Key{sprite.get(), width, height, static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0))}, sprite},
         &image, flipX, flipY);
    return true;
}

SpriteCache::Texture SpriteCache::Sharp(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX,
                                        bool flipY) {
    if (!MadeInParts(sprite, width, height, flipX, flipY)) return Get(sprite, width, height, flipX, flipY);
    CapSize(width, height);
    const bool started = BandsMade(sprite, width, height, flipX, flipY) > 0;
    if (!started && FromDisk(sprite, width, height, flipX, flipY)) return Get(sprite, width, height, flipX, flipY);
    Texture standIn = Largest(sprite, width, height, 0, flipX, flipY);
    // With nothing to show yet, the frame's turn goes to a sketch, and the
    // bands start in the next.
    if (!standIn && !started)
        if ((standIn = Sketch(sprite, width, height, flipX, flipY))) return standIn;
    if (MakePart(sprite, width, height, flipX, flipY)) return Get(sprite, width, height, flipX, flipY);
    return standIn;
}

SpriteCache::Texture SpriteCache::InMotion(const std::shared_ptr<Sprite>& sprite, int width, int height, bool flipX,
                                           bool flipY) {
    if (!sprite || !HasArt(*sprite)) return {};
    if (Texture t = Covering(sprite, width, height, flipX, flipY)) return t;
    if (width > sprite->width || height > sprite->height || int64_t{sprite->width} * sprite->height > kMovingArtPixels)
        return {};
    return Sharp(sprite, sprite->width, sprite->height, flipX, flipY);
}

const RgbaImage* SpriteCache::Image(const std::shared_ptr<Sprite>& sprite, int width, int height, uint64_t* serial) {
    if (!sprite || !HasArt(*sprite)) return nullptr;
    CapSize(width, height);
    const Key key{sprite.get(), width, height, 4};
    Entry* e = Find(key);
    if (!e) {
        Entry entry{key, sprite};
        MakeRoom(static_cast<size_t>(width) * height * 4);
        auto image = std::make_unique<RgbaImage>();
        if (Rasterize(*sprite, width, height, *image)) {
            entry.width = image->width;
            entry.height = image->height;
            entry.bytes = image->pixels.size();
            entry.image = std::move(image);
        }
        e = Insert(std::move(entry));
    }
    if (serial) *serial = e->serial;
    return e->image.get();
}

bool SpriteCache::HasImage(const std::shared_ptr<Sprite>& sprite, int width, int height) {
    if (!sprite) return false;
    CapSize(width, height);
    auto it = index_.find(Key{sprite.get(), width, height, 4});
    return it != index_.end() && !it->second->owner.expired();
}

const RgbaImage* SpriteCache::NearestImage(const std::shared_ptr<Sprite>& sprite, int width, int height, float maxRatio,
                                           uint64_t* serial) {
    if (!sprite) return nullptr;
    CapSize(width, height);
    const Entry* best = nullptr;
    double bestRatio = 0;
    for (const Entry& e : entries_) {
        if (e.key.sprite != sprite.get() || e.key.kind != 4 || !e.image || e.owner.expired()) continue;
        const double rx = static_cast<double>(e.width) / width, ry = static_cast<double>(e.height) / height;
        const double ratio = std::max({rx, 1 / rx, ry, 1 / ry});
        if (!best || ratio < bestRatio) best = &e, bestRatio = ratio;
    }
    if (!best || (maxRatio > 0 && bestRatio > maxRatio)) return nullptr;
    Entry* e = Find(best->key);  // marks it used this frame
    if (!e) return nullptr;
    if (serial) *serial = e->serial;
    return e->image.get();
}

void SpriteCache::EndFrame() {
    // Sprites that are gone leave pictures nobody can ask for again; sweep
    // them now and then rather than walk the list every frame.
    if (frame_ % 120 == 0)
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto next = std::next(it);
            if (it->owner.expired()) Erase(it);
            it = next;
        }
    while (bytes_ > budget_ && !entries_.empty() && entries_.back().lastFrame != frame_)
        Erase(std::prev(entries_.end()));
    // A picture half made and not asked for since (its size changed, its
    // thing went) is dropped rather than kept outside the budget.
    for (auto it = pending_.begin(); it != pending_.end();)
        it = it->second.owner.expired() || it->second.lastFrame + kPendingFrames < frame_ ? pending_.erase(it)
                                                                                          : std::next(it);
    ++frame_;
    sharpTaken_ = false;
    sketchesMade_ = 0;
}

void SpriteCache::Clear() {
    pending_.clear();
    while (!entries_.empty()) Erase(entries_.begin());
}

}  // namespace engine
