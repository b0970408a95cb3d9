#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A label. The drawing backend lays the text out inside the rectangle with
/// the font at `font` (a content path).
class Text final : public Cloneable<Text, Graphic> {
public:
    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    std::string font;
    /// When set, `text` is the table's text of this name in the chosen
    /// language (the scene loader puts it in, and again at every change).
    std::string textKey;

    void SetText(const std::string& value) { text = value; }
};

}  // namespace engine
