/*
 * Registers the label's own fields and its SetText operation with the component registry, after
 * the fields every Graphic describes.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Registry.h"

namespace engine {

template <>
struct EnumNames<TextAlignment> {
    // Same order as the TextAlignment enumerators, so entry 4 is MiddleCenter; reordering one list
    // means reordering the other.
    static constexpr std::array names{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

ENGINE_REGISTER_COMPONENT(Text) {
    Graphic::DescribeFields(t);
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("font", &Text::font);
    t.Field("textKey", &Text::textKey);
    t.Operation("SetText", &Text::SetText);
}

}  // namespace engine
