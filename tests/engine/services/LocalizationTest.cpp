/*
 * Checks how the game's language is picked and how texts are looked up in a tab-separated table. A
 * locale is matched to a table column, Start weighs the stored choice against the system's, and
 * Text falls back when a cell has no words. The start tests share one preferences file per
 * process, which is removed before each case so that no earlier choice leaks in.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The German cell of text_partly is empty and its French cell is missing altogether, two different
// gaps that must both fall back to English. The last row ends in CRLF, and the carriage return
// must not become part of "Ligne".
const char* const kTable =
    "# a comment\n"
    "name\ten\tde\tfr\n"
    "\n"
    "text_hello\tHello\tHallo\tBonjour\n"
    "text_partly\tOnly English\t\n"
    "text_crlf\tLine\tZeile\tLigne\r\n";

TEST(LocalizationTest, LocalesMatchTheTablesLanguages) {
    const std::vector<std::string> languages{"en", "de", "fr", "pt"};
    struct Case {
        const char* locale;
        const char* language;
    };
    // Case, region, encoding and modifier are ignored, but the language code must match as a
    // whole: "de-AT" gives "de", while "deu" doesn't.
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"de-AT", "de"}, {"DE", "de"},  {"fr_CA.ISO-8859-1@euro", "fr"},
        {"pt-BR", "pt"},       {"pt_PT", "pt"}, {"en", "en"},  {"C", ""},
        {"C.UTF-8", ""},       {"POSIX", ""},   {"", ""},      {"ja_JP.UTF-8", ""},
        {"deu", ""},           {"_DE", ""},     {"es_ES", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::Match(c.locale, languages), c.language) << c.locale;
}

TEST(LocalizationTest, EnvironmentFollowsThePosixOrder) {
    // The first argument that holds a value wins, and a null pointer counts as not set.
    EXPECT_EQ(Localization::FromEnvironment("fr_FR", "de_DE", "it_IT"), "fr_FR");
    EXPECT_EQ(Localization::FromEnvironment("", "de_DE", "it_IT"), "de_DE");
    EXPECT_EQ(Localization::FromEnvironment(nullptr, nullptr, "it_IT"), "it_IT");
    EXPECT_EQ(Localization::FromEnvironment(nullptr, "", ""), "");
}

TEST(LocalizationTest, TextsFallBackToTheFirstLanguageThenToTheGivenWords) {
    Localization words;
    words.Load(kTable, "texts.tsv");
    EXPECT_EQ(words.Languages(), (std::vector<std::string>{"en", "de", "fr"}));
    EXPECT_EQ(words.Language(), "en");
    ASSERT_TRUE(words.Choose("de"));
    EXPECT_EQ(words.Text("text_hello"), "Hallo");
    EXPECT_EQ(words.Text("text_partly"), "Only English");  // an empty cell
    EXPECT_EQ(words.Text("text_crlf"), "Zeile");
    ASSERT_TRUE(words.Choose("fr"));
    EXPECT_EQ(words.Text("text_partly"), "Only English");  // a missing cell
    EXPECT_EQ(words.Text("text_crlf"), "Ligne");
    EXPECT_EQ(words.Text("text_unknown", "As written"), "As written");
    // A refused choice returns false and leaves the current language as it was.
    EXPECT_FALSE(words.Choose("it"));
    EXPECT_EQ(words.Language(), "fr");

    Localization bad;
    try {
        // The header has two columns and the row three. The error must name the file and the row's
        // line, counted from 1.
        bad.Load("name\ten\nrow\tone\ttwo\n", "texts.tsv");
        FAIL() << "a row wider than the header loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("texts.tsv:2"), std::string::npos) << e.what();
    }
}

class LocalizationStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from sharing a file.
        file = fs::temp_directory_path() / ("pizza-language-" + std::to_string(::getpid()) + ".json");
        fs::remove(file);
    }
    void TearDown() override { fs::remove(file); }
    fs::path file;
    // Must stay above log: members are built in order of declaration, and log is constructed from
    // time.
    GameTime time;
    Log log{time};
};

// The stored choice wins over the system, the system over the first column;
// a stored number outside the table is ignored; a choice outlasts a restart.
TEST_F(LocalizationStartTest, StoredThenSystemThenFirst) {
    struct Case {
        // The number is a column index counted from the first language, so 2 is "fr". -1 is itself
        // a tested bad value, which is why "nothing stored" needs another number.
        int stored;  // -2: nothing stored
        const char* system;
        const char* language;
        const char* why;
    };
    const Case cases[] = {
        {-2, "de_DE.UTF-8", "de", "Language de (system de_DE.UTF-8)"},
        {-2, "ja_JP", "en", "Language en (system ja_JP not spoken)"},
        {-2, "", "en", "Language en (no system language)"},
        {2, "de_DE.UTF-8", "fr", "Language fr (stored)"},
        {0, "de_DE.UTF-8", "en", "Language en (stored)"},
        {7, "de_DE.UTF-8", "de", "Language de (system de_DE.UTF-8)"},
        {-1, "", "en", "Language en (no system language)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(file);
        Preferences prefs(file, log);
        if (c.stored != -2) prefs.SetInt("language", c.stored);
        Localization words;
        words.Load(kTable, "texts.tsv");
        std::string heard;
        // Added before Start, which must report the language even when it stays at the table's
        // first one.
        words.AddListener([&heard](const std::string& l) { heard = l; });
        words.Start(prefs, log, c.system);
        EXPECT_EQ(words.Language(), c.language);
        EXPECT_EQ(heard, c.language);
        EXPECT_EQ(log.Count(c.why), 1u) << c.why;
        // Two cases expect the same line, so without clearing the second would count 2.
        log.Clear();
    }

    {
        fs::remove(file);
        Preferences prefs(file, log);
        Localization words;
        words.Load(kTable, "texts.tsv");
        words.Start(prefs, log, "");
        ASSERT_TRUE(words.Choose("fr"));
    }
    Preferences again(file, log);
    Localization restarted;
    restarted.Load(kTable, "texts.tsv");
    // The system asks for German here, so French can only come from the stored choice.
    restarted.Start(again, log, "de_DE");
    EXPECT_EQ(restarted.Language(), "fr");
}

}  // namespace
