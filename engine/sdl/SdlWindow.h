#pragma once

#include <string>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

struct WindowSettings {
    int width = 1280;  // window coordinates; landscape 16:9 by default
    int height = 720;
    bool fullscreen = false;
    std::string title = "Pizza";
    /// Skips the GPU renderer (tests and benchmarks want the same pixels everywhere).
    bool software = false;
    bool vsync = true;
    bool hidden = false;
};

/// The game's window and its renderer: resizable, high-DPI aware, the GPU
/// renderer when one starts and the software one otherwise.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Starts SDL video and opens the window; false with the reason in `error`.
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    bool IsSoftware() const { return software_; }
    const std::string& RendererName() const { return rendererName_; }

    /// Full screen on the window's display (at its own resolution), or back
    /// to the window it was.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    /// The picture the desktop shows for the window (title bar, task switcher).
    void SetIcon(const RgbaImage& image);
    /// The width of the icon the window was given; 0 for none.
    int IconSize() const { return iconSize_; }

    /// Pixels the renderer draws; more than the window's size on high-DPI screens.
    void DrawableSize(int& width, int& height) const;
    /// Drawable pixels per window coordinate on each axis (mouse events come in window coordinates).
    Vec2 PixelScale() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    int iconSize_ = 0;
    bool videoStarted_ = false;
    std::string rendererName_;
};

}  // namespace engine
