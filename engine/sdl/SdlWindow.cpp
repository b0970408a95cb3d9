#include "engine/sdl/SdlWindow.h"

#include <cstdlib>
#include <cstring>

namespace engine {

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowSettings& s, std::string& error) {
    Close();
#if defined(__linux__) && !defined(__ANDROID__)
    // No desktop session to show a window in: say so before SDL's drivers
    // try and fill the terminal with their own complaints. A console without
    // one asks for its driver by name (SDL_VIDEODRIVER=kmsdrm).
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display to show the window on";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Could not start SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // Without a display SDL falls back on its offscreen driver, and the game
    // would play on where no one sees it. Only an asked-for one is wanted.
    const char* started = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (started && (std::strcmp(started, "offscreen") == 0 || std::strcmp(started, "dummy") == 0) &&
        !(asked && std::strstr(asked, started))) {
        error = "no display to show the window on";
        Close();
        return false;
    }
    // Touches arrive as touch events; mouse events SDL makes from them are
    // dropped by the event reader, so the opposite direction must stay off.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) {
        error = std::string("Could not open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    // Drivers without a display draw into memory; a GPU context there is
    // slower to start and may not exist at all.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headlessDriver = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!s.software && !headlessDriver) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!renderer_) SDL_Log("No GPU renderer (%s); drawing in software", SDL_GetError());
    }
    if (!renderer_) {
        // Without this SDL may show a software frame through a GL texture
        // (it does on the offscreen driver): a GL start-up and a copy per
        // frame for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("Could not create a renderer: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "";
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || rendererName_ == "software";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlWindow::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    iconSize_ = 0;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

void SdlWindow::SetFullscreen(bool on) {
    if (window_ && on != IsFullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::IsFullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::SetIcon(const RgbaImage& image) {
    if (!window_ || image.width <= 0 || image.height <= 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);  // SDL keeps its own copy
    SDL_FreeSurface(s);
    iconSize_ = image.width;
}

void SdlWindow::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

Vec2 SdlWindow::PixelScale() const {
    if (!window_) return {1, 1};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    DrawableSize(dw, dh);
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {1, 1};
    return {static_cast<float>(dw) / static_cast<float>(ww), static_cast<float>(dh) / static_cast<float>(wh)};
}

}  // namespace engine
