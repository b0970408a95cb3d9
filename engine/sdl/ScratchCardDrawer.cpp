#include "engine/sdl/ScratchCardDrawer.h"

#include <cstring>

#include "engine/render/ScratchCard.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/CachedTextures.h"

namespace engine {
namespace {
constexpr uint64_t kKeepFrames = 120;
}

ScratchCardDrawer::ScratchCardDrawer(SDL_Renderer* renderer, SpriteCache& art) : renderer_(renderer), art_(art) {}

ScratchCardDrawer::~ScratchCardDrawer() { DestroyCachedTextures(entries_); }

SpriteCache::Texture ScratchCardDrawer::Picture(ScratchCard& card) {
    const auto& surface = card.surfaceSprite;
    if (!surface || !SpriteCache::HasArt(*surface)) return {};
    const std::vector<uint8_t>& mask = card.MaskPixels();
    const int w = card.MaskWidth(), h = card.MaskHeight();
    if (w <= 0 || h <= 0 || mask.size() < static_cast<size_t>(w) * h) return {};
    // The card keeps its dirty rectangle until someone takes it: take it
    // every time, also when the texture is rebuilt whole below.
    MaskRect dirty = card.TakeDirtyRect();

    const ObjectId id = card.Id();
    Entry& e = entries_[(static_cast<uint64_t>(id.index) << 32) | id.generation];
    e.lastFrame = frame_;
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
        dirty = {0, 0, w, h};
    }
    if (!dirty.Empty()) {
        const RgbaImage* art = art_.Image(surface, w, h);
        if (!art || art->width != w || art->height != h) {
            // Leave nothing half written behind: the next frame starts over.
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
            return {};
        }
        const SDL_Rect rect{dirty.x, dirty.y, dirty.w, dirty.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.texture, &rect, &pixels, &pitch) != 0) return {};
        for (int y = 0; y < dirty.h; ++y) {
            const size_t row = static_cast<size_t>(dirty.y + y) * w + dirty.x;
            const uint8_t* src = &art->pixels[row * 4];
            const uint8_t* m = &mask[row];
            auto* dst = static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < dirty.w; ++x) {
                const uint32_t a = (src[x * 4 + 3] * static_cast<uint32_t>(m[x]) + 127) / 255;
                const uint32_t argb =
                    a << 24 | uint32_t{src[x * 4]} << 16 | uint32_t{src[x * 4 + 1]} << 8 | src[x * 4 + 2];
                std::memcpy(dst + x * 4, &argb, 4);
            }
        }
        SDL_UnlockTexture(e.texture);
        written_ += static_cast<uint64_t>(dirty.w) * dirty.h;
    }
    return {e.texture, w, h};
}

void ScratchCardDrawer::EndFrame() {
    DropUndrawnTextures(entries_, frame_, kKeepFrames);
    ++frame_;
}

size_t ScratchCardDrawer::Bytes() const {
    size_t n = 0;
    for (const auto& [id, e] : entries_) n += static_cast<size_t>(e.width) * e.height * 4;
    return n;
}

}  // namespace engine
