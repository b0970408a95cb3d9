/*
 * Exercises a store of integers by string key that keeps its values in one JSON file, from plain
 * round trips to damaged files and failing disks. The usual path is to plant or write a file in a
 * directory of the test's own, change values through one store, then open a second store on the
 * same path to see what reached the disk. The shared log is the other witness, and it is cleared
 * where a count has to start from zero. Two tests fork a child that is killed or denied file
 * space, and the parent then judges the file left behind.
 */
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "tests/engine/services/StoredFilesFixture.h"

using namespace engine;
namespace fs = std::filesystem;
using stored_files::FilesIn;
using stored_files::ReadFile;
using stored_files::WriteFile;

namespace {

// Has to match the temporary name the store itself uses, or the test that plants a directory here
// would pass without the store ever meeting it.
fs::path TempPathIn(const fs::path& dir) { return dir / "preferences.json.tmp"; }

class PreferencesTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs apart. The directory is removed but not
    // created, so a test that calls WriteFile first has to create it, since an ofstream cannot
    // make a missing directory.
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("prefs-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "preferences.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Declared before log, which is built from it; members are initialised in the order of their
    // declaration.
    GameTime time;
    Log log{time};
    fs::path dir;
    fs::path file;
};

TEST_F(PreferencesTest, ValuesSurviveANewStoreWithAnyKey) {
    // The keys need JSON escaping, look like a path, hold a four-byte UTF-8 character or are
    // empty. The values reach both ends of a 32-bit int; the lowest is written as a subtraction
    // because the literal 2147483648 does not fit an int.
    const std::vector<std::pair<std::string, int>> entries = {
        {"isStopTheMusic", 1},    {"ItalianAD3", 1},       {"quote\"back\\slash", -7},
        {"line\nbreak\ttab", 42}, {"../../etc/passwd", 5}, {"pizza \xF0\x9F\x8D\x95", 2147483647},
        {"", -2147483647 - 1},
    };
    {
        Preferences prefs(file, log);  // the directory does not exist yet
        EXPECT_EQ(prefs.GetInt("isStopTheMusic"), 0);
        EXPECT_EQ(prefs.GetInt("isStopTheMusic", 9), 9);
        EXPECT_FALSE(prefs.HasKey("isStopTheMusic"));
        for (auto& [k, v] : entries) prefs.SetInt(k, v);
        prefs.SetInt("gone", 3);
        prefs.DeleteKey("gone");
    }
    Preferences again(file, log);
    for (auto& [k, v] : entries) {
        EXPECT_TRUE(again.HasKey(k)) << k;
        // The fallback 99 is none of the stored values, so a lost key cannot pass as a stored one.
        EXPECT_EQ(again.GetInt(k, 99), v) << k;
    }
    EXPECT_FALSE(again.HasKey("gone"));
    // The exact listing also shows that no temporary file stays behind after a finished save.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"preferences.json"}) << "keys never become files";
}

TEST_F(PreferencesTest, EveryStoredValueIsANoticeAlsoInMemoryOnly) {
    // Without a path the store works in memory only, and Save still reports success.
    Preferences prefs({}, log);
    prefs.SetInt("isStopTheVolume", 1);
    prefs.SetInt("isStopTheVolume", 0);
    EXPECT_EQ(prefs.GetInt("isStopTheVolume", 5), 0);
    EXPECT_TRUE(prefs.Save());
    // Two sets give two lines, even though the second only overwrites the first; reading and
    // saving add none.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "#pref isStopTheVolume=1");
    EXPECT_EQ(log.Lines()[1].text, "#pref isStopTheVolume=0");
}

TEST_F(PreferencesTest, ACrashBeforeTheReplaceLosesNothingStoredBefore) {
    {
        Preferences prefs(file, log);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        // Die with a half-written temporary file next to the real one.
        prefs.SetBeforeReplaceHookForTesting([](const fs::path& temp) {
            std::string text = ReadFile(temp);
            WriteFile(temp, text.substr(0, text.size() / 2));
            return false;
        });
        prefs.SetInt("a", 100);
        prefs.SetInt("c", 3);
        EXPECT_EQ(prefs.GetInt("a"), 100);
    }
    // Has to come before the next store is built, because loading clears the leftover away.
    ASSERT_TRUE(fs::exists(file.string() + ".tmp"));
    Preferences after(file, log);
    EXPECT_EQ(after.GetInt("a"), 1);
    EXPECT_EQ(after.GetInt("b"), 2);
    EXPECT_FALSE(after.HasKey("c"));
    EXPECT_FALSE(fs::exists(after.TempFile())) << "the leftover is cleared at load";
    EXPECT_FALSE(log.Contains("damaged"));
    after.SetInt("c", 3);
    // The store called after is still alive here, so the value can only be found if SetInt itself
    // wrote the file, without waiting for Save or the destructor.
    EXPECT_EQ(Preferences(file, log).GetInt("c"), 3);
}

// Each text has to be rejected as a whole: no key is taken from it, one line is logged, the bytes
// move to a numbered copy, and the store stays usable.
TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndDefaultsApply) {
    // The padded text is valid JSON and fails by its size alone. The one after it holds a complete
    // object followed by a stray bracket, so a parser that stops at the end of the first value
    // would wrongly accept it. The last is valid JSON too, but a string and not an object.
    const std::vector<std::string> damaged = {
        "{\"isStopTheMusic\": 1",  // cut short
        "",                        // emptied
        "[1, 2]",                  // not an object
        "{\"isStopTheMusic\": " + std::string(100000, '[') + std::string(100000, ']') +
            "}",                                                                        // would overflow the stack
        "{\"isStopTheMusic\": 1" + std::string(Preferences::kMaxFileBytes, ' ') + "}",  // no file the game wrote
        "{\"isStopTheMusic\": 1, \"a\": 1, \"b\": 1}[",
        "\"1\"",
    };
    fs::create_directories(dir);
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i]);
        WriteFile(file, damaged[i]);
        log.Clear();
        Preferences prefs(file, log);
        EXPECT_FALSE(prefs.HasKey("isStopTheMusic"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("damaged"), std::string::npos);
        // Earlier damaged copies are kept: each gets the next number.
        fs::path aside = file.string() + ".damaged-" + std::to_string(i + 1);
        EXPECT_EQ(ReadFile(aside), damaged[i]);
        EXPECT_FALSE(fs::exists(file));
        prefs.SetInt("isStopTheMusic", 1);
        EXPECT_EQ(Preferences(file, log).GetInt("isStopTheMusic"), 1);
        // The next round would overwrite this file anyway; the removal counts after the last
        // round, as the final listing expects set-aside copies only.
        fs::remove(file);
    }
    // Only the newest few set-aside copies stay.
    std::vector<std::string> kept;
    // With seven texts and, for example, three copies kept, n would run over 5, 6 and 7. The list
    // has to hold at least kKeptAside texts for this to work.
    for (size_t n = damaged.size() - Preferences::kKeptAside + 1; n <= damaged.size(); ++n)
        kept.push_back("preferences.json.damaged-" + std::to_string(n));
    // FilesIn sorts names as text, where damaged-10 comes before damaged-9, so the expected names
    // need the same order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FilesIn(dir), kept);
}

TEST_F(PreferencesTest, AValueOfTheWrongKindCostsOnlyItsKey) {
    struct Case {
        std::string text;
        std::vector<std::string> dropped;
    };
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits; -2147483649 is one below the
    // lowest int. 1.0 is dropped as well, because a number written with a fraction is not an
    // integer here, whatever its value.
    const Case cases[] = {
        {"{\"CandyAD6\": 1, \"x\": 1.0}", {"x"}},
        {"{\"CandyAD6\": 1, \"x\": 4294967297}", {"x"}},
        {"{\"CandyAD6\": 1, \"x\": -2147483649}", {"x"}},
        {"{\"x\": \"on\", \"CandyAD6\": 1, \"y\": null}", {"x", "y"}},
        {"{\"CandyAD6\": 1, \"x\": true, \"y\": [1], \"z\": {\"a\": 1}}", {"x", "y", "z"}},
    };
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptying the directory makes the set-aside copy number 1 again in each round.
        for (auto& f : FilesIn(dir)) fs::remove(dir / f);
        WriteFile(file, c.text);
        log.Clear();
        {
            Preferences prefs(file, log);
            EXPECT_EQ(prefs.GetInt("CandyAD6"), 1);
            for (const std::string& key : c.dropped) {
                EXPECT_FALSE(prefs.HasKey(key));
                EXPECT_EQ(log.Count("the value of \"" + key + "\" is not a 32-bit integer; dropped"), 1u);
            }
        }
        // The rest is written back, and the file as it was kept beside.
        EXPECT_EQ(nlohmann::json::parse(ReadFile(file)), nlohmann::json::parse("{\"CandyAD6\": 1}"));
        EXPECT_EQ(ReadFile(file.string() + ".damaged-1"), c.text);
        log.Clear();
        EXPECT_EQ(Preferences(file, log).GetInt("CandyAD6"), 1);
        // The cleaned file was written back at the first load, so a second load has nothing to
        // report.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsLeftAsItIsAndNotWrittenOver) {
    // Reading a process's own memory file at offset 0 fails with an I/O error, whoever runs the test.
    const fs::path unreadable = "/proc/self/mem";
    Preferences prefs(unreadable, log);
    EXPECT_EQ(log.Count("cannot be read"), 1u);
    EXPECT_EQ(log.Count("left as it is"), 1u);
    prefs.SetInt("isStopTheMusic", 1);
    EXPECT_EQ(prefs.GetInt("isStopTheMusic"), 1);
    // The value lives in memory, but saving is refused so that a file whose content is unknown is
    // not replaced.
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(log.Contains("set aside"));
}

TEST_F(PreferencesTest, ADirectoryAtTheTemporaryPathIsClearedAway) {
    // The child directory makes the obstacle non-empty, which a plain remove could not delete.
    // This call also creates dir, which the next line needs.
    fs::create_directories(TempPathIn(dir) / "inside");
    WriteFile(file, "{\"a\": 1}\n");
    Preferences prefs(file, log);
    prefs.SetInt("b", 2);
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(log.Contains("could not be saved"));
    EXPECT_EQ(Preferences(file, log).GetInt("b"), 2);
}

TEST_F(PreferencesTest, AnUnwritableDirectoryKeepsValuesInMemoryAndLogsOnce) {
    fs::create_directories(dir);
    // A regular file in the middle of the path stops directory creation even for root, whom
    // permission bits would not stop.
    WriteFile(dir / "blocker", "a file where the data directory should be");
    Preferences prefs(dir / "blocker" / "data" / "preferences.json", log);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_EQ(prefs.GetInt("b"), 2);
    // Two sets and one Save all fail to write, yet only the first failure is logged.
    EXPECT_EQ(log.Count("could not be saved"), 1u);
}

TEST_F(PreferencesTest, TheWorldKeepsItsPreferencesInItsDataDirectory) {
    {
        World world({.dataDir = dir / "nested"});
        world.prefs().SetInt("isStopTheMusic", 1);
        EXPECT_TRUE(world.log().Contains("#pref isStopTheMusic=1"));
    }
    EXPECT_TRUE(fs::exists(dir / "nested" / "preferences.json"));
    World again({.dataDir = dir / "nested"});
    EXPECT_EQ(again.prefs().GetInt("isStopTheMusic"), 1);
}

// The process killed (SIGKILL) at a random moment while it stores, a hundred
// times over: the file the next start finds is always one the game wrote
// whole, and never older than one already found.
TEST_F(PreferencesTest, KilledAtRandomMomentsWhileStoringItNeverLeavesATornFile) {
    fs::create_directories(dir);
    // The fixed seed repeats the sleep lengths, but where the kill lands still depends on
    // scheduling.
    std::mt19937 rng(7);
    int lastMusic = 0;
    for (int round = 0; round < 100; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed, so it never gets back to the test framework, whose
        // teardown would delete the directory under the parent.
        if (child == 0) {
            // The switch first, then the unlock of the same round: every
            // whole file has them equal or the switch one ahead.
            Preferences prefs(file, log);
            // Killed between the two writes, a round may leave 5 and 4. Without this catch-up the
            // next write would make it 6 and 4, and the check for at most one step of difference
            // would fail on a whole file.
            if (prefs.GetInt("CandyAD3") < prefs.GetInt("isStopTheMusic"))
                prefs.SetInt("CandyAD3", prefs.GetInt("isStopTheMusic"));  // the round killed between the two
            for (int n = prefs.GetInt("isStopTheMusic") + 1;; ++n) {
                prefs.SetInt("isStopTheMusic", n);
                prefs.SetInt("CandyAD3", n);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        ::kill(child, SIGKILL);
        // Waiting for the child before reading ensures that it can write nothing more while the
        // file is checked.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        log.Clear();
        Preferences after(file, log);
        ASSERT_FALSE(log.Contains("damaged")) << "round " << round << ": " << ReadFile(file);
        int music = after.GetInt("isStopTheMusic"), unlock = after.GetInt("CandyAD3");
        // Equal values such as 5 and 5, or 6 and 5, are whole states; 5 and 6 would mean the
        // writes landed out of order.
        ASSERT_TRUE(music == unlock || music == unlock + 1) << "round " << round << ": " << ReadFile(file);
        ASSERT_GE(music, lastMusic) << "round " << round << ": a stored value was lost";
        lastMusic = music;
    }
    EXPECT_GT(lastMusic, 0);  // the children did store
}

// A data directory that takes no more bytes (a full disk, a file size limit):
// the game plays on with its values in memory and one log line, and what was
// stored before is still there at the next start.
TEST_F(PreferencesTest, ADataDirectoryThatTakesNoMoreBytesKeepsWhatWasStoredBefore) {
    {
        Preferences before(file, log);
        before.SetInt("isStopTheMusic", 1);
    }
    const std::string stored = ReadFile(file);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the limit fails with EFBIG once the signal is ignored, as ENOSPC does on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit holds for the child alone, so the parent can still write its files afterwards.
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        Preferences prefs(file, log);
        prefs.SetInt("isStopTheVolume", 1);
        prefs.SetInt("CandyAD3", 1);
        // A failed expectation in a forked child would not reach the parent's results, so the
        // verdict travels as the exit code. Leaving through _exit also skips the teardown that
        // would delete the directory.
        bool ok = !prefs.Save() && prefs.GetInt("isStopTheVolume") == 1 && prefs.GetInt("isStopTheMusic") == 1 &&
                  log.Count("could not be saved") == 1;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // If the signal were not ignored, the child would die from it instead of exiting.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the values stayed in memory and the failure was logged once";
    EXPECT_EQ(ReadFile(file), stored);
    Preferences next(file, log);
    EXPECT_EQ(next.GetInt("isStopTheMusic"), 1);
    EXPECT_FALSE(next.HasKey("isStopTheVolume"));
}

}  // namespace
