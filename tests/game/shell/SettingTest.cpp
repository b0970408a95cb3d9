/*
 * Checks the settings panel: the sound and music switches, which swap on and off buttons and store
 * their state in the preferences, and the links that leave the app. The first fixture has the four
 * buttons and no gate, so its links open directly. The second builds on the gate fixture, where a
 * link must first get past the three-number question. Opened addresses are read from the
 * platform's list and the log.
 */
#include "engine/scene/Settings.h"
#include "engine/services/Platform.h"
#include "engine/services/Preferences.h"
#include "game/shell/Setting.h"
#include "tests/game/shell/GateFixture.h"

namespace game::testing {
namespace {

class SettingTest : public GameFixture {
protected:
    void SetUp() override {
        sound = MakeSoundManager(world);
        world.BeginBuild();
        auto* panel = world.CreateObject("Panel");
        setting = panel->AddComponent<Setting>();
        // Pairs each button field, as a pointer to member, with its object's name. The first
        // element spells out std::pair because the list's type is deduced from it; the bare braces
        // after it convert to that type.
        for (auto [field, name] : {std::pair{&Setting::onSoundButton, "onSound"},
                                   {&Setting::offSoundButton, "offSound"},
                                   {&Setting::onMusicButton, "onMusic"},
                                   {&Setting::offMusicButton, "offMusic"}})
            setting->*field = world.CreateObject(name, panel->transform());
        world.EndBuild();
        Frames(1);
    }
    // Reads the button's own flag, whatever the state of its parents.
    bool Shown(const engine::Ref<engine::GameObject>& g) const { return g->ActiveSelf(); }
    engine::AudioSource* Music() { return sound->gameObject()->GetComponent<engine::AudioSource>(); }

    SoundManager* sound = nullptr;
    Setting* setting = nullptr;
};

TEST_F(SettingTest, FirstRunShowsTheOnButtonsAndTwoPressesRestoreTheStart) {
    EXPECT_TRUE(Shown(setting->onSoundButton));
    EXPECT_FALSE(Shown(setting->offSoundButton));
    EXPECT_TRUE(Shown(setting->onMusicButton));
    setting->SoundControl();
    EXPECT_TRUE(SoundManager::isStopTheVolume);
    EXPECT_FALSE(Shown(setting->onSoundButton));
    EXPECT_TRUE(Shown(setting->offSoundButton));
    EXPECT_EQ(world.prefs().GetInt("isStopTheVolume"), 1);
    setting->SoundControl();
    EXPECT_FALSE(SoundManager::isStopTheVolume);
    EXPECT_EQ(world.prefs().GetInt("isStopTheVolume"), 0);
    // Tells a stored 0 from a key that was never written.
    EXPECT_TRUE(world.prefs().HasKey("isStopTheVolume"));
    EXPECT_EQ(Count("SoundControl() called. isStopTheVolume: False"), 1u);
    EXPECT_EQ(Count("SoundControl() called. isStopTheVolume: True"), 1u);
}

TEST_F(SettingTest, MusicStopsAtOnceAndRestartsFromTheBeginning) {
    ASSERT_TRUE(Music()->IsPlaying());
    // Lets the music get well into the clip, so a time near 0 after the second press means a
    // restart and not a resume.
    Frames(120);
    setting->MusicControl();
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_EQ(world.prefs().GetInt("isStopTheMusic"), 1);
    setting->MusicControl();
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_NEAR(Music()->Time(), 0, 1e-9);
    // One play from the start of the scene and one from the second press.
    EXPECT_EQ(Count("#play SoundManager bgMusic"), 2u);
}

TEST_F(SettingTest, LinksOpenTheConfiguredAddresses) {
    world.SetSettings(TestSettings());
    // The rating link is the configured store address with this identifier added at its end, so it
    // has to be set before the call.
    world.platform().appIdentifier = "com.example.app";
    setting->RateUs();
    setting->PrivacyPolicy();
    setting->MoreGames();
    EXPECT_EQ(world.platform().opened, (std::vector<std::string>{"https://store/details?id=com.example.app",
                                                                 "https://maker/privacy", "https://store/dev"}));
    EXPECT_EQ(Count("#open https://maker/privacy"), 1u);
}

/// The settings panel in families mode, with the scene's parental gate.
class SettingFamiliesTest : public GateFixture {
protected:
    void SetUp() override {
        // The base set-up must come first, since it provides the gate that the links ask. The
        // switch buttons stay unassigned here, so these tests keep to the links.
        GateFixture::SetUp();
        world.platform().appIdentifier = "com.example.app";
        world.BeginBuild();
        setting = world.CreateObject("SettingsPopup")->AddComponent<Setting>();
        world.EndBuild();
        Frames(1);
    }
    Setting* setting = nullptr;
};

TEST_F(SettingFamiliesTest, EachLinkWaitsForTheGateAndOpensOnlyAfterTheRightAnswer) {
    const struct {
        const char* link;
        const char* address;
    } links[] = {
        {"RateUs", "https://store/details?id=com.example.app"},
        {"PrivacyPolicy", "https://maker/privacy"},
        {"MoreGames", "https://store/dev"},
    };
    auto press = [this](const std::string& link) {
        if (link == "RateUs") setting->RateUs();
        if (link == "PrivacyPolicy") setting->PrivacyPolicy();
        if (link == "MoreGames") setting->MoreGames();
        Frames(1);
    };
    for (auto& l : links) {
        SCOPED_TRACE(l.address);
        // Cleared for each link, so the exact comparisons below see this link's opening alone.
        world.platform().opened.clear();
        world.log().Clear();
        press(l.link);
        EXPECT_TRUE(Open());
        EXPECT_TRUE(world.platform().opened.empty());
        gate->Close();
        // Falls back to key 1 if closing has emptied the answer, so there is a key to hold either
        // way.
        Hold(gate->Answer().empty() ? 1 : gate->Answer()[0], 1.05);  // the gate is shut: holding does nothing
        EXPECT_FALSE(Count("#open"));

        press(l.link);
        Hold(WrongDigit(), 1.05);
        EXPECT_FALSE(Open());
        EXPECT_FALSE(Count("#open"));

        // The wrong answer shut the gate, so the link has to be pressed again to get a new
        // question.
        press(l.link);
        Answer();
        // Comparing the whole list also proves that the link opened once and nothing else did.
        EXPECT_EQ(world.platform().opened, std::vector<std::string>{l.address});
        EXPECT_EQ(Count(std::string("#open ") + l.address), 1u);
    }
}

TEST_F(SettingFamiliesTest, PastTheGateOpenURLStillRefusesAllButWebPagesAndStoreLinks) {
    for (const char* bad : {"javascript:alert(1)//", "file:///etc/passwd", "http://store/details?id=", "intent://x#"}) {
        SCOPED_TRACE(bad);
        // The second argument becomes the store address that the rating link starts with. Plain
        // http is among the refused ones, although the same kind of page opens over https.
        SetFamilies(true, bad);
        world.log().Clear();
        setting->RateUs();
        Frames(1);
        // The right answer is given, so it is the address check and not the gate that stops the
        // link.
        Answer();
        EXPECT_TRUE(world.platform().opened.empty());
        // The logged address goes on with the app identifier, so the test looks for the message up
        // to the configured part.
        EXPECT_TRUE(world.log().Contains("Refused to open address: " + std::string(bad)));
    }
    SetFamilies(true, "market://details?id=");
    setting->RateUs();
    Frames(1);
    Answer();
    // The refused rounds added nothing to the list, so it holds this one entry: the prefix
    // followed by the identifier.
    EXPECT_EQ(world.platform().opened, std::vector<std::string>{"market://details?id=com.example.app"});
}

}  // namespace
}  // namespace game::testing
