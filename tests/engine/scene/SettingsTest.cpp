/*
 * Tests loading the settings file, laying an override file over it, and the errors for bad input.
 * The override tests load the shipped content alone as well, so untouched keys are compared with
 * whatever it holds and not with fixed values. Mistakes must surface as a LoadError that says
 * which file and key, or which line and column, is at fault. Cases that need no file of their own
 * pass parsed JSON to FromJson with a made-up name.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/scene/JsonFile.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kContentSettings = fs::path(PIZZA_CONTENT_DIR) / "settings.json";
const fs::path kOverrides = fs::path(PIZZA_TEST_FIXTURES) / "settings";

TEST(SettingsTest, ShippedSettingsLoad) {
    Settings s = Settings::Load(kContentSettings);
    EXPECT_EQ(s.AppIdentifier(), "com.vantorel.pizzamaker");
    EXPECT_EQ(s.AppVersion(), "1.0.0");
    EXPECT_EQ(s.DefaultEase(), "OutQuad");
    EXPECT_EQ(s.AdConfigServer(), "");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const std::string& address : {s.RateUsAddress(), s.PrivacyPolicyAddress(), s.MoreGamesAddress()})
        EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    EXPECT_FALSE(s.AdUnit("admobBannerId").empty());
    // An unknown unit gives an empty string, not an error.
    EXPECT_EQ(s.AdUnit("noSuchUnit"), "");
    EXPECT_TRUE(s.AdKitSimulation().is_object());
}

TEST(SettingsTest, OverrideReplacesOnlyTheKeysItNames) {
    Settings base = Settings::Load(kContentSettings);
    Settings s = Settings::Load(kContentSettings, kOverrides / "local-server.json");
    EXPECT_EQ(s.AdConfigServer(), "http://127.0.0.1:8089");
    // The fallback of -1 tells a real 0 from a key that was not found.
    EXPECT_EQ(s.Number("adKitSimulation.fillRate", -1), 0);  // an int where the content has 1.0
    EXPECT_EQ(s.Number("adKitSimulation.loadSeconds"), base.Number("adKitSimulation.loadSeconds"));
    EXPECT_EQ(s.Bool("adKitSimulation.rewardEarned"), true);
    EXPECT_EQ(s.AdUnit("admobBannerId"), "test-banner");
    EXPECT_EQ(s.AdUnit("admobInterstitialId"), base.AdUnit("admobInterstitialId"));
    EXPECT_EQ(s.AppIdentifier(), base.AppIdentifier());
    EXPECT_EQ(s.String("adKitSimulation.nothing", "fallback"), "fallback");
}

TEST(SettingsTest, OverrideMistakesNameTheFileAndKey) {
    try {
        Settings::Load(kContentSettings, kOverrides / "typo.json");
        ADD_FAILURE() << "accepted a misspelt key";
    } catch (const LoadError& e) {
        // The whole message is compared here, with the path in generic form, that is, with forward
        // slashes.
        std::string expected =
            "settings override " + (kOverrides / "typo.json").generic_string() + ": unknown key \"adConfigServr\"";
        EXPECT_EQ(e.what(), expected);
    }

    // Read once and shared by the cases below, each of which lays its own override on it.
    const Json content = JsonFile::Read(kContentSettings, "settings.json");
    struct Case {
        const char* override;
        const char* message;
    } cases[] = {
        {R"({"appVersion": 2})", "x.json: key \"appVersion\" must be a string, found an integer"},
        {R"({"adKitSimulation": {"fillRat": 0.5}})", "x.json: unknown key \"adKitSimulation.fillRat\""},
        {R"({"adKitSimulation": {"rewardEarned": "yes"}})", "key \"adKitSimulation.rewardEarned\" must be a boolean"},
        {R"({"adUnits": "none"})", "key \"adUnits\" must be an object, found a string"},
        {R"(["appVersion"])", "x.json: expected an object of settings"},
    };
    // Keys inside an object are named by their dotted path, and an override must keep the type the
    // content has: a string for appVersion, an object for adUnits.
    for (auto& c : cases) {
        Json override = Json::parse(c.override);
        try {
            Settings::FromJson(content, "settings.json", &override, "x.json");
            ADD_FAILURE() << "accepted " << c.override;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    try {
        // With no override, the content itself is checked for the keys it must have.
        Settings::FromJson(Json::parse(R"({"appIdentifier": "x"})"), "settings.json");
        ADD_FAILURE() << "accepted settings without their keys";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "settings.json: missing key \"appVersion\"");
    }
}

TEST(SettingsTest, SyntaxErrorsGiveLineAndColumn) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines and columns count from 1, and the comment line counts too. In the first text 2.0 is
    // read as a number up to column 19, so the second dot, at column 20, is the error. In the
    // second, column 8 is where the number starts.
    const Case cases[] = {
        {"{\n  // local\n  \"appVersion\": 2.0.1\n}\n", ".json:3:20: invalid JSON"},
        // A number past a double's range is named with its place too.
        {"{\n  \"appVersion\": \"1\",\n  \"x\": 1e400\n}\n", ".json:3:8: invalid JSON: number out of range: 1e400"},
    };
    // The process id keeps test runs going on at the same time from writing to one file.
    fs::path file = fs::temp_directory_path() / ("pizza-settings-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file. Opening it again for the next case truncates the old text.
        std::ofstream(file) << c.text;
        try {
            Settings::Load(kContentSettings, file);
            ADD_FAILURE() << "accepted bad JSON";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
}

}  // namespace
