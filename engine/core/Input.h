#pragma once
// Pointer and touch input. The driver (window backend, session script, test)
// queues raw events before each World::Step; BeginFrame turns them into this
// frame's state. Screen pixels: origin top-left, y down.
//
// One primary pointer stands for "the finger" of the game: the mouse, or the
// first touch. It belongs to whichever source pressed first until that source
// lets go; other sources leave it alone meanwhile.
//
// A press and a release that arrive within one frame are never merged: each
// frame shows at most one edge per source and per primary pointer, and later
// events wait in the queue for the next frame. A quick tap therefore reads as
// down (and held) in one frame and up in the next, so every press is seen by
// both polling scripts and the collider dispatch.
//
// The SDL backend must not feed the mouse events SDL synthesises from touches
// (which == SDL_TOUCH_MOUSEID), or one finger would count twice.

#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- driver side
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    /// The primary mouse button and the mouse position, in screen pixels.
    void MouseMove(Vec2 position);
    void MouseDown(Vec2 position);
    void MouseUp(Vec2 position);
    void TouchBegan(int fingerId, Vec2 position);
    void TouchMoved(int fingerId, Vec2 position);
    void TouchEnded(int fingerId, Vec2 position);

    /// Applies the queued events to this frame's state (frame step 2).
    void BeginFrame();

    // --- game side
    /// The primary pointer went down this frame (it also reads as held).
    bool GetPointerDown() const { return pointerDown_; }
    /// The primary pointer is down.
    bool GetPointer() const { return pointerHeld_; }
    /// The primary pointer came up this frame (it no longer reads as held).
    bool GetPointerUp() const { return pointerUp_; }
    /// Where the primary pointer is, or was last, in screen pixels.
    Vec2 PointerPosition() const { return pointerPosition_; }

    /// Fingers on the screen this frame, in the order they touched down; a
    /// finger that lifted shows once more with phase Ended.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// The i-th touch; out of range gives a default Touch with fingerId -1.
    Touch GetTouch(int index) const;

    /// When off, only the first finger counts: later fingers are ignored
    /// until they lift, even if the first one lifts before them.
    bool multiTouchEnabled = true;
    /// Read by the window backend.
    bool cursorVisible = true;

    /// Replaces this frame's primary pointer as the game reads it (after
    /// BeginFrame, before anything reads it): the tap assistant plays a drag
    /// for a finger that only tapped. The next BeginFrame starts again from
    /// what the driver fed.
    void ReplacePrimary(bool down, bool held, bool up, Vec2 position);
    /// Whether a finger is on the screen as the driver fed it, even when the
    /// tap assistant keeps its press from the game (what hints and the like
    /// that mind the player's hand should ask).
    bool FingerDown() const { return replaced_ ? rawHeld_ : pointerHeld_; }

private:
    enum class Kind { MouseMove, MouseDown, MouseUp, TouchBegan, TouchMoved, TouchEnded };
    struct Event {
        Kind kind;
        int finger;  // -1 for the mouse
        Vec2 position;
    };
    static constexpr int kMouse = -1;

    bool Apply(const Event& e);  // false: the event must wait for the next frame
    bool IsIgnored(int finger) const;
    int FindTouch(int finger) const;
    bool EdgeThisFrame(int source) const;
    void PrimaryDown(int source, Vec2 position);
    void PrimaryUp(int source, Vec2 position);

    int screenWidth_ = 1280, screenHeight_ = 720;
    std::deque<Event> queue_;

    bool mouseHeld_ = false;
    std::vector<Touch> touches_;
    std::vector<int> ignoredFingers_;
    std::vector<int> edgeSources_;  // sources that had a down or up edge this frame

    int primarySource_ = 0;  // valid while pointerHeld_
    bool primaryEdge_ = false;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vec2 pointerPosition_;
    bool replaced_ = false;
    bool rawHeld_ = false;
    Vec2 rawPosition_;
};

}  // namespace engine
