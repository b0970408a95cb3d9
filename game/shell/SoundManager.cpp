#include "game/shell/SoundManager.h"

#include "engine/core/PersistentSingleton.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/services/Preferences.h"

namespace game {

using engine::AudioClipPtr;
using engine::AudioSource;

// The steps find the board through SoundBoard::Current(): it is the kept manager.
[[maybe_unused]] const bool kIsTheSoundBoard = (
    SoundBoard::find = []() -> SoundBoard* { return SoundManager::Instance(); }, true);

void SoundManager::Awake() {
    // A later copy (its scene loaded again) goes; the switches are read once,
    // by the first manager, and from then on only the settings panel changes them.
    if (!engine::KeepFirstInstance(instance, *this)) return;
    isStopTheMusic = world().prefs().GetInt("isStopTheMusic") == 1;
    isStopTheVolume = world().prefs().GetInt("isStopTheVolume") == 1;
    PlayMusic(FirstMusic());
    if (AudioSource* music = MusicSource()) music->loop = true;
}

void SoundManager::OnEnable() {
    world().log().Write("SoundManager enabled");
    sceneListener_ = world().AddSceneLoadedListener([this](const std::string& s) { OnSceneLoaded(s); });
}

void SoundManager::OnDisable() { world().RemoveSceneLoadedListener(sceneListener_); }

AudioSource* SoundManager::MusicSource() const { return gameObject()->GetComponent<AudioSource>(); }

const AudioClipPtr& SoundManager::FirstMusic() const {
    static const AudioClipPtr none;
    return bgMusic.empty() ? none : bgMusic[0];
}

void SoundManager::PlayMusic(const AudioClipPtr& sfx) {
    AudioSource* music = MusicSource();
    if (!music) return;
    if (isStopTheMusic) {
        music->Stop();
        return;
    }
    music->SetClip(sfx);
    if (!music->IsPlaying()) music->Play();
}

void SoundManager::OnSceneLoaded(const std::string&) {
    // A copy that is about to remove itself leaves the music to the first manager.
    if (instance.Get() != this) return;
    PlayMusic(FirstMusic());
    if (AudioSource* music = MusicSource()) music->volume = 1;
}

ENGINE_REGISTER_COMPONENT(SoundManager) {
    t.Field("bgMusic", &SoundManager::bgMusic);
    t.Field("clickS", &SoundManager::clickS);
    t.Field("voiceOverS", &SoundManager::voiceOverS);
    t.Field("gameplayS1", &SoundManager::gameplayS1);
    t.Field("gameplayS2", &SoundManager::gameplayS2);
    t.Field("loopS", &SoundManager::loopS);
#define CLIP(name) t.Field(#name, &SoundManager::name)
    CLIP(uiClick1);
    CLIP(uiClick2);
    CLIP(nextClick);
    CLIP(spicesComplete);
    CLIP(objAppear);
    CLIP(objDisappear);
    CLIP(objCut);
    CLIP(chesseTopping);
    CLIP(otherTopping);
    CLIP(stoveBurn);
    CLIP(stoveBurning);
    CLIP(vegitableInPan);
    CLIP(spicesAdd);
    CLIP(ovenDoorOpen);
    CLIP(ovenDoorClose);
    CLIP(pizzaPlacingOven);
    CLIP(pizzaBaking);
    CLIP(pizzaPlacingBox);
    CLIP(pizzaCutting);
    CLIP(pizzaBoxZoom);
    CLIP(confetti);
    CLIP(screenClose);
    CLIP(screenOpen);
    CLIP(logoAppear);
    CLIP(sparkle);
    CLIP(boing);
#undef CLIP
}

}  // namespace game
