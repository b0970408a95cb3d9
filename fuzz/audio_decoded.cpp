// A whole sound file as the mixer decodes it for playing (WAV, Ogg), from
// memory, with the dummy audio device.

#include <cstdlib>

#include <SDL.h>
#include <SDL_mixer.h>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool opened = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_OGG);
        return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }();
    if (!opened) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1)) Mix_FreeChunk(chunk);
    return 0;
}
