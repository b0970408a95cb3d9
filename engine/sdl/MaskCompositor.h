#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

class SpriteCache;
class SpriteMask;
class SpriteRenderer;

/// A live sprite mask of this frame with its world placement.
struct MaskPlacement {
    const SpriteMask* mask = nullptr;
    Mat4 world;
    Vec2 min, max;  // world box on x and y
};

/// Masked sprites: a picture of the sprite with its alpha cut by the masks
/// that apply to it (VisibleInsideMask keeps what lies inside their union,
/// VisibleOutsideMask what lies outside), made in memory and kept until the
/// picture, a mask or their placement relative to each other changes. The
/// caller chooses the picture: at the sprite's shown size once it holds
/// still, one it already has while its size moves (drawn scaled). Each mask
/// is drawn at a stepped size near that picture's own scale, so sprite and
/// masks moving or zooming together (a bitten pizza sliding into its box,
/// the oven's zoom onto it) cost nothing while the picture stays.
///
/// Working on pixels is what the software renderer allows: SDL2 has no blend
/// mode there that writes destination alpha from a mask. Limits: a mask's
/// edge is as sharp as the masked picture's pixels (softened over about a
/// pixel), and a masked sprite that moves against its masks is cut again
/// each frame, costing time in proportion to its pixels and to the area of
/// the masks over it.
class MaskCompositor {
public:
    enum class Outcome { Plain, Hidden, Cut };
    struct Result {
        Outcome outcome = Outcome::Plain;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        /// The cut picture, unmirrored, and which cut made it (a turned
        /// sprite is drawn from these).
        const RgbaImage* image = nullptr;
        uint64_t cut = 0;
    };

    MaskCompositor(SDL_Renderer* renderer, SpriteCache& art);
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    /// The sprite's picture to cut (see SpriteCache::Image), asked only when
    /// a mask reaches the sprite; nullptr: there is none.
    using PictureSource = std::function<const RgbaImage*()>;

    /// The sprite cut from `picture`, which gives the Result's size (the
    /// caller draws it at the shown size), mirrored by bakeFlipX/Y as its
    /// placement needs. Plain: no mask touches it, draw it as usual; Hidden:
    /// nothing of it shows. Without `wantTexture` only the picture in memory
    /// is made (no texture in the Result).
    Result Compose(const SpriteRenderer& sprite, const Mat4& world, const PictureSource& picture, bool bakeFlipX,
                   bool bakeFlipY, const std::vector<MaskPlacement>& masks, bool wantTexture = true);

    /// Drops the pictures of sprites not drawn for a while.
    void EndFrame();
    size_t Bytes() const;
    /// Pictures cut so far, and mask pictures made for them (tests and benchmarks).
    uint64_t CutCount() const { return cuts_; }
    uint64_t MaskPictureCount() const { return maskPictures_; }

private:
    struct Entry {
        std::string key;
        RgbaImage image;  // unmirrored
        bool anyShown = false;
        SDL_Texture* texture = nullptr;
        bool flipX = false, flipY = false;
        uint64_t lastFrame = 0;
        uint64_t cut = 0;
    };

    SDL_Renderer* renderer_;
    SpriteCache& art_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<uint8_t> coverage_;
    uint64_t frame_ = 1;
    uint64_t cuts_ = 0;
    uint64_t maskPictures_ = 0;
};

}  // namespace engine
