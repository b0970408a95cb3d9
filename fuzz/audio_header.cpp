// The WAV and Ogg header reader that gives a clip its length.

#include "engine/audio/AudioFileInfo.h"
#include "engine/scene/Registry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::Scratch() / "clip";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    try {
        engine::AudioFileInfo::Read(file);
    } catch (const engine::LoadError&) {}
    return 0;
}
