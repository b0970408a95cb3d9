/*
 * Checks which folder the art cache gets from a data directory and a cache home, and what becomes
 * of a cache already lying in the data directory. Each test lays out real files under a root of
 * its own, calls Settle, and compares the returned dir and note with what is then on disk. SetUp
 * makes the data directory but not the cache home, so a test that needs something there writes it
 * first.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/ArtCacheDir.h"

namespace fs = std::filesystem;

namespace {

class ArtCacheDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is in the path, so tests of this fixture that run side by side
        // do not delete each other's folders.
        root = fs::path(::testing::TempDir()) /
               ("art-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run cut short never reaches TearDown; what it left behind would look like an old cache
        // to this one.
        fs::remove_all(root);
        data = root / "data";
        cache = root / "cache";
        fs::create_directories(data);
        Write(data / "preferences.json", "{\"CandyAD3\": 1}");
    }
    void TearDown() override {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    static void Write(const fs::path& file, const std::string& text) {
        // Makes the folders above the file only, so Write(cache / "pizza", ...) leaves "pizza"
        // itself a plain file.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path root, data, cache;
};

TEST_F(ArtCacheDirTest, AFirstRunUsesTheCacheHome) {
    app::ArtCacheDir place = app::ArtCacheDir::Settle(data, cache);
    EXPECT_EQ(place.dir, cache / "pizza" / "art-cache");
    EXPECT_EQ(place.note, "");
    EXPECT_FALSE(fs::exists(data / "art-cache"));
}

TEST_F(ArtCacheDirTest, TheOldCacheMovesOverWhole) {
    Write(data / "art-cache" / "ab" / "entry.bin", "pixels");
    app::ArtCacheDir place = app::ArtCacheDir::Settle(data, cache);
    EXPECT_EQ(place.dir, cache / "pizza" / "art-cache");
    EXPECT_EQ(Read(place.dir / "ab" / "entry.bin"), "pixels");
    EXPECT_FALSE(fs::exists(data / "art-cache"));
    EXPECT_NE(place.note.find("moved"), std::string::npos) << place.note;
    // The child's data stays where it was.
    EXPECT_EQ(Read(data / "preferences.json"), "{\"CandyAD3\": 1}");
    // The next run finds the cache in its new place and nothing to move.
    EXPECT_EQ(app::ArtCacheDir::Settle(data, cache).note, "");
}

TEST_F(ArtCacheDirTest, ANewerCacheWinsOverAnOldOne) {
    Write(cache / "pizza" / "art-cache" / "entry.bin", "new");
    Write(data / "art-cache" / "entry.bin", "old");
    app::ArtCacheDir place = app::ArtCacheDir::Settle(data, cache);
    EXPECT_EQ(Read(place.dir / "entry.bin"), "new");
    EXPECT_FALSE(fs::exists(data / "art-cache"));
}

// A cache home that cannot take the cache (here a file where its folder
// should be): the old place stays in use, everything in it kept.
TEST_F(ArtCacheDirTest, AMoveThatFailsKeepsTheOldCache) {
    Write(data / "art-cache" / "entry.bin", "pixels");
    Write(cache / "pizza", "a file, not a folder");
    app::ArtCacheDir place = app::ArtCacheDir::Settle(data, cache);
    EXPECT_EQ(place.dir, data / "art-cache");
    EXPECT_EQ(Read(data / "art-cache" / "entry.bin"), "pixels");
    EXPECT_NE(place.note.find("stays in"), std::string::npos) << place.note;
}

// An empty path stands for having no cache home.
TEST_F(ArtCacheDirTest, NoCacheHomeKeepsTheDataDirectory) {
    EXPECT_EQ(app::ArtCacheDir::Settle(data, {}).dir, data / "art-cache");
}

}  // namespace
