/*
 * Fits a picture into its rectangle, sizes the rectangle from the sprite, and registers the fields
 * and the operation that scenes can use.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The names follow the order of the enumerators in Image::Type.
template <>
struct EnumNames<Image::Type> {
    static constexpr std::array names{"Simple", "Filled"};
};
template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};

// Without a sprite, or with an empty side on either rectangle, there is no ratio to keep and the
// rectangle comes back unchanged.
Rect Image::DrawRect(Rect rect) const {
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || rect.w <= 0 || rect.h <= 0)
        return rect;
    float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    // Too wide: a 200x100 sprite in a 300x100 rectangle is drawn 200 wide, moved 50 to the right.
    if (rect.w / rect.h > aspect) {
        float w = rect.h * aspect;
        return {rect.x + (rect.w - w) * 0.5f, rect.y, w, rect.h};
    }
    // Too tall or an exact fit: the same sprite in 200x200 is drawn 100 high with 50 free above
    // and below.
    float h = rect.w / aspect;
    return {rect.x, rect.y + (rect.h - h) * 0.5f, rect.w, h};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    // sizeDelta is added to the span between the anchors, so the result is the sprite's size only
    // where the anchors coincide.
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
        rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

ENGINE_REGISTER_COMPONENT(Image) {
    Graphic::DescribeFields(t);
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    // "type" names the component in a scene file, so scenes set the image's type by this name.
    t.Field("imageType", &Image::type);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Operation("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
