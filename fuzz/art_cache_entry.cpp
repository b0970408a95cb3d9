// An entry of the art disk cache (<data-dir>/art-cache) as a later run finds
// it: the input is the file kept for one small picture.

#include "engine/render/ImageDecoder.h"
#include "engine/sdl/ArtDiskCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The seeds are entries of this picture at 4 x 4.
    static const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    const std::filesystem::path dir = fuzz::Scratch() / "art-cache";
    std::filesystem::create_directories(dir);
    engine::ArtDiskCache cache(dir);
    fuzz::WriteFile(cache.FileFor(svg, 4, 4), fuzz::Bytes(data, size));
    engine::RgbaImage image;
    cache.Load(svg, 4, 4, image);
    return 0;
}
