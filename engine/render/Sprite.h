#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A picture as content gives it: its pixel size, pivot and scale to world
/// units, and the outline of its opaque area (what polygon colliders fit to).
/// Pixels are kept only for PNG art and for what headless tests build by
/// hand; SVG art keeps its source and is rasterized by the drawing backend at
/// the size it is shown.
class Sprite {
public:
    std::string path;           // content path ("Cooking/Pizza/DownKnife.svg"); empty for made-up sprites
    std::string name;           // file name without extension
    int width = 0, height = 0;  // pixels at 1:1
    Vec2 pivot{0.5f, 0.5f};     // 0..1 from the bottom-left corner
    float pixelsPerUnit = 100;
    /// RGBA8 rows from the top, or empty.
    std::vector<uint8_t> pixels;
    /// SVG document text, or empty.
    std::string svg;

    using Outline = std::vector<std::vector<Vec2>>;
    /// Computes the outline on first use (tracing alpha is not free, and most
    /// sprites never need it). Without a source the outline is the sprite's box.
    std::function<Outline(const Sprite&)> outlineSource;

    /// Closed outlines of the opaque area, in local units around the pivot.
    const Outline& GetOutline() const {
        if (!outlineReady_) {
            outline_ = outlineSource ? outlineSource(*this) : Outline{};
            if (outline_.empty()) {
                Rect r = LocalRect();
                outline_ = {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
            }
            outlineReady_ = true;
        }
        return outline_;
    }
    /// Whether the outline is traced already (GetOutline costs nothing then).
    bool OutlineReady() const { return outlineReady_; }
    void SetOutline(Outline o) {
        outline_ = std::move(o);
        outlineReady_ = true;
    }

    Vec2 SizeInUnits() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    /// Local-space box of the sprite around its pivot.
    Rect LocalRect() const {
        Vec2 s = SizeInUnits();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }

private:
    mutable Outline outline_;
    mutable bool outlineReady_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
