// A sound file as the game opens it for playing (WAV, Ogg): the check of its
// parts, then the mixer decoding it whole and opening it for streaming, with
// the dummy audio device at the game's mixing format.

#include <cstdlib>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/WavCheck.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool opened = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_OGG);
        return Mix_OpenAudioDevice(engine::SdlAudioBackend::kMixRate, AUDIO_S16SYS,
                                   engine::SdlAudioBackend::kMixChannels, 1024, nullptr, 0) == 0;
    }();
    if (!opened) return 0;
    const std::filesystem::path file = fuzz::Scratch() / "sound";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    std::string why;
    if (Mix_Chunk* chunk = engine::LoadSound(file, why)) Mix_FreeChunk(chunk);
    SDL_RWops* rw = nullptr;
    if (Mix_Music* music = engine::OpenMusic(file, rw, why)) {
        Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        SDL_RWclose(rw);
    }
    return 0;
}
