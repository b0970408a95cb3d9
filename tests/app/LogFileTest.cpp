#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LogFile.h"
#include "app/Trace.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

fs::path Fresh(const std::string& name) {
    fs::path dir = fs::path(::testing::TempDir()) / ("logfile-" + name);
    fs::remove_all(dir);
    return dir;
}

// Every line the trace has, after the wall time and the level.
TEST(LogFileTest, HoldsTheTracesLinesWithTheirLevels) {
    const fs::path dir = Fresh("levels");
    engine::GameTime time;
    engine::Log log(time);
    app::Trace trace(log);
    app::LogFile file(log, dir / "state" / "pizza.log");
    std::string error;
    ASSERT_TRUE(file.Open(error)) << error;
    time.time = 4.5;
    log.Notice("scene", "SelectionScene");
    log.Write("Menu opened");
    log.Write("Preferences could not be saved", engine::Log::Level::Warning);
    log.Write("Scene \"X\" could not be loaded", engine::Log::Level::Error);
    const std::vector<std::string> lines = Lines(dir / "state" / "pizza.log");
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"DEBUG", "[4.500] #scene SelectionScene"},
        {"INFO ", "[4.500] Menu opened"},
        {"WARN ", "[4.500] Preferences could not be saved"},
        {"ERROR", "[4.500] Scene \"X\" could not be loaded"},
    };
    for (size_t i = 0; i < want.size(); ++i) {
        // "YYYY-MM-DD HH:MM:SS " then the level and the trace's own line.
        ASSERT_GT(lines[i].size(), 20u);
        EXPECT_EQ(lines[i][4], '-');
        EXPECT_EQ(lines[i][13], ':');
        EXPECT_EQ(lines[i].substr(20), want[i].first + " " + want[i].second);
    }
}

// Past its limit the file moves to FILE.1 (replacing the one before) and a
// new one begins: the two together never hold much more than twice the limit.
TEST(LogFileTest, RotatesWhenFull) {
    const fs::path dir = Fresh("rotate");
    const fs::path path = dir / "pizza.log";
    engine::GameTime time;
    engine::Log log(time);
    log.SetKeepLines(false);
    {
        app::LogFile file(log, path, 1000);
        std::string error;
        ASSERT_TRUE(file.Open(error)) << error;
        for (int i = 0; i < 200; ++i) log.Write("line " + std::to_string(i) + std::string(40, '.'));
    }
    ASSERT_TRUE(fs::exists(dir / "pizza.log.1"));
    EXPECT_LE(fs::file_size(path), 1100u);
    EXPECT_LE(fs::file_size(dir / "pizza.log.1"), 1100u);
    // The newest line is in the file, the one before it just before.
    const std::vector<std::string> now = Lines(path);
    ASSERT_FALSE(now.empty());
    EXPECT_NE(now.back().find("line 199."), std::string::npos);
    EXPECT_NE(Lines(dir / "pizza.log.1").back().find("line "), std::string::npos);

    // A run that starts on a full file begins a fresh one.
    std::ofstream(path, std::ios::app) << std::string(2000, 'x') << '\n';
    app::LogFile again(log, path, 1000);
    std::string error;
    ASSERT_TRUE(again.Open(error)) << error;
    log.Write("next run");
    ASSERT_EQ(Lines(path).size(), 1u);
    EXPECT_NE(Lines(path)[0].find("next run"), std::string::npos);
}

TEST(LogFileTest, AnUnwritablePlaceIsReported) {
    const fs::path dir = Fresh("unwritable");
    fs::create_directories(dir);
    std::ofstream(dir / "state") << "a file where the folder goes";
    engine::GameTime time;
    engine::Log log(time);
    app::LogFile file(log, dir / "state" / "pizza" / "pizza.log");
    std::string error;
    EXPECT_FALSE(file.Open(error));
    EXPECT_NE(error.find((dir / "state").string()), std::string::npos) << error;
    log.Write("goes nowhere, and nothing breaks");
}

}  // namespace
