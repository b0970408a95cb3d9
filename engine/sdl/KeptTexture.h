#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/sdl/ScreenQuad.h"

namespace engine {

/// A streaming texture kept for one sprite's resampled pictures (turned or
/// scaled by our own filtering): it grows in steps as the sprite's box grows
/// and is not made again while the box fits, so a sprite in motion writes
/// into the same texture frame after frame.
struct KeptTexture {
    static constexpr int kStep = 64;
    static int RoundUp(int v) { return (v + kStep - 1) / kStep * kStep; }

    SDL_Texture* texture = nullptr;
    int capacityW = 0, capacityH = 0;

    size_t Bytes() const { return static_cast<size_t>(capacityW) * capacityH * 4; }

    /// Makes sure it holds a w x h box, making a larger texture (blended,
    /// copied 1:1 so nearest) when it does not; `bytes` follows what is
    /// held. Sets `made` when a texture was made (what it held is gone) and
    /// counts each one made in `created`; false when SDL could not make it.
    bool Fit(SDL_Renderer* renderer, int w, int h, size_t& bytes, bool& made, int& created) {
        made = false;
        if (texture && capacityW >= w && capacityH >= h) return true;
        Release(bytes);
        capacityW = std::max(RoundUp(w), capacityW);
        capacityH = std::max(RoundUp(h), capacityH);
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, capacityW, capacityH);
        made = true;
        ++created;
        if (!texture) {
            capacityW = capacityH = 0;
            return false;
        }
        bytes += Bytes();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        return true;
    }

    /// Copies its top-left w x h pixels 1:1 to (x, y) on the renderer's
    /// target, tinted.
    void Copy(SDL_Renderer* renderer, int w, int h, int x, int y, Color tint) const {
        SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
        SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
        const SDL_Rect src{0, 0, w, h}, dst{x, y, w, h};
        SDL_RenderCopy(renderer, texture, &src, &dst);
    }

    /// Lets the texture go; the capacity stays, so a texture made again is
    /// at least as large.
    void Release(size_t& bytes) {
        if (!texture) return;
        SDL_DestroyTexture(texture);
        texture = nullptr;
        bytes -= Bytes();
    }
};

}  // namespace engine
