/*
 * Checks sound files before handing them to SDL_mixer, whole or as a music stream. Both loaders
 * run the header check first, then open the file themselves and keep hold of the handle. Failures
 * come back as nullptr, with the reason in `why`.
 */
#include "engine/sdl/WavCheck.h"

#include <cstdint>
#include <fstream>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

bool WavPartsFit(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return true;  // the mixer says why it cannot read it
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    // Tested before the stream's state, since an Ogg file under 12 bytes fails the read yet still
    // has its four letters.
    if (in.gcount() >= 4 && std::string(head, 4) == "OggS") return true;
    if (!in || std::string(head, 4) != "RIFF" || std::string(head + 8, 4) != "WAVE") {
        why = "neither a WAV nor an Ogg file";
        return false;
    }
    auto le32 = [](const char* p) {
        return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
               static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
    };
    uintmax_t at = sizeof head;
    char part[8];
    while (at + sizeof part <= size) {
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(part, sizeof part)) break;
        uintmax_t length = le32(part + 4);
        if (at + sizeof part + length > size) {
            why = "its \"" + std::string(part, 4) + "\" part claims " + std::to_string(length) +
                  " bytes, more than the " + std::to_string(size) + " of the file";
            return false;
        }
        // Parts start on even offsets: one at 12 with length 5 puts the next at 12 + 8 + 5 + 1 =
        // 26. The sum is 64 bits wide on usual platforms, so a 32-bit length cannot wrap it.
        at += sizeof part + length + (length & 1);
    }
    return true;
}

Mix_Chunk* LoadSound(const std::filesystem::path& file, std::string& why) {
    if (!WavPartsFit(file, why)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, /*freesrc=*/0);
    // Read before the close, which may set an SDL error of its own.
    if (!chunk) why = Mix_GetError();
    SDL_RWclose(rw);
    return chunk;
}

// `file` is set only on success; after a failure it is null and the caller has nothing to close.
Mix_Music* OpenMusic(const std::filesystem::path& path, SDL_RWops*& file, std::string& why) {
    file = nullptr;
    if (!WavPartsFit(path, why)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS_RW(rw, /*freesrc=*/0);
    if (!music) {
        why = Mix_GetError();
        SDL_RWclose(rw);
        return nullptr;
    }
    file = rw;
    return music;
}

}  // namespace engine
