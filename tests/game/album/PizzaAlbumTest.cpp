/*
 * Runs the pizza album against a real directory and checks what Add writes, what a later
 * PizzaAlbum reads back, and what becomes of files that are damaged, missing, too many or
 * impossible to write. A restart is played by opening another PizzaAlbum on the same directory, so
 * these checks rest on the disk and not on memory. FakeTaker takes the place of drawing: a picture
 * is a small file write that can be made to fail. The albums of one test share the fixture's log,
 * so its counts add up over them.
 */
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/PictureTaker.h"
#include "game/album/PizzaAlbum.h"
#include "tests/engine/services/StoredFilesFixture.h"

using namespace game;
namespace fs = std::filesystem;
using stored_files::FilesIn;
using stored_files::kTinyPng;
using stored_files::ReadFile;
using stored_files::WriteFile;

namespace {

// Stands in for the window's taker: writes a small PNG, or fails as asked.
class FakeTaker : public engine::PictureTaker {
public:
    // When set, TakePicture returns false without creating a file, so a failed picture leaves
    // nothing on disk by itself.
    bool fail = false;
    // Sizes in the order they were asked for. A failed call is recorded too, because the push
    // comes before the check of `fail`.
    std::vector<int> sizes;
    bool TakePicture(const engine::GameObject&, int size, const fs::path& path, std::string& error) override {
        sizes.push_back(size);
        if (fail) {
            error = "No space left on device";
            return false;
        }
        WriteFile(path, kTinyPng);
        return true;
    }
};

// Fixed shape and toppings let a reloaded entry be compared field by field. The id and the file
// names are left for Add to settle.
AlbumEntry Pizza(const std::string& theme, int64_t date) {
    AlbumEntry e;
    e.theme = theme;
    e.shape = 2;
    e.toppings = {"toppingBat", "toppingPumpkin"};
    e.date = date;
    return e;
}

class PizzaAlbumTest : public ::testing::Test {
protected:
    // The process id and the test name keep runs side by side out of each other's directory. It is
    // removed but not made again, so an album normally starts on a path that does not exist yet.
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("album-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        pizza = world.CreateObject("Pizza");
    }
    void TearDown() override { fs::remove_all(dir); }

    engine::GameTime time;
    // Built from `time`, so `time` has to stay declared above it.
    engine::Log log{time};
    fs::path dir;
    engine::World world;
    engine::GameObject* pizza = nullptr;
    FakeTaker taker;
};

TEST_F(PizzaAlbumTest, KeepsPizzasNewestFirstAcrossRestarts) {
    {
        PizzaAlbum album(dir, log);
        EXPECT_TRUE(album.Entries().empty());
        // Headless: no taker, only the entry.
        EXPECT_TRUE(album.Add(Pizza("Candy", 100), nullptr, pizza));
        // The entry without pictures has already used id 1, so the files of this one are
        // pizza-2.png and pizza-2-small.png.
        EXPECT_TRUE(album.Add(Pizza("Station", 200), &taker, pizza));
    }
    EXPECT_EQ(log.Count("#album add Candy"), 1u);
    EXPECT_EQ(log.Count("#album add Station"), 1u);
    // Two sizes from two adds: the first had no taker, and the second asked for the large picture
    // before the thumbnail.
    EXPECT_EQ(taker.sizes, (std::vector<int>{PizzaAlbum::kPictureSize, PizzaAlbum::kThumbnailSize}));
    PizzaAlbum again(dir, log);
    ASSERT_EQ(again.Entries().size(), 2u);
    const AlbumEntry& newest = again.Entries()[0];
    EXPECT_EQ(newest.theme, "Station");
    EXPECT_EQ(newest.date, 200);
    EXPECT_EQ(newest.shape, 2);
    EXPECT_EQ(newest.toppings, (std::vector<std::string>{"toppingBat", "toppingPumpkin"}));
    EXPECT_EQ(newest.picture, "pizza-2.png");
    EXPECT_EQ(newest.thumbnail, "pizza-2-small.png");
    EXPECT_EQ(again.Entries()[1].theme, "Candy");
    EXPECT_TRUE(again.Entries()[1].picture.empty());
    auto thumb = again.LoadThumbnail(newest);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, 4);
    EXPECT_FALSE(again.LoadThumbnail(again.Entries()[1])) << "no picture was drawn for it";
    // The expected order is by byte: '-' comes before '.', so the thumbnail stands ahead of its
    // large picture.
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"index.json", "pizza-2-small.png", "pizza-2.png"}));
}

TEST_F(PizzaAlbumTest, DamagedIndexIsSetAsideAndTheAlbumStartsAgain) {
    // In turn: JSON cut short, a root that is not an object, "pizzas" that is not a list, bytes
    // that are not JSON, and a file 10 bytes over the size limit.
    const std::string damaged[] = {"{\"pizzas\": [", "[1, 2]", "{\"pizzas\": 5}", "\xff\xfe garbage",
                                   std::string(PizzaAlbum::kMaxIndexBytes + 10, ' ')};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 20));
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(dir / "index.json", text);
        // The log is shared by the rounds, so each one checks for a rise of one instead of a fixed
        // total.
        size_t before = log.Count("is damaged");
        PizzaAlbum album(dir, log);
        EXPECT_TRUE(album.Entries().empty());
        EXPECT_EQ(log.Count("is damaged"), before + 1);
        // The directory is emptied in each round, so the number in the name starts again at 1.
        EXPECT_EQ(ReadFile(dir / "index.json.damaged-1"), text) << "set aside as it was";
        EXPECT_TRUE(album.Add(Pizza("Italian", 5), nullptr, nullptr));
        // Reopening proves that the add wrote a fresh, readable index in place of the damaged one.
        EXPECT_EQ(PizzaAlbum(dir, log).Entries().size(), 1u);
    }
}

TEST_F(PizzaAlbumTest, PizzasWithMissingOrDamagedPicturesAreSkipped) {
    {
        PizzaAlbum album(dir, log);
        // Dates 0 to 3 get ids 1 to 4, so the newest pizza has id 4.
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(album.Add(Pizza("UniCorn", i), &taker, pizza));
    }
    fs::remove(dir / "pizza-2.png");        // the large picture of the third
    fs::remove(dir / "pizza-3-small.png");  // the thumbnail of the second newest
    WriteFile(dir / "pizza-4-small.png", "not a picture at all, only some bytes");
    PizzaAlbum album(dir, log);
    // Losing either file drops the whole pizza, so 2 and 3 go. Pizza 4 stays listed although its
    // thumbnail is unreadable: opening the album notices missing files, while bad contents show up
    // on loading.
    ASSERT_EQ(album.Entries().size(), 2u);
    EXPECT_EQ(album.Entries()[0].id, 4);
    EXPECT_EQ(album.Entries()[1].id, 1);
    EXPECT_EQ(log.Count("is missing; the pizza is skipped"), 2u);
    EXPECT_FALSE(album.LoadThumbnail(album.Entries()[0])) << "the damaged thumbnail is not shown";
    EXPECT_EQ(log.Count("pizza-4-small.png of pizza 4 is skipped"), 1u);
    EXPECT_TRUE(album.LoadPicture(album.Entries()[1]));
}

TEST_F(PizzaAlbumTest, IndexNamingFilesOutsideTheAlbumCannotReachThem) {
    fs::create_directories(dir);
    // Placed beside the album directory, so "../" plus its name leads to it from inside. TearDown
    // does not cover it, hence the removal at the end of the test.
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-precious.png");
    WriteFile(outside, kTinyPng);
    const std::string name = "../" + outside.filename().string();
    WriteFile(dir / "index.json",
              "{\"pizzas\": [{\"id\": 1, \"theme\": \"Candy\", \"shape\": 0, \"date\": 1, \"picture\": \"" + name +
                  "\"}, {\"id\": 2, \"theme\": \"../../x\", \"shape\": 0, \"date\": 1},"
                  " {\"id\": 3, \"theme\": \"Candy\", \"shape\": 1, \"date\": 9}]}");
    PizzaAlbum album(dir, log);
    ASSERT_EQ(album.Entries().size(), 1u);
    EXPECT_EQ(album.Entries()[0].id, 3);
    // Pizza 1 is refused for its picture path and pizza 2 for its theme, which also looks like a
    // path.
    EXPECT_EQ(log.Count("a pizza is skipped"), 2u);
    // Going past the limit makes the album delete the files of its oldest pizzas, the moment when
    // a kept "../" name would take the outside file with it.
    for (size_t i = 0; i < PizzaAlbum::kMaxPizzas + 1; ++i) album.Add(Pizza("Candy", 10), nullptr, nullptr);
    EXPECT_TRUE(fs::exists(outside));
    fs::remove(outside);
}

TEST_F(PizzaAlbumTest, HoldsTheLastSixtyAndRemovesTheOlderOnesWithTheirFiles) {
    PizzaAlbum album(dir, log);
    // 62 adds against a limit of 60: dates 1 and 2 are pushed out, leaving 62 at the front and 3
    // at the back.
    for (int i = 1; i <= static_cast<int>(PizzaAlbum::kMaxPizzas) + 2; ++i)
        ASSERT_TRUE(album.Add(Pizza(i % 2 ? "Candy" : "Halloween", i), &taker, pizza));
    ASSERT_EQ(album.Entries().size(), PizzaAlbum::kMaxPizzas);
    EXPECT_EQ(album.Entries().front().date, 62);
    EXPECT_EQ(album.Entries().back().date, 3);
    for (const char* gone : {"pizza-1.png", "pizza-1-small.png", "pizza-2.png", "pizza-2-small.png"})
        EXPECT_FALSE(fs::exists(dir / gone)) << gone;
    EXPECT_TRUE(fs::exists(dir / "pizza-3-small.png"));
    // One index and two pictures for each of the 60 pizzas make 121 files, so a leftover from a
    // removed pizza would show here.
    EXPECT_EQ(FilesIn(dir).size(), 1 + 2 * PizzaAlbum::kMaxPizzas);
    EXPECT_EQ(PizzaAlbum(dir, log).Entries().size(), PizzaAlbum::kMaxPizzas);
}

TEST_F(PizzaAlbumTest, FullDiskLeavesTheAlbumAsItWas) {
    {
        PizzaAlbum album(dir, log);
        ASSERT_TRUE(album.Add(Pizza("Candy", 1), &taker, pizza));
    }
    // The state to return to: both failures below are compared with this index text and this list
    // of files.
    const std::string index = ReadFile(dir / "index.json");
    const auto files = FilesIn(dir);

    // The picture cannot be written: nothing is added.
    taker.fail = true;
    {
        PizzaAlbum album(dir, log);
        EXPECT_FALSE(album.Add(Pizza("Candy", 2), &taker, pizza));
        EXPECT_EQ(album.Entries().size(), 1u);
    }
    EXPECT_EQ(log.Count("picture could not be kept"), 1u);
    EXPECT_EQ(FilesIn(dir), files);
    taker.fail = false;

    // The pictures are written but the index is not (a file-size limit, as a
    // full disk refuses writes): the new pictures go again.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A child process takes the file-size limit, which would otherwise stay on the test program.
    // SIGXFSZ is ignored because its default action ends the process; ignored, the write just
    // returns an error.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        PizzaAlbum album(dir, log);
        // Set after the album has been opened, so the limit bears on the add alone.
        rlimit limit{kTinyPng.size(), kTinyPng.size()};  // a picture fits, the index does not
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // An EXPECT failing in the child would not reach the parent, so the result travels as the
        // exit code. `_exit` also keeps the child from running TearDown, which would delete the
        // directory the parent still has to check.
        bool ok = !album.Add(Pizza("Halloween", 3), &taker, pizza) && album.Entries().size() == 1 &&
                  log.Count("could not be saved") == 1;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code means something only after a normal exit, so this is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the add failed and was logged";
    EXPECT_EQ(ReadFile(dir / "index.json"), index);
    EXPECT_EQ(FilesIn(dir), files) << "no picture and no temporary file left behind";
    EXPECT_EQ(PizzaAlbum(dir, log).Entries().size(), 1u);
}

}  // namespace
