/*
 * Turns queued mouse and touch events into the pointer and touch state of one frame. The driver
 * calls only append to the queue; BeginFrame clears the last frame's edges and feeds events to
 * Apply in arrival order. The first event Apply refuses stays at the front and holds back
 * everything behind it, so order is kept across frames. Mouse and fingers share one primary
 * pointer, which passes through PrimaryDown and PrimaryUp.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::SetScreenSize(int width, int height) {
    // A minimised window reports 0; keep the last real size so conversions stay finite.
    if (width > 0) screenWidth_ = width;
    if (height > 0) screenHeight_ = height;
}

void Input::MouseMove(Vec2 p) { queue_.push_back({Kind::MouseMove, kMouse, p}); }
void Input::MouseDown(Vec2 p) { queue_.push_back({Kind::MouseDown, kMouse, p}); }
void Input::MouseUp(Vec2 p) { queue_.push_back({Kind::MouseUp, kMouse, p}); }
void Input::TouchBegan(int finger, Vec2 p) { queue_.push_back({Kind::TouchBegan, finger, p}); }
void Input::TouchMoved(int finger, Vec2 p) { queue_.push_back({Kind::TouchMoved, finger, p}); }
void Input::TouchEnded(int finger, Vec2 p) { queue_.push_back({Kind::TouchEnded, finger, p}); }

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return {-1, {}, TouchPhase::Ended};
    return touches_[index];
}

bool Input::IsIgnored(int finger) const {
    return std::find(ignoredFingers_.begin(), ignoredFingers_.end(), finger) != ignoredFingers_.end();
}

// Also finds a touch that ended this frame, so callers check the phase as well.
int Input::FindTouch(int finger) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == finger) return static_cast<int>(i);
    return -1;
}

bool Input::EdgeThisFrame(int source) const {
    return std::find(edgeSources_.begin(), edgeSources_.end(), source) != edgeSources_.end();
}

void Input::PrimaryDown(int source, Vec2 p) {
    pointerHeld_ = pointerDown_ = primaryEdge_ = true;
    primarySource_ = source;
    pointerPosition_ = p;
}

void Input::PrimaryUp(int source, Vec2 p) {
    // Only the source that holds the pointer can release it; a second finger lifting changes
    // nothing here.
    if (!pointerHeld_ || primarySource_ != source) return;
    pointerHeld_ = false;
    pointerUp_ = primaryEdge_ = true;
    pointerPosition_ = p;
}

void Input::ReplacePrimary(bool down, bool held, bool up, Vec2 position) {
    // Only the first call in a frame saves the driver's state. A second call would otherwise save
    // the replaced values as if they were raw.
    if (!replaced_) {
        rawHeld_ = pointerHeld_;
        rawPosition_ = pointerPosition_;
        replaced_ = true;
    }
    pointerDown_ = down;
    pointerHeld_ = held;
    pointerUp_ = up;
    pointerPosition_ = position;
}

void Input::BeginFrame() {
    // The driver's state must be back before any event is applied, because Apply decides by
    // pointerHeld_ who owns the pointer.
    if (replaced_) {
        pointerHeld_ = rawHeld_;
        pointerPosition_ = rawPosition_;
        replaced_ = false;
    }
    pointerDown_ = pointerUp_ = primaryEdge_ = false;
    edgeSources_.clear();
    // Touches that ended have now been shown for their one frame. The rest start as Stationary,
    // and a move event below promotes them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    if (!multiTouchEnabled) {
        // Switched off while several fingers are down: keep the first one only.
        while (touches_.size() > 1) {
            // Touches are appended as they land, so the back one is the newest.
            Touch dropped = touches_.back();
            touches_.pop_back();
            // From here the finger's moves are swallowed, and its lift takes it off this list
            // again.
            ignoredFingers_.push_back(dropped.fingerId);
            // A later finger can own the pointer: A lands while the mouse holds it, the mouse lets
            // go, then B lands and takes it. Dropping B must then release the pointer.
            if (pointerHeld_ && primarySource_ == dropped.fingerId) {
                // The primary pointer cannot follow a finger that no longer counts.
                PrimaryUp(dropped.fingerId, dropped.position);
                edgeSources_.push_back(dropped.fingerId);
            }
        }
    }

    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

// Handles one event against the current state. Events that no longer matter return true, so they
// leave the queue instead of blocking it.
bool Input::Apply(const Event& e) {
    switch (e.kind) {
        case Kind::MouseMove:
            // The mouse moves the pointer while it hovers or owns the press, but not while a
            // finger holds it.
            if (!pointerHeld_ || primarySource_ == kMouse) pointerPosition_ = e.position;
            return true;

        case Kind::MouseDown:
            if (mouseHeld_) return Apply({Kind::MouseMove, kMouse, e.position});
            // Wait if the mouse already had an edge this frame, or if the pointer was released
            // this frame: taking it now would show up and down together. If another source still
            // holds it, the press is only recorded.
            if (EdgeThisFrame(kMouse) || (!pointerHeld_ && primaryEdge_)) return false;
            mouseHeld_ = true;
            edgeSources_.push_back(kMouse);
            if (!pointerHeld_) PrimaryDown(kMouse, e.position);
            return true;

        case Kind::MouseUp:
            if (!mouseHeld_) return Apply({Kind::MouseMove, kMouse, e.position});
            // For a click queued as down and up together, the down is applied in this frame and
            // the up stops here. The next BeginFrame clears the edges and the up goes through.
            if (EdgeThisFrame(kMouse)) return false;
            mouseHeld_ = false;
            edgeSources_.push_back(kMouse);
            PrimaryUp(kMouse, e.position);
            return true;

        case Kind::TouchBegan: {
            if (IsIgnored(e.finger)) return true;
            int i = FindTouch(e.finger);
            // A second start for a finger that is already down counts as a move, so an id is never
            // listed twice.
            if (i >= 0 && touches_[i].phase != TouchPhase::Ended)
                return Apply({Kind::TouchMoved, e.finger, e.position});
            // The same id lifted earlier this frame and its Ended entry is still listed; by the
            // next frame that entry is gone.
            if (EdgeThisFrame(e.finger)) return false;
            if (!multiTouchEnabled) {
                bool another = std::any_of(touches_.begin(), touches_.end(),
                                           [](const Touch& t) { return t.phase != TouchPhase::Ended; });
                if (another) {
                    // Ignoring comes before the wait for a free pointer below, so an unwanted
                    // finger does not hold up the queue.
                    ignoredFingers_.push_back(e.finger);
                    return true;
                }
            }
            if (!pointerHeld_ && primaryEdge_) return false;
            touches_.push_back({e.finger, e.position, TouchPhase::Began});
            edgeSources_.push_back(e.finger);
            if (!pointerHeld_) PrimaryDown(e.finger, e.position);
            return true;
        }

        case Kind::TouchMoved: {
            if (IsIgnored(e.finger)) return true;
            int i = FindTouch(e.finger);
            if (i < 0 || touches_[i].phase == TouchPhase::Ended) return true;
            Touch& t = touches_[i];
            // A report without movement leaves the phase as it is, so the finger can stay
            // Stationary.
            if (t.position == e.position) return true;
            t.position = e.position;
            // A finger that lands and moves in one frame keeps Began, so its start is not hidden.
            if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
            if (pointerHeld_ && primarySource_ == e.finger) pointerPosition_ = e.position;
            return true;
        }

        case Kind::TouchEnded: {
            if (IsIgnored(e.finger)) {
                // Forgetting the finger on its lift lets the same id count when it next lands.
                std::erase(ignoredFingers_, e.finger);
                return true;
            }
            int i = FindTouch(e.finger);
            if (i < 0 || touches_[i].phase == TouchPhase::Ended) return true;
            if (EdgeThisFrame(e.finger)) return false;
            // The entry stays listed so the game can see the lift; the next BeginFrame removes it.
            touches_[i].phase = TouchPhase::Ended;
            touches_[i].position = e.position;
            edgeSources_.push_back(e.finger);
            PrimaryUp(e.finger, e.position);
            return true;
        }
    }
    return true;
}

}  // namespace engine
