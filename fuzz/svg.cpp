// Art: the SVG size reader, then the rasterising path at a small size.

#include <algorithm>

#include <SDL.h>

#include "engine/render/ImageDecoder.h"
#include "engine/render/SvgInfo.h"
#include "engine/scene/Registry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // SDL keeps its error text in a buffer made on a thread's first error and
    // kept for the thread's life; made here, it is not taken for a leak of
    // the first input that fails to draw.
    static const bool errorBufferMade = (SDL_SetError("%s", ""), SDL_ClearError(), true);
    (void)errorBufferMade;
    std::string_view text = fuzz::Bytes(data, size);
    engine::SvgInfo info;
    try {
        info = engine::SvgInfo::Parse(text);
    } catch (const engine::LoadError&) {
        return 0;
    }
    // Drawn small: the drawing, not the pixel count, is what is fuzzed.
    int w = std::clamp(info.width, 1, 64), h = std::clamp(info.height, 1, 64);
    engine::RgbaImage image;
    std::string error;
    engine::ImageDecoder::RasterizeSvg(text, w, h, image, error);
    return 0;
}
