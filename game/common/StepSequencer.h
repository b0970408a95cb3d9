#pragma once

#include "engine/audio/AudioClip.h"

namespace game {

/// The step sequencer as a step sees it: the shell's `GameController` is it
/// (one per themed gameplay scene); `common/` reaches it through `Current()`
/// and never includes the shell.
class StepSequencer {
public:
    /// The sequencer of the scene, or none (a test of one step, the menu).
    static StepSequencer* Current() { return find ? find() : nullptr; }
    /// How `Current()` finds the sequencer; the shell sets it once.
    static inline StepSequencer* (*find)() = nullptr;

    /// Plays the theme's next voice-over: a step asks once, when it begins.
    virtual void PlayVoiceOver() = 0;
    /// Starts the advance to the next step and returns at once.
    virtual void EnableNextScene() = 0;
    /// The voice-over handed out last (the step's own), or none.
    virtual engine::AudioClipPtr LastVoiceOver() const { return {}; }

protected:
    ~StepSequencer() = default;
};

}  // namespace game
