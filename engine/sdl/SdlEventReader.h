#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {

class World;

/// Turns SDL events into the world's input: the mouse and touches in drawable
/// pixels (touches are fingers of their own; the mouse events SDL makes up
/// from touches are dropped, or one finger would count twice), the primary
/// pointer for the screen-space controls, window focus as the app's focus,
/// the quit request, and the full-screen keys (F11 switches, Esc leaves; no
/// key quits, since a child presses them at random).
class SdlEventReader {
public:
    /// Window coordinates to drawable pixels (high-DPI) and the drawable size
    /// (touch positions come as fractions of the window).
    void SetMapping(Vec2 pixelScale, int drawableWidth, int drawableHeight);
    /// Feeds one event to the world.
    void Handle(const SDL_Event& event, World& world);
    /// Reads every queued event; false once the player asked to quit.
    bool Pump(World& world);
    bool QuitRequested() const { return quit_; }
    /// What the keys asked of full screen since the last call, given that
    /// the window is `fullscreen` now: the state it should have.
    bool FullscreenWanted(bool fullscreen);
    /// Off while a session script drives the run: the mouse, touches and
    /// window focus then stay out of it (quitting still works).
    void SetDevicesFeed(bool on) { devicesFeed_ = on; }

private:
    static constexpr int kNone = -2;
    static constexpr int kMouse = -1;
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };
    /// Small finger ids for the world: the lowest free one on touch-down.
    int FingerDown(SDL_TouchID touch, SDL_FingerID finger);
    int FingerOf(SDL_TouchID touch, SDL_FingerID finger) const;
    void FingerUp(int id);
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;
    /// The primary pointer for screen-space controls: the source that pressed
    /// first, until it lets go (the same rule Input keeps).
    void Primary(World& world, int source, bool down, bool up, Vec2 position);

    Vec2 scale_{1, 1};
    int width_ = 1280, height_ = 720;
    std::vector<Finger> fingers_;
    int primary_ = kNone;
    bool quit_ = false;
    std::vector<SDL_Keycode> windowKeys_;  // F11 and Esc presses, in order, since the last FullscreenWanted
    bool devicesFeed_ = true;
};

}  // namespace engine
