#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "game/common/SoundBoard.h"

namespace game {

/// Owner of the game's shared audio: the music and its switch, and the sound
/// board the steps play their effects on (channels, named clips, the effects
/// switch). One manager lives for the whole run; a copy in a scene loaded
/// again removes itself.
class SoundManager : public engine::Cloneable<SoundManager, engine::Behaviour>, public SoundBoard {
public:
    static SoundManager* Instance() { return instance.Get(); }
    static inline bool isStopTheMusic = false;

    void PlayMusic(const engine::AudioClipPtr& sfx);
    void OnSceneLoaded(const std::string& scene);

    std::vector<engine::AudioClipPtr> bgMusic;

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
