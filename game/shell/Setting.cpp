/*
 * Backs the settings panel: sound and music switches, the language choice and the links out of the
 * game. The two switches live in static flags of SoundManager, where true means off; each change
 * is shown on an on/off pair of buttons and written to the preferences. Links all pass through
 * Open, which leaves it to ParentalGate whether and when the address is opened.
 */
#include "game/shell/Setting.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Settings.h"
#include "engine/services/Localization.h"
#include "engine/services/Platform.h"
#include "engine/services/Preferences.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SoundManager.h"

namespace game {

// Exactly one of the two objects is active afterwards when both are set; an empty slot is skipped.
void Setting::Show(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
    if (auto* g = on.Get()) g->SetActive(isOn);
    if (auto* g = off.Get()) g->SetActive(!isOn);
}

void Setting::Start() {
    // The flags say "stopped" while Show expects "on", hence the negation here and in both
    // controls.
    Show(onMusicButton, offMusicButton, !SoundManager::isStopTheMusic);
    Show(onSoundButton, offSoundButton, !SoundManager::isStopTheVolume);
    MarkLanguage();
}

// Button i stands for language i, so languageButtons must follow the order of the localization's
// list. Setting every mark, not just the new one, also clears the previous choice.
void Setting::MarkLanguage() {
    int chosen = world().localization().LanguageIndex();
    for (size_t i = 0; i < languageButtons.size(); ++i)
        if (auto* b = languageButtons[i].Get())
            if (auto* mark = b->transform()->Find("Chosen"))
                mark->gameObject()->SetActive(static_cast<int>(i) == chosen);
}

// An index outside the list is ignored. Choose comes before MarkLanguage, which reads the chosen
// index back from the localization.
void Setting::ChooseLanguage(int index) {
    const auto& languages = world().localization().Languages();
    if (index < 0 || index >= static_cast<int>(languages.size())) return;
    world().localization().Choose(languages[index]);
    MarkLanguage();
    if (auto* sound = SoundManager::Instance())
        if (languageSound) sound->PlaySfx(sound->voiceOverS, languageSound, true);
}

void Setting::SoundControl() {
    // Logs the value from before the switch, so "False" here means the sound is about to go off.
    world().log().Write(std::string("SoundControl() called. isStopTheVolume: ") +
                        (SoundManager::isStopTheVolume ? "True" : "False"));
    SoundManager::isStopTheVolume = !SoundManager::isStopTheVolume;
    Show(onSoundButton, offSoundButton, !SoundManager::isStopTheVolume);
    world().prefs().SetInt("isStopTheVolume", SoundManager::isStopTheVolume ? 1 : 0);
}

void Setting::MusicControl() {
    SoundManager::isStopTheMusic = !SoundManager::isStopTheMusic;
    Show(onMusicButton, offMusicButton, !SoundManager::isStopTheMusic);
    world().prefs().SetInt("isStopTheMusic", SoundManager::isStopTheMusic ? 1 : 0);
    // Called for both directions, and only after the flag has its new value; without any
    // background track there is nothing to hand over.
    if (auto* sound = SoundManager::Instance())
        if (!sound->bgMusic.empty()) sound->PlayMusic(sound->bgMusic[0]);
}

void Setting::Open(const std::string& what, const std::string& address) {
    // The action may run long after Open has returned, once the gate is passed, so it keeps its
    // own copy of the address and a pointer to the world, not to this panel.
    engine::World* w = &world();
    // Families mode puts the grown-up check in front of anything that leaves the game.
    ParentalGate::Guard(*w, what, [w, address] { w->OpenURL(address); });
}

// The app's identifier is appended directly, so the configured address has to end where the
// identifier belongs.
void Setting::RateUs() { Open("RateUs", world().settings().RateUsAddress() + world().platform().appIdentifier); }
void Setting::PrivacyPolicy() { Open("PrivacyPolicy", world().settings().PrivacyPolicyAddress()); }
void Setting::MoreGames() { Open("MoreGames", world().settings().MoreGamesAddress()); }

ENGINE_REGISTER_COMPONENT(Setting) {
    t.Field("onSoundButton", &Setting::onSoundButton);
    t.Field("offSoundButton", &Setting::offSoundButton);
    t.Field("onMusicButton", &Setting::onMusicButton);
    t.Field("offMusicButton", &Setting::offMusicButton);
    t.Operation("SoundControl", &Setting::SoundControl);
    t.Operation("MusicControl", &Setting::MusicControl);
    t.Operation("RateUs", &Setting::RateUs);
    t.Operation("PrivacyPolicy", &Setting::PrivacyPolicy);
    t.Operation("MoreGames", &Setting::MoreGames);
    t.Field("languageButtons", &Setting::languageButtons);
    t.Field("languageSound", &Setting::languageSound);
    t.Operation("ChooseLanguage", &Setting::ChooseLanguage);
}

}  // namespace game
