/*
 * Searches the sources under game/ with regular expressions for statics that can change, and fails
 * for each one whose "Class::name" does not occur in the text of GameStatics.h. MutableStatics
 * turns one source text into such names. The first test tries it on small samples, the second runs
 * it over the tree, and the last calls the reset itself and looks at two of the values it puts
 * back.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/GameStatics.h"

using namespace game;

namespace {

// A path that cannot be opened gives an empty string rather than an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// "Class::name" for every static variable a source declares that can
/// change while the game runs (constants are left out): data members, and
/// variables at file or function scope under the name of the file's class.
std::set<std::string> MutableStatics(const std::string& text) {
    // The opening brace must stand on the same line, since the text is searched line by line. A
    // forward declaration such as "class A;" therefore does not change the owner.
    static const std::regex kClass(R"((?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^{;]*)?\{)");
    // The name must be followed by =, {, ; or [, and the type part admits no parenthesis, so
    // "static void Show(bool on);" does not match.
    static const std::regex kStatic(
        R"(^[ \t]*(?:inline[ \t]+)?static[ \t]+(?!const\b|constexpr\b|inline[ \t]+const\b|inline[ \t]+constexpr\b)(?:inline[ \t]+)?[\w:<>, \t*&]+?[ \t*&](\w+)[ \t]*(?:=|\{|;|\[))");
    // In "static void (*OnDone)(int);" the name sits inside parentheses, which kStatic cannot
    // pass, so this form needs its own pattern.
    static const std::regex kFunctionPointer(
        R"(^[ \t]*(?:inline[ \t]+)?static[ \t]+[^=;(]*\([ \t]*\*[ \t]*(\w+)[ \t]*\)[ \t]*\()");
    std::set<std::string> found;
    std::string owner = "(file)";
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // An owner holds until the next class line; closing braces are not followed.
        if (std::regex_search(line, m, kClass)) owner = m[1];
        if (std::regex_search(line, m, kStatic) || std::regex_search(line, m, kFunctionPointer))
            found.insert(owner + "::" + m[1].str());
    }
    return found;
}

TEST(GameStaticsTest, TheScanFindsStaticsInTheFormsTheGameWrites) {
    struct Case {
        const char* source;
        std::set<std::string> statics;
    };
    const Case cases[] = {
        {"class A : public B {\n  static inline engine::Ref<A> instance;\n};", {"A::instance"}},
        {"struct S {\n  inline static bool isOn = false;\n  static inline std::atomic<bool> ready{false};\n};",
         {"S::isOn", "S::ready"}},
        {"class C {\n  static inline engine::ads::AdEvent<> OnShown;\n  static int table[4];\n};",
         {"C::OnShown", "C::table"}},
        {"class K {\n  static inline const std::string Name = \"x\";\n  static constexpr int kMax = 3;\n"
         "  static void Show(bool on);\n  static K* Instance() { return nullptr; }\n};",
         {}},
        {"void F() {\n  static int calls = 0;\n}", {"(file)::calls"}},
        {"class B {\n  static inline B* (*find)() = nullptr;\n  static void (*OnDone)(int);\n};",
         {"B::find", "B::OnDone"}},
    };
    for (const Case& c : cases) EXPECT_EQ(MutableStatics(c.source), c.statics) << c.source;
}

TEST(GameStaticsTest, EveryStaticOfTheGameIsPutBackBetweenTests) {
    const std::filesystem::path root = PIZZA_SOURCE_DIR;
    const std::string reset = ReadFile(root / "tests/game/GameStatics.h");
    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game")) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        // This is a plain text search, so the reset has to spell class and member together. A
        // namespace in front does no harm: "VantorelStudio::VantorelAds::OnRewardedAdShown"
        // contains "VantorelAds::OnRewardedAdShown".
        for (const std::string& name : MutableStatics(ReadFile(entry.path()))) {
            seen.insert(name);
            EXPECT_TRUE(reset.find(name) != std::string::npos)
                << name << " (" << std::filesystem::relative(entry.path(), root).string()
                << ") is not reset in tests/game/GameStatics.h";
        }
    }
    // The scan reads the tree at all: the step sequencer's instance is a static.
    EXPECT_TRUE(seen.count("GameController::instance"));
}

TEST(GameStaticsTest, ResetPutsTheStationBackToAFreshStart) {
    // A value other than the default goes in first, so that a reset which skipped it would show.
    PizzaVege_Drag::ObjMov_Vege = {1, 2, 3};
    game::testing::ResetGameStatics();
    EXPECT_EQ(PizzaVege_Drag::ObjMov_Vege, engine::Vec3{});
    EXPECT_FALSE(PizzaVeges_Cut::instance);
}

}  // namespace
