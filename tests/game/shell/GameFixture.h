#pragma once
// A small world for the game's scripts: a fixed 1/60 s clock, a sound manager
// with its five channels and clips, and helpers to count frames and read the log.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/Settings.h"
#include "game/shell/SoundManager.h"
#include "tests/game/GameStatics.h"

namespace game::testing {

inline engine::AudioClipPtr Clip(const std::string& name, double length = 1.0) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->length = length;
    return c;
}

/// Project settings for a test: the settings panel's three links and
/// families mode, the rest empty.
inline std::shared_ptr<engine::Settings> TestSettings(bool families = false,
                                                      const std::string& rateUs = "https://store/details?id=") {
    engine::Json doc = {{"appIdentifier", "com.example.app"},
                        {"appVersion", "1"},
                        {"rateUsAddress", rateUs},
                        {"privacyPolicyAddress", "https://maker/privacy"},
                        {"moreGamesAddress", "https://store/dev"},
                        {"adConfigServer", ""},
                        {"adUnits", engine::Json::object()},
                        {"adKitSimulation", engine::Json::object()},
                        {"families", {{"enabled", families}}},
                        {"defaultEase", "OutQuad"}};
    return std::make_shared<engine::Settings>(engine::Settings::FromJson(doc, "test settings"));
}

class GameFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    GameFixture() { ResetStatics(); }
    ~GameFixture() override { ResetStatics(); }

    static void ResetStatics() { ResetGameStatics(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    size_t Count(const std::string& text) { return world.log().Count(text); }

    /// A sound manager like the content's: music on its own object, channels as children.
    SoundManager* MakeSoundManager(engine::World& w) {
        w.BeginBuild();
        engine::GameObject* go = w.CreateObject("SoundManager");
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* sm = go->AddComponent<SoundManager>();
        sm->bgMusic = {Clip("bgMusic", 20)};
        auto channel = [&](const char* name) {
            engine::GameObject* c = w.CreateObject(name, go->transform());
            auto* src = c->AddComponent<engine::AudioSource>();
            src->playOnAwake = false;
            return engine::Ref<engine::AudioSource>(src);
        };
        sm->clickS = channel("clickS");
        sm->voiceOverS = channel("voiceOverS");
        sm->gameplayS1 = channel("gameplayS1");
        sm->gameplayS2 = channel("gameplayS2");
        sm->loopS = channel("loopS");
        sm->confetti = Clip("confetti");
        sm->screenClose = Clip("screenClose", 0.5);
        sm->screenOpen = Clip("screenOpen", 0.5);
        sm->logoAppear = Clip("logoAppear", 0.5);
        sm->pizzaBaking = Clip("pizzaBaking", 2);
        w.EndBuild();
        return sm;
    }

    engine::World world;
};

}  // namespace game::testing
