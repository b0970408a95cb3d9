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

#include "engine/sdl/PictureFile.h"
#include "engine/sdl/SdlPictureTaker.h"
#include "tests/engine/sdl/DrawFixture.h"

using namespace engine;
using namespace sdltest;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files in `dir`, hidden ones (temporary files) too.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SdlPictureTakerTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        shared = std::make_shared<SdlRenderer>(window.Renderer(), RendererOptions());
        taker = std::make_unique<SdlPictureTaker>(shared);
        pizza = world.CreateObject("Pizza");
        AddSprite("Base", SolidSprite(36, 36, kBlue), {0, 0}, pizza->transform());
        dir = fs::path(::testing::TempDir()) / ("pictures-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        taker.reset();
        shared.reset();
        fs::remove_all(dir);
        DrawFixture::TearDown();
    }
    /// The PNG at `file` as width x height and its middle pixel; 0 x 0 when it does not load.
    static std::pair<int, Rgba> Load(const fs::path& file) {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) return {0, {}};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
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
    const struct {
        int asked, made;
    } cases[] = {
        {64, 64}, {0, SdlPictureTaker::kSmallest}, {-5, SdlPictureTaker::kSmallest}, {5000, SdlPictureTaker::kLargest}};
    for (const auto& c : cases) {
        const fs::path file = dir / "pizza.png";
        std::string error;
        ASSERT_TRUE(taker->TakePicture(*pizza, c.asked, file, error)) << error;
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
    const auto before = fs::file_size(file);
    ASSERT_TRUE(taker->TakePicture(*pizza, 32, file, error)) << error;
    EXPECT_LT(fs::file_size(file), before);
    EXPECT_EQ(Load(file).first, 32);
    std::ofstream(file, std::ios::binary) << std::string(1 << 20, 'x');
    ASSERT_TRUE(taker->TakePicture(*pizza, 32, file, error)) << error;
    EXPECT_LT(fs::file_size(file), 1u << 20) << "nothing of the old file is left at its end";
    EXPECT_EQ(Load(file).first, 32);
}

TEST_F(SdlPictureTakerTest, AnUnwritablePlaceFailsAndLeavesNoFile) {
    std::ofstream(dir / "a-file") << "not a folder";
    fs::create_directories(dir / "a-folder" / "inside");
    const fs::path places[] = {
        dir / "missing" / "pizza.png",  // no such folder
        dir / "a-file" / "pizza.png",   // a file where the folder would be
        dir / "a-folder",               // a folder (not empty) in the picture's place
        dir / "",                       // no file name at all
    };
    const std::vector<std::string> listed = Listing(dir);
    for (const fs::path& place : places) {
        std::string error;
        EXPECT_FALSE(taker->TakePicture(*pizza, 64, place, error)) << place;
        EXPECT_FALSE(error.empty()) << place;
        EXPECT_EQ(Listing(dir), listed) << place;
        EXPECT_EQ(Listing(dir / "a-folder"), std::vector<std::string>{"inside"}) << place;
    }
}

TEST_F(SdlPictureTakerTest, AFullDiskKeepsTheOldPicture) {
    const fs::path file = dir / "pizza.png";
    std::string error;
    ASSERT_TRUE(taker->TakePicture(*pizza, 64, file, error)) << error;
    const std::string stored = ReadFile(file);
    RgbaImage bigger{128, 128, std::vector<uint8_t>(128 * 128 * 4, 200)};
    std::string png;
    ASSERT_TRUE(PictureFile::EncodePng(bigger, png, error)) << error;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the limit fails with EFBIG once the signal is ignored, as ENOSPC does on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        std::string why;
        ::_exit(!PictureFile::Replace(file, png, why) && !why.empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write failed with its reason";
    EXPECT_EQ(ReadFile(file), stored);
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"pizza.png"});
}

TEST_F(SdlPictureTakerTest, ATakerOutlivingItsWindowFailsInsteadOfDrawing) {
    shared.reset();
    std::string error;
    EXPECT_FALSE(taker->TakePicture(*pizza, 64, dir / "pizza.png", error));
    EXPECT_EQ(error, "the window is closed");
    EXPECT_TRUE(Listing(dir).empty());
}

TEST_F(SdlPictureTakerTest, NewFilesNeverTakeATakenName) {
    const fs::path file = dir / "kept.png";
    std::ofstream(file) << "a parent's file";
    int code = 0;
    std::string error;
    EXPECT_FALSE(PictureFile::Create(file, "new", error, &code));
    EXPECT_EQ(code, EEXIST);
    EXPECT_EQ(ReadFile(file), "a parent's file");
    EXPECT_TRUE(PictureFile::Create(dir / "new.png", "new", error)) << error;
    EXPECT_EQ(ReadFile(dir / "new.png"), "new");
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"kept.png", "new.png"}));
}

}  // namespace
