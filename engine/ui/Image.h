#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// A sprite (or a plain colour without one) filling its rectangle, or the
/// part of it given by the fill amount.
class Image final : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    /// Shown share, 0..1, for the Filled type.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0
    /// bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    /// Where the picture goes inside `rect` (screen pixels): the whole of it,
    /// or centred with the sprite's proportions when preserveAspect is on.
    Rect DrawRect(Rect rect) const;
    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
};

}  // namespace engine
