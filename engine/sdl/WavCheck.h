#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Whether a RIFF (WAV) file's parts all fit inside it. The mixer's WAV
/// reader allocates what a part's header claims before reading it, so a
/// damaged header claiming gigabytes would be allocated; such a file is
/// refused with `why` instead. Other files (Ogg) pass untouched.
bool WavPartsFit(const std::filesystem::path& file, std::string& why);

}  // namespace engine
