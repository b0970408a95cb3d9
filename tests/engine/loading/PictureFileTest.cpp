/*
 * Checks that PictureFile::Load accepts a small whole PNG and otherwise returns null with a reason
 * in its error string. One table drives the cases: each writes its bytes to a file in a
 * per-process directory, loads it with its own side limit, and expects either a 4 x 4 sprite or a
 * message fragment.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/loading/PictureFile.h"
#include "tests/engine/services/StoredFilesFixture.h"

using namespace engine;
namespace fs = std::filesystem;
using stored_files::kTinyPng;
using stored_files::WriteFile;

namespace {

TEST(PictureFileTest, ReadsOnlySmallSoundPngs) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("picturefile-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string wide = kTinyPng;
    // The width is a big-endian number at bytes 16 to 19, so 0x10 in the third of them adds 16 *
    // 256 = 4096.
    wide[16 + 2] = '\x10';  // width 4096 + 4 in the header: refused before decoding
    // The limit is inclusive: a 4 px side passes at 4 and fails at 3. The truncated file keeps its
    // whole 33-byte header and breaks only later.
    struct Case {
        const char* name;
        std::string bytes;
        int maxSide;
        const char* why;  // nullptr: loads
    } cases[] = {
        {"good", kTinyPng, 4, nullptr},
        {"too-wide", wide, 512, "pixels"},
        {"larger-than-asked", kTinyPng, 3, "at most 3"},
        {"not-png", "GIF89a and so on, long enough to have a header", 512, "not a PNG"},
        {"truncated", kTinyPng.substr(0, 40), 512, "damaged"},
        {"huge", std::string(PictureFile::kMaxFileBytes + 1, 'x'), 512, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".png");
        WriteFile(file, c.bytes);
        std::string error;
        auto sprite = PictureFile::Load(file, c.maxSide, error);
        if (!c.why) {
            ASSERT_TRUE(sprite) << error;
            EXPECT_EQ(sprite->width, 4);
            EXPECT_EQ(sprite->height, 4);
            ASSERT_EQ(sprite->pixels.size(), 4u * 4 * 4);
            EXPECT_EQ(sprite->pixels[0], 0xff);
            EXPECT_EQ(sprite->pixels[1], 0x80);
        } else {
            EXPECT_FALSE(sprite);
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_FALSE(PictureFile::Load(dir / "none.png", 512, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
