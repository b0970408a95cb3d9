/*
 * Turns a scratch card into a texture showing its surface art, with alpha scaled by a blurred copy
 * of the card's mask. Each card has an entry holding the texture, an RGBA copy of the same pixels
 * and a version. Picture takes the card's dirty rectangle, widens it by the feather, has Soften
 * fill soft_ for that area and rewrites just those pixels. Pixels hands out the copy Picture last
 * wrote, so Picture has to run first. EndFrame closes the frame against which an entry's last use
 * is recorded.
 */
#include "engine/sdl/ScratchCardDrawer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/ScratchCard.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/CachedTextures.h"

namespace engine {
namespace {
constexpr uint64_t kKeepFrames = 120;
}

ScratchCardDrawer::ScratchCardDrawer(SDL_Renderer* renderer, SpriteCache& art) : renderer_(renderer), art_(art) {}

ScratchCardDrawer::~ScratchCardDrawer() { DestroyCachedTextures(entries_); }

// The checks for missing art or a short mask come before the dirty rectangle is taken, so a card
// turned away there keeps its pending changes for a later call.
SpriteCache::Texture ScratchCardDrawer::Picture(ScratchCard& card) {
    const auto& surface = card.surfaceSprite;
    if (!surface || !SpriteCache::HasArt(*surface)) return {};
    const std::vector<uint8_t>& mask = card.MaskPixels();
    const int w = card.MaskWidth(), h = card.MaskHeight();
    if (w <= 0 || h <= 0 || mask.size() < static_cast<size_t>(w) * h) return {};
    // The card keeps its dirty rectangle until someone takes it: take it
    // every time, also when the texture is rebuilt whole below.
    MaskRect dirty = card.TakeDirtyRect();

    Entry& e = entries_[KeyOf(card)];
    e.lastFrame = frame_;
    // The surface is held weakly: the entry does not keep the sprite alive, and a new sprite at a
    // freed one's address does not pass for it.
    const bool sameSurface = !e.surface.expired() && e.surface.lock() == surface;
    if (!e.texture || e.width != w || e.height != h || !sameSurface) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!e.texture) return {};
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.width = w;
        e.height = h;
        e.surface = surface;
        e.pixels.width = w;
        e.pixels.height = h;
        e.pixels.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        dirty = {0, 0, w, h};
    }
    if (!dirty.Empty()) {
        // A changed mask pixel softens its neighbours within the feather too.
        const int x0 = std::max(0, dirty.x - kFeather), y0 = std::max(0, dirty.y - kFeather);
        // Clamped to the mask: with w = 100 and a dirty span of 98..100, x1 stays 100 while x0
        // moves left by kFeather.
        const int x1 = std::min(w, dirty.x + dirty.w + kFeather), y1 = std::min(h, dirty.y + dirty.h + kFeather);
        dirty = {x0, y0, x1 - x0, y1 - y0};
        const RgbaImage* art = art_.Image(surface, w, h);
        if (!art || art->width != w || art->height != h) {
            // Leave nothing half written behind: the next frame starts over.
            SDL_DestroyTexture(e.texture);
            // The dirty rectangle is already taken, so the null texture is what forces a full
            // rebuild on the next call; until then Pixels returns null.
            e.texture = nullptr;
            return {};
        }
        const SDL_Rect rect{dirty.x, dirty.y, dirty.w, dirty.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.texture, &rect, &pixels, &pitch) != 0) return {};
        Soften(mask, w, h, dirty);
        for (int y = 0; y < dirty.h; ++y) {
            // Art and kept copy are addressed by whole-picture rows, soft_ by rows of dirty.w
            // starting at the rectangle's corner.
            const size_t row = static_cast<size_t>(dirty.y + y) * w + dirty.x;
            const uint8_t* src = &art->pixels[row * 4];
            const uint16_t* m = &soft_[static_cast<size_t>(y) * dirty.w];
            auto* dst = static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch;
            uint8_t* kept = &e.pixels.pixels[row * 4];
            for (int x = 0; x < dirty.w; ++x) {
                // m is the mask's sum over the feather's square: 0 .. kWindow * 255.
                const uint32_t a = (src[x * 4 + 3] * static_cast<uint32_t>(m[x]) + kWindow * 255 / 2) / (kWindow * 255);
                // Colour stays unmultiplied, as SDL's blend mode expects. Art alpha 200 under a
                // mask sum of kWindow * 51, a fifth of full, gives 40.
                const uint32_t argb =
                    a << 24 | uint32_t{src[x * 4]} << 16 | uint32_t{src[x * 4 + 1]} << 8 | src[x * 4 + 2];
                std::memcpy(dst + x * 4, &argb, 4);
                std::memcpy(kept + x * 4, src + x * 4, 3);
                kept[x * 4 + 3] = static_cast<uint8_t>(a);
            }
        }
        SDL_UnlockTexture(e.texture);
        e.version = ++versions_;  // across the drawer: an entry made again starts no count over
        written_ += static_cast<uint64_t>(dirty.w) * dirty.h;
    }
    return {e.texture, w, h};
}

// The image belongs to the entry and is rewritten in place, so its address alone does not reveal a
// change; the version does. On null, version is left untouched.
const RgbaImage* ScratchCardDrawer::Pixels(const ScratchCard& card, uint64_t& version) const {
    const auto it = entries_.find(KeyOf(card));
    if (it == entries_.end() || !it->second.texture) return nullptr;
    version = it->second.version;
    return &it->second.pixels;
}

// Index 3 with generation 2 gives 0x0000000300000002, so a reused index with another generation
// gets its own entry.
uint64_t ScratchCardDrawer::KeyOf(const ScratchCard& card) {
    const ObjectId id = card.Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

void ScratchCardDrawer::Soften(const std::vector<uint8_t>& mask, int w, int h, MaskRect r) {
    // A box filter of the mask over (2 kFeather + 1)^2 pixels, edges
    // repeated, as running sums: first along each row (for the rows the
    // square reaches), then down each column.
    auto clampX = [w](int x) { return std::clamp(x, 0, w - 1); };
    auto clampY = [h](int y) { return std::clamp(y, 0, h - 1); };
    const int rows = r.h + 2 * kFeather;
    across_.assign(static_cast<size_t>(rows) * r.w, 0);
    for (int i = 0; i < rows; ++i) {
        const uint8_t* line = &mask[static_cast<size_t>(clampY(r.y - kFeather + i)) * w];
        uint16_t* out = &across_[static_cast<size_t>(i) * r.w];
        uint16_t sum = 0;
        for (int dx = -kFeather; dx <= kFeather; ++dx) sum += line[clampX(r.x + dx)];
        for (int x = 0; x < r.w; ++x) {
            out[x] = sum;
            // Slides the window one pixel right. At the left border pixel 0 is counted kFeather +
            // 1 times at first, and clamping drops it again as many times.
            sum += line[clampX(r.x + x + kFeather + 1)];
            sum -= line[clampX(r.x + x - kFeather)];
        }
    }
    soft_.assign(static_cast<size_t>(r.h) * r.w, 0);
    for (int x = 0; x < r.w; ++x) {
        uint32_t sum = 0;
        for (int i = 0; i < 2 * kFeather + 1; ++i) sum += across_[static_cast<size_t>(i) * r.w + x];
        for (int y = 0; y < r.h; ++y) {
            soft_[static_cast<size_t>(y) * r.w + x] = static_cast<uint16_t>(sum);
            // The last row has no successor: with r.h = 10 and y = 9 the row to add would be 10 +
            // 2 * kFeather, one past the end of across_.
            if (y + 1 < r.h) {
                sum += across_[static_cast<size_t>(y + 2 * kFeather + 1) * r.w + x];
                sum -= across_[static_cast<size_t>(y) * r.w + x];
            }
        }
    }
}

// Stale entries are judged before the counter moves, while those used this frame still carry
// lastFrame equal to frame_.
void ScratchCardDrawer::EndFrame() {
    DropUndrawnTextures(entries_, frame_, kKeepFrames);
    ++frame_;
}

// Counts texture and copy at four bytes a pixel each: a 256 x 256 mask comes to 524288.
size_t ScratchCardDrawer::Bytes() const {
    size_t n = 0;
    for (const auto& [id, e] : entries_) n += static_cast<size_t>(e.width) * e.height * 4 + e.pixels.pixels.size();
    return n;
}

}  // namespace engine
