/*
 * Checks what SdlPlatform lets out of the game: the addresses it opens, the folder it picks for a
 * user's pictures, the file names it makes and the copies it saves. Most checks are tables of
 * input and expected result, run against static functions that need no window. Addresses and saved
 * pictures also go through a platform owned by a World, whose log must tell of each refusal. The
 * folder tests work inside a home folder made for them, so the user's real settings play no part.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(SdlPlatformTest, OnlyWebPagesAndStoreLinksAreOpened) {
    // The scheme may be in capitals, but something must follow it, and a web address needs a host:
    // three slashes in a row leave the host empty. A leading space is refused, not trimmed.
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"HTTPS://example.com", true},
        {"market://details?id=com.example.pizza", true},
        {"http://example.com", false},  // not over https
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.com/a b", false},  // spaces and control characters never pass
        {"https://example.com/\n--flag", false},
        {"market:", false},
        {"", false},
        {"  https://example.com", false},
    };
    // Declared before the world, because the platform's callback holds a reference to it and the
    // world owns that platform.
    std::vector<std::string> handed;
    World world;
    // The callback takes the place of the system's opener: it records the address and reports
    // success, so nothing is really opened.
    world.SetPlatform(std::make_unique<SdlPlatform>([&](const std::string& a) {
        handed.push_back(a);
        return true;
    }));
    for (const auto& c : cases) {
        handed.clear();
        world.log().Clear();
        world.OpenURL(c.address);
        EXPECT_EQ(handed.size(), c.opens ? 1u : 0u) << c.address;
        // Exactly one of the two happens for an address: it is handed on, or the refusal is
        // logged.
        EXPECT_EQ(world.log().Contains("Refused to open address"), !c.opens) << c.address;
        // The static check must agree with what OpenURL did.
        EXPECT_EQ(SdlPlatform::IsAllowed(c.address), c.opens) << c.address;
    }
}

// Reads in binary so that the bytes of a copy can be compared with its source. A missing file
// reads as empty.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A home folder of its own for each test, removed after it.
class PicturesFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::path(::testing::TempDir()) / ("pictures-home-" + std::to_string(::getpid()));
        fs::remove_all(home);
        // The settings file is written here, and a stream does not create missing folders.
        fs::create_directories(home / ".config");
    }
    void TearDown() override { fs::remove_all(home); }
    // Replaces the whole file. The stream is a temporary and closes at once, so the text is on
    // disk before the next call reads it.
    void UserDirs(const std::string& text) const { std::ofstream(home / ".config" / "user-dirs.dirs") << text; }
    fs::path home;
};

TEST_F(PicturesFolderTest, TheUserDirsFileIsReadAsDataWithOnlyHomeExpanded) {
    // A value counts if it is absolute or starts with $HOME, and names something below it;
    // otherwise the folder is Pictures in the home. A trailing slash is dropped. In the escapes
    // case the file holds \" and \\, which are read as one quote and one backslash. Any step up
    // with .. is refused, even within an absolute path.
    const struct {
        const char* name;
        const char* text;   // nullptr: no file
        fs::path expected;  // relative to home, or absolute
    } cases[] = {
        {"no file", nullptr, "Pictures"},
        {"the usual", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
        {"among others, with comments",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR = \"$HOME/My Pictures/\"\n",
         "My Pictures"},
        {"an absolute folder", "XDG_PICTURES_DIR=\"/srv/family/pictures\"\n", "/srv/family/pictures"},
        {"quoted with escapes", "XDG_PICTURES_DIR=\"$HOME/Kid \\\"s\\\\pics\"\n", "Kid \"s\\pics"},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/Fotos\n", "Fotos"},
        {"the last line holds", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "New"},
        {"relative", "XDG_PICTURES_DIR=\"Pictures/kids\"\n", "Pictures"},
        {"another variable", "XDG_PICTURES_DIR=\"$XDG_DATA_HOME/pics\"\n", "Pictures"},
        {"a command", "XDG_PICTURES_DIR=\"$(touch /tmp/pwned)\"\n", "Pictures"},
        {"stepping up", "XDG_PICTURES_DIR=\"$HOME/../../etc\"\n", "Pictures"},
        {"stepping up inside", "XDG_PICTURES_DIR=\"/srv/pics/../../etc\"\n", "Pictures"},
        {"turned off", "XDG_PICTURES_DIR=\"$HOME/\"\n", "Pictures"},
        {"unclosed quote", "XDG_PICTURES_DIR=\"$HOME/Half\n", "Pictures"},
        {"a longer key", "XDG_PICTURES_DIR_OLD=\"$HOME/Other\"\n", "Pictures"},
    };
    for (const auto& c : cases) {
        // Removed first, so the case without a file does not find the text of another.
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (c.text) UserDirs(c.text);
        const fs::path expected = c.expected.is_absolute() ? c.expected : home / c.expected;
        // The empty second argument stands for an unset XDG_CONFIG_HOME, which makes .config in
        // the home the place to look.
        EXPECT_EQ(SdlPlatform::PicturesFolder(home.string(), ""), expected) << c.name;
    }
    // This file would appear if the value in the command case were run by a shell.
    EXPECT_FALSE(fs::exists("/tmp/pwned"));
}

TEST_F(PicturesFolderTest, TheConfigFolderComesFromXdgConfigHomeWhenAbsolute) {
    fs::create_directories(home / "elsewhere");
    // $HOME in this file still means the home passed in, not the folder the file lies in.
    std::ofstream(home / "elsewhere" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/FromElsewhere\"\n";
    UserDirs("XDG_PICTURES_DIR=\"$HOME/FromDotConfig\"\n");
    EXPECT_EQ(SdlPlatform::PicturesFolder(home.string(), (home / "elsewhere").string()), home / "FromElsewhere");
    // A relative config folder is ignored, although one of that name exists in the home, and
    // .config is used.
    EXPECT_EQ(SdlPlatform::PicturesFolder(home.string(), "elsewhere"), home / "FromDotConfig");
    EXPECT_EQ(SdlPlatform::PicturesFolder(home.string(), ""), home / "FromDotConfig");
    EXPECT_TRUE(SdlPlatform::PicturesFolder("", "").empty()) << "no home, no folder";
    // A relative home counts as none, since the result would depend on the current directory.
    EXPECT_TRUE(SdlPlatform::PicturesFolder("relative/home", "").empty());
}

TEST(SdlPlatformTest, PictureNamesArePlainFileNames) {
    // Dots and separators at the start are dropped, so ../../.bashrc becomes bashrc; later
    // separators and other unwanted bytes each become an underscore. This goes byte by byte, so
    // the two-byte letter gives two underscores. If nothing is left the name is pizza. The length
    // limit counts without the four characters of .png.
    const struct {
        std::string given, made;
    } cases[] = {
        {"pizza-2026-12-25-1.png", "pizza-2026-12-25-1.png"},
        {"pizza", "pizza.png"},
        {"Pizza.PNG", "Pizza.png"},
        {"../../.bashrc", "bashrc.png"},
        {"/etc/passwd", "etc_passwd.png"},
        {"a\\b/c.png", "a_b_c.png"},
        {".hidden.png", "hidden.png"},
        {"...", "pizza.png"},
        {"", "pizza.png"},
        {"pizza\n--flag.png", "pizza_--flag.png"},
        {"p\xc3\xa4zza.png", "p__zza.png"},
        {std::string(300, 'a'), std::string(SdlPlatform::kLongestName, 'a') + ".png"},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlPlatform::SafePictureName(c.given), c.made) << c.given;
}

TEST_F(PicturesFolderTest, ASavedPictureNeverTakesATakenName) {
    const fs::path picture = home / "album-picture.png";
    // The eight bytes of the PNG signature and then plain text: enough for a save, which shows
    // that the picture is not decoded on the way.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
    std::ofstream(picture, std::ios::binary) << png;
    const fs::path folder = home / "made" / "Pictures";  // made when missing
    World world;
    auto platform = std::make_unique<SdlPlatform>();
    platform->SetLog(&world.log());
    platform->SetPicturesFolder(folder);
    // Taken before the move below, and valid for as long as the world keeps the platform.
    SdlPlatform& p = *platform;
    world.SetPlatform(std::move(platform));

    EXPECT_EQ(p.SavePictureForUser(picture, "pizza.png"), (folder / "pizza.png").string());
    // Made by hand, not by a save, so the next number must come from what is on disk and not from
    // a counter.
    std::ofstream(folder / "pizza-2.png") << "a parent's own picture";
    EXPECT_EQ(p.SavePictureForUser(picture, "pizza.png"), (folder / "pizza-3.png").string());
    // The name is cleaned to pizza.png first; that, -2 and -3 are taken, which leaves -4.
    EXPECT_EQ(p.SavePictureForUser(picture, "../pizza"), (folder / "pizza-4.png").string());
    EXPECT_EQ(ReadAll(folder / "pizza.png"), png);
    EXPECT_EQ(ReadAll(folder / "pizza-2.png"), "a parent's own picture");
    EXPECT_EQ(ReadAll(folder / "pizza-4.png"), png);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // The hyphen sorts before the dot, so pizza.png comes last.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"pizza-2.png", "pizza-3.png", "pizza-4.png", "pizza.png"}));
    // Where the save named ../pizza would have landed if the step up had been followed.
    EXPECT_FALSE(fs::exists(home / "made" / "pizza.png"));

    // Nothing to copy, or nowhere to put it: "" and a line in the log.
    std::ofstream(home / "not-a-png.png") << "text";
    EXPECT_EQ(p.SavePictureForUser(home / "missing.png", "x.png"), "");
    EXPECT_EQ(p.SavePictureForUser(home / "not-a-png.png", "x.png"), "");
    std::ofstream(home / "a-file") << "in the folder's way";
    // A plain file stands where the parent folder would be, so the folder cannot be made.
    p.SetPicturesFolder(home / "a-file" / "Pictures");
    EXPECT_EQ(p.SavePictureForUser(picture, "pizza.png"), "");
    // One line for each of the three failures, and none from the successful saves before them.
    EXPECT_EQ(world.log().Count("could not be saved"), 3);
    EXPECT_FALSE(fs::exists(folder / "x.png"));
}

}  // namespace
