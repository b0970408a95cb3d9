#pragma once

#include <filesystem>

namespace engine {

/// The length of a sound file read from its headers alone, so a headless run
/// knows how long a clip plays without decoding it or opening an audio device.
/// WAV (RIFF "fmt " and "data" chunks, "fact" for compressed data) and Ogg
/// Vorbis (identification header and the last page's granule position).
struct AudioFileInfo {
    int sampleRate = 0;
    int channels = 0;
    double length = 0;  // seconds

    /// Throws LoadError when the file is neither format or its headers are damaged.
    static AudioFileInfo Read(const std::filesystem::path& file);
};

}  // namespace engine
