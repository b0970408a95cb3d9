#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Frontend.h"

namespace engine {
class SdlEventReader;
class SdlRenderer;
class SdlWindow;
class World;
}  // namespace engine

namespace app {

struct WindowOptions {
    int width = 1280;  // landscape 16:9 unless told otherwise
    int height = 720;
    bool fullscreen = false;
    std::string title = "Pizza";
    /// Where content lives (the fonts of text labels); empty: the built-in content directory.
    std::filesystem::path contentRoot;
    /// Skip the GPU renderer.
    bool software = false;
    bool vsync = true;
    /// Where drawn art is kept between runs (see SdlRenderer::Options); empty: not kept.
    std::filesystem::path artCacheDir;
};

/// A window with sound: SDL video, touch and mouse, and SDL_mixer. On the
/// first frame of a world it hands the world an SDL platform (opening
/// addresses, saving pictures for the user), an SDL_mixer sound backend
/// (silent without a device) and a picture taker drawing with the window's
/// renderer.
class WindowFrontend final : public Frontend {
public:
    explicit WindowFrontend(WindowOptions options);
    ~WindowFrontend() override;

    /// Opens the window; false with the reason in `error`.
    bool Open(std::string& error);
    /// Opens the window and sets the world up at once (see Attach).
    bool Open(engine::World& world, std::string& error);
    /// Hands the world an SDL platform (opening addresses), an SDL_mixer
    /// sound backend (silent without a device) and, once the window is open,
    /// a picture taker. Done by the first PumpEvents of a world anyway.
    void Attach(engine::World& world);
    /// While a session script drives the run, the mouse, touches and window
    /// focus are left out so the script alone decides them.
    void SetScripted(bool scripted);
    /// Where text labels find their fonts (defaults to the built-in content directory).
    void SetContentRoot(std::filesystem::path root) { options_.contentRoot = std::move(root); }

    bool PumpEvents(engine::World& world) override;
    void Present(engine::World& world) override;
    bool SaveScreenshot(const std::string& file, std::string& error) override;
    double FrameDelta() override;
    bool Draws() const override { return true; }

    engine::SdlRenderer* Renderer() const { return renderer_.get(); }
    engine::SdlWindow* Window() const { return window_.get(); }

private:
    void SyncScreenSize(engine::World& world);

    WindowOptions options_;
    std::unique_ptr<engine::SdlWindow> window_;
    // Shared with the worlds' picture takers, which hold it weakly: a world
    // that outlives the window finds its taker failing, not a dangling renderer.
    std::shared_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::SdlEventReader> events_;
    // Compared only, never followed: tells a new world from the one already set up.
    const engine::World* attached_ = nullptr;
    uint64_t lastCounter_ = 0;
    bool scripted_ = false;
};

}  // namespace app
