#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;

/// What a rub does: Erase clears the mask under the brush (the surface
/// disappears there), Restore covers it again (the surface comes back).
enum class ScratchMode { Erase, Restore };

template <>
struct EnumNames<ScratchMode> {
    static constexpr std::array names{"Erase", "Restore"};
};

/// A rectangle of mask pixels: columns x..x+w-1, rows y..y+h-1 from the top.
struct MaskRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const MaskRect&) const = default;
};

/// A scratch-card eraser: draws `surfaceSprite` through a mask of one byte per
/// pixel (255 covered, 0 erased; rows from the top, like sprite pixels)
/// stretched over the sprite's box. Rubbing stamps a round brush of
/// `brushSize` mask pixels radius.
///
/// Progress() is the erased fraction of the mask in both modes: in Erase mode
/// it rises while the player rubs, in Restore mode it falls. With
/// `countOpaqueOnly` it counts only the pixels inside the surface's opaque
/// outline, so a round or heart-shaped surface can be finished without
/// rubbing its empty corners. A new mask starts
/// fully covered in Erase mode and fully erased in Restore mode, so rubbing
/// always has something to do. The erased count is kept up to date by every
/// stamp, so a rub costs in proportion to the brush, never to the card.
class ScratchCard : public Cloneable<ScratchCard, Renderer> {
public:
    static constexpr uint8_t kCovered = 255;
    static constexpr uint8_t kErased = 0;
    /// Larger masks are cut to this many pixels a side (memory guard for content values).
    static constexpr int kMaxMaskSide = 4096;

    std::shared_ptr<Sprite> surfaceSprite;
    /// Mask size in pixels; 0 takes the surface sprite's pixel size.
    int maskWidth = 0;
    int maskHeight = 0;
    ScratchMode mode = ScratchMode::Erase;
    /// Progress over the surface's opaque outline only, not its whole box.
    bool countOpaqueOnly = false;
    /// Brush radius in mask pixels.
    float brushSize = 16;
    /// Rubbing by the pointer driver (RubAtWorldPoint) and by the follower.
    bool inputEnabled = true;
    /// While isRubbing, the card rubs along this object's world position every frame.
    Ref<GameObject> follower;
    bool isRubbing = false;
    /// Called with Progress() after each change of the mask and after Fill/Clear.
    std::function<void(float)> onProgress;

    /// Covers the whole mask: nothing erased, Progress() 0.
    void Fill();
    /// Erases the whole mask: Progress() 1.
    void Clear();
    /// Finishes the picture the mode works towards: Clear() in Erase mode, Fill() in Restore mode.
    void Complete();

    /// One brush stamp at a world point (x, y; the card's plane).
    void EraseAt(Vec2 worldPoint);
    /// Stamps along the segment, close enough that the stroke has no gaps.
    void RubLine(Vec2 fromWorld, Vec2 toWorld);
    /// The pointer driver's entry: continues the stroke from the previous call
    /// when that was in this frame or the last one, else starts a new stroke.
    /// Ignored while inputEnabled is false.
    void RubAtWorldPoint(Vec2 worldPoint);
    /// One brush stamp centred on a mask point (pixels, x from the left, y from the top).
    void StampMask(Vec2 maskPoint);

    /// Erased fraction of the mask, 0..1 (0 without a mask).
    float Progress() const;
    int64_t ErasedCount() const { return erased_; }
    int MaskWidth() const { return w_; }
    int MaskHeight() const { return h_; }
    /// The mask bytes (w x h, rows from the top); rebuilt first when the wanted size changed.
    const std::vector<uint8_t>& MaskPixels();
    /// The part of the mask changed since the last call (the whole mask after a
    /// rebuild, Fill or Clear); empty when nothing changed.
    MaskRect TakeDirtyRect();
    /// A world point in mask pixel coordinates; false without a surface sprite.
    bool WorldToMask(Vec2 worldPoint, Vec2& maskPoint) const;

    /// Progress listeners for code; ids for removal. They do not carry over to copies.
    int AddProgressListener(std::function<void(float)> fn);
    void RemoveProgressListener(int id);

    /// Sets the surface; a mask of another size is rebuilt in the mode's starting state.
    void SetSurfaceSprite(std::shared_ptr<Sprite> sprite);
    void SetRubbing(bool rubbing) { isRubbing = rubbing; }

    Bounds WorldBounds() const override;
    std::shared_ptr<Sprite> OutlineSprite() const override { return surfaceSprite; }
    /// Copies keep the picture but not the listeners of the original.
    std::unique_ptr<Component> Clone() const override;

    void Awake() override;
    void Update() override;

private:
    bool EnsureMask();
    int64_t Stamp(float cx, float cy);
    /// Marks the mask pixels whose centres lie inside the surface's outline.
    void BuildCounted();
    int64_t CountedTotal() const { return counted_.empty() ? static_cast<int64_t>(w_) * h_ : countedTotal_; }
    int64_t Stroke(Vec2 a, Vec2 b);
    void Grow(int x0, int y0, int x1, int y1);
    void MarkAllDirty();
    void Notify();

    std::vector<uint8_t> mask_;
    int w_ = 0, h_ = 0;
    int64_t erased_ = 0;            // erased pixels that count towards Progress()
    std::vector<uint8_t> counted_;  // 255 where a pixel counts; empty: every pixel does
    int64_t countedTotal_ = 0;
    bool countedFor_ = false;                                      // countOpaqueOnly when counted_ was built
    std::shared_ptr<Sprite> countedSprite_;                        // the surface counted_ was built for
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = -1, dirtyY1_ = -1;  // inclusive; empty when x1 < x0
    std::vector<std::pair<int, std::function<void(float)>>> listeners_;
    int nextListener_ = 1;
    Vec2 followerLast_;
    bool followerDown_ = false;
    Vec2 pointerLast_;
    uint64_t pointerFrame_ = 0;
    bool pointerDown_ = false;
};

}  // namespace engine
