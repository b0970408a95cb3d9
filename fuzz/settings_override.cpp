// The settings override (--settings FILE) over the project's settings.

#include "engine/scene/Registry.h"
#include "engine/scene/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::Scratch() / "override.json";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    // A LoadError is the expected answer to bad input and ends the run quietly; any other
    // exception escapes and stops the fuzzer as a finding.
    try {
        engine::Settings::Load(std::filesystem::path(PIZZA_CONTENT_DIR) / "settings.json", file);
    } catch (const engine::LoadError&) {}
    return 0;
}
