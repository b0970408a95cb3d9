#pragma once

#include <SDL.h>

namespace engine {

/// Copies `src` of a texture (nullptr: all of its tw x th texels) onto `dst`
/// of the current target, scaled as SDL scales, but only the part that lies
/// on the target. SDL's software renderer scales a copy that crosses the
/// target's edge through a temporary surface the size of the whole
/// destination (cleared, filled, then blitted): a zoomed background cost
/// three times what it shows. Clipping first keeps the mapping within a
/// texel at the cut edges.
void ClippedCopy(SDL_Renderer* renderer, SDL_Texture* texture, int tw, int th, const SDL_Rect* src,
                 const SDL_FRect& dst);

}  // namespace engine
