#pragma once
// The drawers that keep one texture per thing they draw (labels, masked
// sprites, scratch cards) hold it in a map entry with the frame it was last
// drawn in, and let go of what has not been drawn for a while.

#include <cstdint>

#include <SDL.h>

namespace engine {

/// Destroys the texture of every entry (each has an `SDL_Texture* texture`).
template <class Map>
void DestroyCachedTextures(Map& entries) {
    for (auto& [key, e] : entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

/// Erases, texture and all, every entry last drawn more than `keepFrames`
/// frames before `frame` (each has `texture` and `uint64_t lastFrame`).
template <class Map>
void DropUndrawnTextures(Map& entries, uint64_t frame, uint64_t keepFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastFrame > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
