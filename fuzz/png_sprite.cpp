// A PNG sprite and the "<file>.json" beside it that gives its pivot and
// scale, loaded as a scene loads art. The side file, when there is one,
// follows the picture's bytes after a marker line.

#include <string_view>

#include <SDL.h>

#include "engine/loading/AssetLoader.h"
#include "engine/scene/Registry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // SDL keeps its error text in a buffer made on a thread's first error and
    // kept for the thread's life; made here, it is not taken for a leak of
    // the first input that fails to decode.
    static const bool errorBufferMade = (SDL_SetError("%s", ""), SDL_ClearError(), true);
    (void)errorBufferMade;
    constexpr std::string_view kMarker = "\n--side-file--\n";
    std::string_view bytes = fuzz::Bytes(data, size);
    const std::filesystem::path dir = fuzz::Scratch() / "png";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "art");
    size_t at = bytes.find(kMarker);
    fuzz::WriteFile(dir / "art" / "x.png", bytes.substr(0, at));
    if (at != std::string_view::npos) fuzz::WriteFile(dir / "art" / "x.png.json", bytes.substr(at + kMarker.size()));
    engine::AssetLoader loader(dir);
    try {
        (void)loader.LoadSprite("art/x.png");
    } catch (const engine::LoadError&) {}
    return 0;
}
