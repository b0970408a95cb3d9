// A whole sound file as the game decodes it for playing (WAV, Ogg): the
// check of its parts, then the mixer, with the dummy audio device.

#include <cstdlib>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/sdl/WavCheck.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool opened = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_OGG);
        return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }();
    if (!opened) return 0;
    const std::filesystem::path file = fuzz::Scratch() / "sound";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    std::string why;
    if (Mix_Chunk* chunk = engine::LoadSound(file, why)) Mix_FreeChunk(chunk);
    return 0;
}
