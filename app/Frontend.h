#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

/// Where a run's frames go: a window with sound, or nowhere (headless).
class Frontend {
public:
    virtual ~Frontend() = default;
    /// Reads the devices and feeds this frame's pointer, touches and focus to
    /// the world. False once the player has closed the window.
    virtual bool PumpEvents(engine::World& world) = 0;
    /// Draws the world's frame.
    virtual void Present(engine::World& world) = 0;
    /// Saves the frame last drawn as a PNG.
    virtual bool SaveScreenshot(const std::string& file, std::string& error) = 0;
    /// Real seconds since the previous call (windowed runs without a fixed step).
    virtual double FrameDelta() = 0;
    /// Whether frames are drawn at all.
    virtual bool Draws() const = 0;
};

/// No window, no sound device, nothing drawn.
class HeadlessFrontend final : public Frontend {
public:
    bool PumpEvents(engine::World&) override { return true; }
    void Present(engine::World&) override {}
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error =
            "--screenshot needs drawing: run without --headless (SDL_VIDEODRIVER=offscreen draws without a display)";
        return false;
    }
    double FrameDelta() override { return 1.0 / 60; }
    bool Draws() const override { return false; }
};

}  // namespace app
