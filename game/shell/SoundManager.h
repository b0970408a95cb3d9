#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace game {

/// Owner of the game's shared audio: the music, five effect channels, the
/// named effect clips, and the two switches that silence effects and music.
/// One manager lives for the whole run; a copy in a scene loaded again
/// removes itself.
class SoundManager : public engine::Cloneable<SoundManager, engine::Behaviour> {
public:
    static SoundManager* Instance() { return instance.Get(); }
    static inline bool isStopTheMusic = false;
    static inline bool isStopTheVolume = false;

    /// Plays `clip` on `objectToHandle` unless effects are off, in which case
    /// the source is stopped. A playing source restarts only with overrideIt.
    void PlaySfx(engine::AudioSource* objectToHandle, const engine::AudioClipPtr& clip, bool overrideIt);
    void PlaySfx(engine::AudioSource* objectToHandle, bool overrideIt);
    void PlaySfx(const engine::Ref<engine::AudioSource>& s, const engine::AudioClipPtr& clip, bool overrideIt) {
        PlaySfx(s.Get(), clip, overrideIt);
    }
    void PlayMusic(const engine::AudioClipPtr& sfx);
    void OnSceneLoaded(const std::string& scene);

    std::vector<engine::AudioClipPtr> bgMusic;
    engine::Ref<engine::AudioSource> clickS, voiceOverS, gameplayS1, gameplayS2, loopS;
    engine::AudioClipPtr uiClick1, uiClick2, nextClick, spicesComplete, objAppear, objDisappear, objCut, chesseTopping,
        otherTopping, stoveBurn, stoveBurning, vegitableInPan, spicesAdd, ovenDoorOpen, ovenDoorClose, pizzaPlacingOven,
        pizzaBaking, pizzaPlacingBox, pizzaCutting, pizzaBoxZoom, confetti, screenClose, screenOpen, logoAppear;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static inline engine::Ref<SoundManager> instance;

private:
    engine::AudioSource* MusicSource() const;
    const engine::AudioClipPtr& FirstMusic() const;
    int sceneListener_ = 0;
};

}  // namespace game
