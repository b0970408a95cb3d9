#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace game {

/// The game's sound effects as the steps and the shared tools see them: the
/// five shared channels, the named clips, the effects switch and the one way
/// to play an effect. The shell's `SoundManager` is the board (it adds the
/// music and keeps one alive for the run); `common/` reaches it through
/// `Current()` and never includes the shell.
class SoundBoard {
public:
    /// The board of the run, or none (no sound manager woke up yet, a test
    /// without one): every caller skips its sound then.
    static SoundBoard* Current() { return find ? find() : nullptr; }
    /// How `Current()` finds the board; the owner of the audio sets it once.
    static inline SoundBoard* (*find)() = nullptr;

    /// Effects are off: every effect stops its source instead of playing.
    static inline bool isStopTheVolume = false;

    /// Plays `clip` on `objectToHandle` unless effects are off, in which case
    /// the source is stopped. A playing source restarts only with overrideIt.
    /// A missing clip halts the source (it is given no clip to play).
    void PlaySfx(engine::AudioSource* objectToHandle, const engine::AudioClipPtr& clip, bool overrideIt);
    /// Plays the source's own clip, with the same rules.
    void PlaySfx(engine::AudioSource* objectToHandle, bool overrideIt);
    void PlaySfx(const engine::Ref<engine::AudioSource>& s, const engine::AudioClipPtr& clip, bool overrideIt) {
        PlaySfx(s.Get(), clip, overrideIt);
    }

    engine::Ref<engine::AudioSource> clickS, voiceOverS, gameplayS1, gameplayS2, loopS;
    engine::AudioClipPtr uiClick1, uiClick2, nextClick, spicesComplete, objAppear, objDisappear, objCut, chesseTopping,
        otherTopping, stoveBurn, stoveBurning, vegitableInPan, spicesAdd, ovenDoorOpen, ovenDoorClose, pizzaPlacingOven,
        pizzaBaking, pizzaPlacingBox, pizzaCutting, pizzaBoxZoom, confetti, screenClose, screenOpen, logoAppear;
    /// The touch answers of the drag tools: a drop that counts, a drop that missed.
    engine::AudioClipPtr sparkle, boing;

protected:
    ~SoundBoard() = default;
};

}  // namespace game
