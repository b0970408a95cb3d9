// The JSON-with-comments reader as scenes use it: through the scene loader,
// so templates, registry bindings, references and designer events are read
// over the game's real components, templates and art.

#include <cstdio>

#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// A content folder of the scratch directory whose scenes/Fuzz.json is the
// input; everything else is a copy of the project's content (links would
// lead outside the folder, which the loader refuses).
fs::path Content() {
    static const fs::path root = [] {
        const fs::path real = PIZZA_CONTENT_DIR;
        fs::path r = fuzz::Scratch() / "content";
        fs::create_directories(r / "scenes");
        for (auto& e : fs::directory_iterator(real))
            if (e.path().filename() != "scenes")
                fs::copy(e.path(), r / e.path().filename(), fs::copy_options::recursive);
        fs::copy(real / "scenes" / "templates", r / "scenes" / "templates", fs::copy_options::recursive);
        return r;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::AssetLoader assets(Content());
    fuzz::WriteFile(Content() / "scenes" / "Fuzz.json", fuzz::Bytes(data, size));
    engine::World world;
    engine::SceneLoader::Install(world, assets);
    std::string error;
    // A scene that loads runs its first frames: its scripts wake over what was read.
    if (world.LoadSceneNow("Fuzz", &error)) {
        for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);
    } else if (std::getenv("PIZZA_FUZZ_VERBOSE")) {
        std::fprintf(stderr, "%s\n", error.c_str());  // to see what a corpus reaches
    }
    return 0;
}
