/*
 * Drains SDL's queue and sorts each event by type. Quit requests and window keys are noted first,
 * while mouse, touch and focus events go on only when the device feed is on. Positions become
 * drawable pixels before they leave, and a press or move can take two paths: to Input, which hears
 * of every finger, and through Primary to the UI, which follows one source at a time.
 */
#include "engine/sdl/SdlEventReader.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void SdlEventReader::SetMapping(Vec2 pixelScale, int w, int h) {
    scale_ = pixelScale;
    // A size of zero or less keeps the last one, since touch fractions multiplied by zero would
    // all land on one edge.
    if (w > 0) width_ = w;
    if (h > 0) height_ = h;
}

Vec2 SdlEventReader::FromWindow(int x, int y) const {
    return {static_cast<float>(x) * scale_.x, static_cast<float>(y) * scale_.y};
}

Vec2 SdlEventReader::FromTouch(float x, float y) const {
    // At the default 1280 by 720, a touch at (0.5, 0.25) becomes (640, 180).
    return {x * static_cast<float>(width_), y * static_cast<float>(height_)};
}

int SdlEventReader::FingerDown(SDL_TouchID touch, SDL_FingerID finger) {
    // A repeated down for a listed finger gives back its id, so one finger does not hold two
    // entries.
    if (int id = FingerOf(touch, finger); id >= 0) return id;
    // With ids 0 and 2 held, the search stops at 1. Ids start at 0, clear of kMouse (-1) and kNone
    // (-2), which share primary_ with them.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({touch, finger, id});
    return id;
}

int SdlEventReader::FingerOf(SDL_TouchID touch, SDL_FingerID finger) const {
    for (const Finger& f : fingers_)
        if (f.touch == touch && f.finger == finger) return f.id;
    return -1;
}

void SdlEventReader::FingerUp(int id) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == id; });
}

void SdlEventReader::Primary(World& world, int source, bool down, bool up, Vec2 p) {
    // Only a press claims the free pointer. If finger 1 lands while finger 0 holds it, finger 1
    // stays ignored here even after finger 0 lifts, until a new press.
    if (down && primary_ == kNone) primary_ = source;
    if (primary_ != source) return;
    world.ui().SetPointer(!up, p);
    if (up) primary_ = kNone;
}

bool SdlEventReader::FullscreenWanted(bool fullscreen) {
    // Presses are replayed in order: from a window, Esc then F11 gives full screen, F11 then Esc
    // does not.
    for (SDL_Keycode key : windowKeys_) fullscreen = key == SDLK_F11 ? !fullscreen : false;
    windowKeys_.clear();
    return fullscreen;
}

void SdlEventReader::Handle(const SDL_Event& e, World& world) {
    if (e.type == SDL_QUIT) quit_ = true;
    // The window's own keys, scripted or not; a held key's repeats are one press.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode key = e.key.keysym.sym;
        // The cap bounds the list when FullscreenWanted is not called for long; further presses
        // are dropped.
        if ((key == SDLK_F11 || key == SDLK_ESCAPE) && windowKeys_.size() < 64) windowKeys_.push_back(key);
    }
    if (!devicesFeed_) return;
    Input& in = world.input();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.MouseMove(FromWindow(e.motion.x, e.motion.y));
            // Hovering reaches Input alone; the UI pointer moves only while the left button is
            // held.
            if (e.motion.state & SDL_BUTTON_LMASK)
                Primary(world, kMouse, false, false, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 p = FromWindow(e.button.x, e.button.y);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down) in.MouseDown(p);
            else in.MouseUp(p);
            Primary(world, kMouse, down, !down, p);
            break;
        }
        case SDL_FINGERDOWN: {
            const int id = FingerDown(e.tfinger.touchId, e.tfinger.fingerId);
            const Vec2 p = FromTouch(e.tfinger.x, e.tfinger.y);
            in.TouchBegan(id, p);
            Primary(world, id, true, false, p);
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = FingerOf(e.tfinger.touchId, e.tfinger.fingerId);
            if (id < 0) break;  // a finger that went down before the window saw it
            const Vec2 p = FromTouch(e.tfinger.x, e.tfinger.y);
            in.TouchMoved(id, p);
            Primary(world, id, false, false, p);
            break;
        }
        case SDL_FINGERUP: {
            const int id = FingerOf(e.tfinger.touchId, e.tfinger.fingerId);
            if (id < 0) break;
            const Vec2 p = FromTouch(e.tfinger.x, e.tfinger.y);
            in.TouchEnded(id, p);
            Primary(world, id, false, true, p);
            // The id is freed last, because the calls above still need it and the next touch may
            // reuse it.
            FingerUp(id);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND: world.SetFocus(false); break;
        case SDL_APP_DIDENTERFOREGROUND: world.SetFocus(true); break;
        default: break;
    }
}

bool SdlEventReader::Pump(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, world);
    // A quit does not cut the loop short: events queued behind it are still handled.
    return !quit_;
}

}  // namespace engine
