/*
 * Runs the desktop side of a game: it opens an SDL window with a renderer and an event reader,
 * equips a world with SDL services, and then serves it frame by frame. Open builds the window
 * first, because the renderer draws through it. Each PumpEvents call attaches a world it has not
 * just served, feeds it input and screen size, and polls sound and pictures, while Present draws
 * that world. FrameDelta measures the time between its own calls, starting from the counter Open
 * stored.
 */
#include "app/WindowFrontend.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "app/ContentDir.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlEventReader.h"
#include "engine/sdl/SdlPictureTaker.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {
// A stall (a window drag, a breakpoint) must not turn into one giant step.
constexpr double kLongestFrame = 0.1;
const char* const kIconFile = "art/icon/pizza.svg";

// A file that cannot be opened returns false and leaves out untouched; an empty file returns true
// with an empty string.
bool ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}
}  // namespace

WindowFrontend::WindowFrontend(WindowOptions options) : options_(std::move(options)) {}

WindowFrontend::~WindowFrontend() {
    // The renderer was built on the window's SDL renderer, so it has to go before the window does.
    renderer_.reset();
    window_.reset();
}

bool WindowFrontend::Open(std::string& error) {
    window_ = std::make_unique<engine::SdlWindow>();
    engine::WindowSettings s;
    s.width = options_.width;
    s.height = options_.height;
    s.fullscreen = options_.fullscreen;
    s.title = options_.title;
    s.software = options_.software;
    s.vsync = options_.vsync;
    if (!window_->Open(s, error)) {
        // Dropping the window makes a failed open look like no open at all: PumpEvents tests
        // window_ and returns false.
        window_.reset();
        return false;
    }
    engine::SdlRenderer::Options ro;
    ro.contentRoot = options_.contentRoot.empty() ? DefaultContentDir() : options_.contentRoot;
    ro.artCacheDir = options_.artCacheDir;
    renderer_ = std::make_shared<engine::SdlRenderer>(window_->Renderer(), ro);
    // The window's icon is the desktop's: the same picture, drawn at the
    // size window managers ask for most.
    std::string svg, why;
    engine::RgbaImage icon;
    // The icon is optional: if reading or rasterizing fails, the reason in why is dropped and the
    // window opens without it.
    if (ReadText(ro.contentRoot / kIconFile, svg) && engine::ImageDecoder::RasterizeSvg(svg, 128, 128, icon, why))
        window_->SetIcon(icon);
    events_ = std::make_unique<engine::SdlEventReader>();
    // SetScripted may have run before there was a reader, so the stored flag is applied here.
    events_->SetDevicesFeed(!scripted_);
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

bool WindowFrontend::Open(engine::World& world, std::string& error) {
    if (!Open(error)) return false;
    // Attach follows a successful Open because it hands out a picture taker only when renderer_
    // exists.
    Attach(world);
    return true;
}

void WindowFrontend::SetScripted(bool scripted) {
    scripted_ = scripted;
    if (events_) events_->SetDevicesFeed(!scripted);
}

void WindowFrontend::Attach(engine::World& world) {
    attached_ = &world;
    // The device platform takes over from the one the program set up, and
    // keeps what it was told of the app: the store link and the ad server's
    // version rules read it.
    auto platform = std::make_unique<engine::SdlPlatform>();
    // These are read from the world's present platform, so they must be copied before SetPlatform
    // replaces it.
    platform->appIdentifier = world.platform().appIdentifier;
    platform->appVersion = world.platform().appVersion;
    platform->SetLog(&world.log());
    world.SetPlatform(std::move(platform));
    world.audio().SetBackend(std::make_unique<engine::SdlAudioBackend>());
    if (renderer_) world.SetPictureTaker(std::make_unique<engine::SdlPictureTaker>(renderer_));
}

// Needs both window_ and events_; a successful Open sets both, so the window_ check in PumpEvents
// covers them.
void WindowFrontend::SyncScreenSize(engine::World& world) {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    events_->SetMapping(window_->PixelScale(), w, h);
    world.input().SetScreenSize(w, h);
    world.ui().SetScreenSize(w, h);
}

bool WindowFrontend::PumpEvents(engine::World& world) {
    if (!window_) return false;
    if (attached_ != &world) Attach(world);
    SyncScreenSize(world);
    const bool running = events_->Pump(world);
    window_->SetFullscreen(events_->FullscreenWanted(window_->IsFullscreen()));
    // Resizes arrive as events; the size the next frame works with is the one after them.
    SyncScreenSize(world);
    SDL_ShowCursor(world.input().cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    // The world may hold another kind of backend or none; the cast then gives null and the poll is
    // skipped.
    if (auto* sound = dynamic_cast<engine::SdlAudioBackend*>(world.audio().Backend())) sound->Poll();
    if (auto* taker = dynamic_cast<engine::SdlPictureTaker*>(world.pictureTaker())) taker->Poll(world.log());
    return running;
}

void WindowFrontend::Present(engine::World& world) {
    if (!renderer_) return;
    renderer_->Draw(world);
    renderer_->Present();
}

bool WindowFrontend::SaveScreenshot(const std::string& file, std::string& error) {
    if (!renderer_) {
        error = "no window";
        return false;
    }
    return renderer_->SaveScreenshot(file, error);
}

double WindowFrontend::FrameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    // Ticks divided by ticks per second give seconds: 16,000 ticks at 1,000,000 per second are
    // 0.016 s, while a 2 s stall is returned as 0.1.
    const double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return std::clamp(dt, 0.0, kLongestFrame);
}

}  // namespace app
