/*
 * Writes small sound files byte by byte and checks that WavPartsFit accepts or refuses each one
 * with the expected reason.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/sdl/WavCheck.h"

namespace {

// Lowest byte first, as RIFF stores numbers: 16 becomes 10 00 00 00 in hex.
std::string Le32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// The RIFF size always matches the real body; only the data part's claim can differ from what
// follows it.
std::string Wav(uint32_t claimedData, size_t realData) {
    // Lengths are passed explicitly because the literals hold zero bytes, which would otherwise
    // end them early. The four pieces add up to the 16 bytes announced after "fmt ".
    std::string fmt =
        std::string("\x01\x00\x01\x00", 4) + Le32(8000) + Le32(16000) + std::string("\x02\x00\x10\x00", 4);
    std::string body =
        "WAVE" + std::string("fmt ") + Le32(16) + fmt + "data" + Le32(claimedData) + std::string(realData, '\0');
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

TEST(WavCheckTest, OnlyWavAndOggWhosePartsFitReachTheMixer) {
    struct Case {
        std::string bytes;
        const char* why;  // empty: accepted
    };
    const Case cases[] = {
        {Wav(160, 160), ""},
        {Wav(161, 161), ""},  // an odd part and no pad byte at the end
        {Wav(2698763227u, 160), "its \"data\" part claims 2698763227 bytes, more than the"},
        {Wav(200, 160), "its \"data\" part claims 200 bytes"},
        {std::string("OggS\0\x02", 6) + std::string(40, '\0'), ""},
        {"RIVOC\0\0\xff\x02\0", "neither a WAV nor an Ogg file"},
        {"RIFF", "neither a WAV nor an Ogg file"},
        {"", "neither a WAV nor an Ogg file"},
        {"<svg/>", "neither a WAV nor an Ogg file"},
    };
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pizza-wavcheck-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 12));
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the check reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string why;
        EXPECT_EQ(engine::WavPartsFit(file, why), std::string(c.why).empty());
        // A prefix test: the message may go on after the expected words.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
    std::filesystem::remove(file);
}

}  // namespace
