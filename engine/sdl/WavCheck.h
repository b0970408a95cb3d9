#pragma once

#include <filesystem>
#include <string>

#include <SDL_mixer.h>

namespace engine {

/// Whether a sound file is one the game plays (a WAV or an Ogg file; the
/// mixer would try every format it knows on anything else) and a WAV's parts
/// all fit inside it: the mixer's WAV reader allocates what a part's header
/// claims before reading it, so a damaged header claiming gigabytes would be
/// allocated. A file refused says why in `why`.
bool WavPartsFit(const std::filesystem::path& file, std::string& why);

/// Mix_LoadWAV on a file the check passed, with the file closed here: the
/// mixer leaves it open on some malformed Ogg data when it is to close it.
/// nullptr with `why` when it cannot be read or decoded.
Mix_Chunk* LoadSound(const std::filesystem::path& file, std::string& why);

/// The file opened for streaming through the mixer's music stream, after the
/// same check. The music reads `file`, which the caller closes after
/// Mix_FreeMusic (for the same reason as above). nullptr with `why` when it
/// cannot be read or no decoder takes it.
Mix_Music* OpenMusic(const std::filesystem::path& path, SDL_RWops*& file, std::string& why);

}  // namespace engine
