/*
 * Takes pictures of a pizza object through SdlPictureTaker and checks the PNG files that result.
 * TakePicture only queues a picture, or refuses at once with an error text. Poll stands for one
 * frame of the game: it moves the queue along and passes failures to the log. WaitForPictures
 * finishes what is queued without further frames, so a test calls it before looking at the disk.
 * The tests share one renderer with the taker and a folder that is emptied before each of them.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/sdl/SdlPictureTaker.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;
namespace fs = std::filesystem;

namespace {

// Reads the raw bytes, so two pictures can be compared exactly. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files in `dir`, hidden ones (temporary files) too.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make lists comparable with ==.
    std::sort(names.begin(), names.end());
    return names;
}

class SdlPictureTakerTest : public DrawFixture {
protected:
    // The fixture's window has to exist first, because the renderer is built from it.
    void SetUp() override {
        DrawFixture::SetUp();
        shared = std::make_shared<SdlRenderer>(window.Renderer(), RendererOptions());
        taker = std::make_unique<SdlPictureTaker>(shared);
        pizza = world.CreateObject("Pizza");
        AddSprite("Base", SolidSprite(36, 36, kBlue), {0, 0}, pizza->transform());
        // The process id keeps test programs running side by side out of each other's folder.
        // Whatever an earlier process with the same id left is removed before the folder is made.
        dir = fs::path(::testing::TempDir()) / ("pictures-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The taker goes while its renderer still exists, and both are gone before the fixture's
        // own teardown.
        taker.reset();
        shared.reset();
        fs::remove_all(dir);
        DrawFixture::TearDown();
    }
    /// The PNG at `file` as width x height and its middle pixel; 0 x 0 when it does not load.
    static std::pair<int, Rgba> Load(const fs::path& file) {
        SDL_Surface* s = IMG_Load(file.c_str());
        // Size 0 matches no expected size, so a missing or broken file fails the caller's check
        // without a crash here.
        if (!s) return {0, {}};
        // In this format the bytes lie in memory as red, green, blue, alpha on any platform, which
        // lets them be read by index below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes. For 64 x 64
        // this is column 32 of row 32.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
        // A picture that is not square gives -1, so checking one number checks both sides.
        const std::pair<int, Rgba> out{rgba->w == rgba->h ? rgba->w : -1, Rgba{p[0], p[1], p[2], p[3]}};
        SDL_FreeSurface(rgba);
        return out;
    }
    std::shared_ptr<SdlRenderer> shared;
    std::unique_ptr<SdlPictureTaker> taker;
    GameObject* pizza = nullptr;
    fs::path dir;
};

TEST_F(SdlPictureTakerTest, APictureIsAPngOfTheSizeAskedWithinItsLimits) {
    // Sizes outside the limits are moved to the nearest one rather than refused: 0 and -5 become
    // kSmallest, 5000 becomes kLargest.
    const struct {
        int asked, made;
    } cases[] = {
        {64, 64}, {0, SdlPictureTaker::kSmallest}, {-5, SdlPictureTaker::kSmallest}, {5000, SdlPictureTaker::kLargest}};
    for (const auto& c : cases) {
        // The name is the same in each round, so the later rounds also write over a picture.
        const fs::path file = dir / "pizza.png";
        std::string error;
        ASSERT_TRUE(taker->TakePicture(*pizza, c.asked, file, error)) << error;
        // No Poll is needed here: the wait both draws the queued picture and sees it written.
        taker->WaitForPictures();
        const auto [size, middle] = Load(file);
        EXPECT_EQ(size, c.made) << c.asked;
        EXPECT_EQ(middle, (Rgba{0, 0, 255, 255})) << c.asked;
        EXPECT_EQ(Listing(dir), std::vector<std::string>{"pizza.png"}) << "no temporary file is left";
    }
}

TEST_F(SdlPictureTakerTest, AnExistingPictureIsReplacedWhole) {
    const fs::path file = dir / "pizza.png";
    // A larger picture before it, then plain junk longer than any new one.
    std::string error;
    ASSERT_TRUE(taker->TakePicture(*pizza, 512, file, error)) << error;
    taker->WaitForPictures();
    // The size of the 512 picture, which the 32 one must fall below. Writing over the start of the
    // old file without cutting it would keep the old length.
    const auto before = fs::file_size(file);
    ASSERT_TRUE(taker->TakePicture(*pizza, 32, file, error)) << error;
    taker->WaitForPictures();
    EXPECT_LT(fs::file_size(file), before);
    EXPECT_EQ(Load(file).first, 32);
    // The stream is a temporary, closed at the end of this statement, so all 1048576 bytes are on
    // disk before the next picture is taken.
    std::ofstream(file, std::ios::binary) << std::string(1 << 20, 'x');
    ASSERT_TRUE(taker->TakePicture(*pizza, 32, file, error)) << error;
    taker->WaitForPictures();
    EXPECT_LT(fs::file_size(file), 1u << 20) << "nothing of the old file is left at its end";
    EXPECT_EQ(Load(file).first, 32);
}

TEST_F(SdlPictureTakerTest, AnUnwritablePlaceFailsAndLeavesNoFile) {
    std::ofstream(dir / "a-file") << "not a folder";
    fs::create_directories(dir / "a-folder" / "inside");
    // Taken before the attempts, so that a temporary file left by a failed one shows up as a
    // difference.
    const std::vector<std::string> listed = Listing(dir);
    // Known at once: no file named.
    std::string error;
    // Joining with an empty name leaves a path that ends in a separator and so has no file name.
    EXPECT_FALSE(taker->TakePicture(*pizza, 64, dir / "", error));
    EXPECT_FALSE(error.empty());
    // Known once written: a file where the folder would be, a folder (not
    // empty) in the picture's place. The failure reaches the log.
    for (const fs::path& place : {dir / "a-file" / "pizza.png", dir / "a-folder"}) {
        Log& log = world.log();
        // Cleared for each place, so a count of 1 belongs to this attempt alone.
        log.Clear();
        EXPECT_TRUE(taker->TakePicture(*pizza, 64, place, error)) << place;
        taker->WaitForPictures();
        // The wait comes before the Poll, since the failure is known only after the write and Poll
        // is what brings it to the log.
        taker->Poll(log);
        EXPECT_EQ(log.Count("could not be kept"), 1) << place;
        EXPECT_EQ(Listing(dir), listed) << place;
        EXPECT_EQ(Listing(dir / "a-folder"), std::vector<std::string>{"inside"}) << place;
    }
}

TEST_F(SdlPictureTakerTest, AFullDiskKeepsTheOldPicture) {
    const fs::path file = dir / "pizza.png";
    std::string error;
    ASSERT_TRUE(taker->TakePicture(*pizza, 64, file, error)) << error;
    taker->WaitForPictures();
    const std::string stored = ReadFile(file);
    // The file size limit holds for a whole process, so it is set in a child and the test program
    // itself can go on writing.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code alone. It leaves by _exit, which skips TearDown and
    // so does not delete the folder the parent still checks.
    if (child == 0) {
        // Writing past the limit fails with EFBIG once the signal is ignored, as ENOSPC does on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        // With a limit of 0 bytes the first byte written to a file already fails.
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        SdlPictureTaker fresh(shared);  // the parent's writer thread is not in this process
        Log& log = world.log();
        log.Clear();
        const bool taken = fresh.TakePicture(*pizza, 128, file, error);
        fresh.WaitForPictures();
        fresh.Poll(log);
        ::_exit(taken && log.Count("could not be kept") == 1 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if the child was killed by a signal, in which case its exit code would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write failed and was logged";
    // Byte for byte the old picture, so the failed write never touched the file under its final
    // name.
    EXPECT_EQ(ReadFile(file), stored);
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"pizza.png"});
}

TEST_F(SdlPictureTakerTest, SpritePicturesAreMadeOneAFrameAndThePictureDrawnAfter) {
    // Four sprites of SVG art the screen never showed: a frame each for their
    // pictures, then a frame that draws, then the writer's.
    auto svg = std::make_shared<Sprite>();
    svg->svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='36' height='36'><circle cx='18' cy='18' r='17' "
        "fill='#ff0000'/></svg>";
    svg->width = svg->height = 36;
    svg->pixelsPerUnit = kPixelsPerUnit;
    for (int i = 0; i < 4; ++i) {
        // Each renderer gets a Sprite object of its own, so there are four pieces of art to
        // rasterise, not one shared by four.
        auto copy = std::make_shared<Sprite>(*svg);
        AddSprite("Topping", copy, {0.5f * i, 0}, pizza->transform());
    }
    const fs::path file = dir / "pizza.png";
    std::string error;
    ASSERT_TRUE(taker->TakePicture(*pizza, 256, file, error)) << error;
    Log& log = world.log();
    int frames = 0;
    // Read after TakePicture, so the four rasters expected below must all come from the Poll
    // calls.
    const uint64_t rasters = shared->Art().RasterCount();
    // The cap of 20 frames turns a picture that never finishes into a failed check instead of an
    // endless loop.
    while (taker->Pending() > 0 && frames < 20) {
        const uint64_t before = shared->Art().RasterCount();
        taker->Poll(log);
        EXPECT_LE(shared->Art().RasterCount() - before, 1u) << "at most one new sprite picture a frame";
        if (++frames == 1) {
            EXPECT_FALSE(fs::exists(file)) << "not drawn in the frame that asked";
        }
    }
    taker->WaitForPictures();
    EXPECT_GE(shared->Art().RasterCount() - rasters, 4u);
    // Four sprites at one a frame take four frames, and the drawing takes a fifth.
    EXPECT_GE(frames, 5) << "a frame for each sprite picture, one to draw";
    EXPECT_EQ(Load(file).first, 256);
    EXPECT_EQ(log.Count("could not be kept"), 0);
}

TEST_F(SdlPictureTakerTest, WhatIsGoneBeforeItsPictureIsDrawnIsLogged) {
    std::string error;
    ASSERT_TRUE(taker->TakePicture(*pizza, 64, dir / "pizza.png", error)) << error;
    world.Destroy(pizza);
    // A step of no length after the destroy, so the object is gone by the time Poll comes to draw
    // it.
    world.Step(0);
    Log& log = world.log();
    taker->Poll(log);
    EXPECT_EQ(log.Count("what it showed is gone"), 1);
    // The request is dropped, not kept for another try.
    EXPECT_EQ(taker->Pending(), 0u);
    EXPECT_TRUE(Listing(dir).empty());
}

TEST_F(SdlPictureTakerTest, ATakerOutlivingItsWindowFailsInsteadOfDrawing) {
    // The taker was built from this pointer but must not keep the renderer alive, or it could not
    // notice that the window is gone.
    shared.reset();
    std::string error;
    EXPECT_FALSE(taker->TakePicture(*pizza, 64, dir / "pizza.png", error));
    EXPECT_EQ(error, "the window is closed");
    EXPECT_TRUE(Listing(dir).empty());
}

}  // namespace
