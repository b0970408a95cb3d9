/*
 * Runs the analytics logger against a real temporary directory and reads back both the world's log
 * and the file of JSON lines. Readiness is a static flag and the client is shared by the whole
 * process, so the fixture resets the flag and clears the directory around a test. StartLogger
 * takes a test through the dependency check, after which LogEvent calls are compared by what
 * reached the trace and what reached the disk. The later cases prepare a damaged, blocked or
 * nearly full file first, because the client has to find it in that state when it starts.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "adkit/AnalyticsClient.h"
#include "engine/core/World.h"
#include "game/ads/AnalyticsLogger.h"

using engine::ads::AnalyticsClient;
using engine::ads::DependencyStatus;
using game::AnalyticsLogger;

namespace {

class AnalyticsLoggerTest : public ::testing::Test {
protected:
    AnalyticsLoggerTest() {
        // The flag is static and outlives a test. Left true by an earlier one, it would let events
        // through here before the check has run.
        AnalyticsLogger::isReady = false;
        // The test's name in the path keeps events left by one test from being read by another.
        dir = std::filesystem::temp_directory_path() /
              ("pizza-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    ~AnalyticsLoggerTest() override {
        AnalyticsLogger::isReady = false;
        std::filesystem::remove_all(dir);
    }
    /// The logger's object as a scene makes it, then the check run to its end.
    void StartLogger(engine::World& world, std::optional<DependencyStatus> status = {}) {
        // Assigned even when empty, so that a simulated failure set by an earlier test does not
        // linger in the shared client.
        AnalyticsClient::Get().simulatedStatus = status;
        world.CreateObject("Analytics Logger")->AddComponent<AnalyticsLogger>();
        // The order matters: joining makes the worker's result available, and the frame that
        // follows lets the main thread act on it. Stepping first could leave isReady false.
        AnalyticsClient::Get().JoinCheck();
        world.Step(1.0 / 60);
    }
    std::vector<nlohmann::json> FileEvents() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        // parse throws on a line that is not whole JSON, so reading the file back also proves that
        // no line in it is torn. A missing file gives an empty list.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::filesystem::path dir;
};

TEST_F(AnalyticsLoggerTest, EventsBeforeReadinessAreDroppedThenWrittenAsLinesAndNotices) {
    engine::World world({.dataDir = dir});
    // No logger exists yet and the flag is false, so this event must reach neither the log nor the
    // file. It is dropped, not queued: the file below holds three events, not four.
    AnalyticsLogger::LogEvent("early_started", "early_started", "start");
    StartLogger(world);
    ASSERT_TRUE(AnalyticsLogger::isReady.load());
    AnalyticsLogger::LogEvent("candy_started", "candy_started", "start");
    AnalyticsLogger::LogEvent("candy_12_seconds", "candy_12_seconds", "_back_home");
    AnalyticsLogger::LogEvent("menu");

    EXPECT_FALSE(world.log().Contains("early"));
    EXPECT_TRUE(world.log().Contains("#event candy_started candy_started=start"));
    EXPECT_TRUE(world.log().Contains("#event menu"));
    auto events = FileEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "candy_started");
    EXPECT_EQ(events[1]["parameters"]["candy_12_seconds"], "_back_home");
    // An event without a parameter leaves the key out instead of writing an empty object.
    EXPECT_FALSE(events[2].contains("parameters"));
}

TEST_F(AnalyticsLoggerTest, AFailedCheckKeepsEventsOffAndSaysWhyOnTheMainThread) {
    engine::World world({.dataDir = dir});
    // The steps of StartLogger are spelled out here because the log has to be inspected between
    // the join and the frame.
    AnalyticsClient::Get().simulatedStatus = DependencyStatus::UnavailableMissing;
    world.CreateObject("Analytics Logger")->AddComponent<AnalyticsLogger>();
    AnalyticsClient::Get().JoinCheck();
    EXPECT_FALSE(world.log().Contains("analytics dependencies"));  // not from the worker
    world.Step(1.0 / 60);
    EXPECT_TRUE(world.log().Contains("Could not resolve all analytics dependencies: UnavailableMissing"));
    AnalyticsLogger::LogEvent("candy_started", "candy_started", "start");
    EXPECT_FALSE(AnalyticsLogger::isReady.load());
    EXPECT_FALSE(world.log().Contains("#event"));
}

TEST_F(AnalyticsLoggerTest, AnUnwritableDataDirectoryIsAFailedCheck) {
    std::filesystem::create_directories(dir);
    // A regular file takes the directory's path. Unlike permission bits, this also stops a process
    // running as root.
    std::ofstream(dir / "blocker") << "a file where the directory should be";
    engine::World world({.dataDir = dir / "blocker"});
    StartLogger(world);
    EXPECT_FALSE(AnalyticsLogger::isReady.load());
    EXPECT_TRUE(world.log().Contains("UnavailableStorage"));
}

TEST_F(AnalyticsLoggerTest, WithoutADataDirectoryEventsGoToTheTraceOnly) {
    engine::World world;
    StartLogger(world);
    AnalyticsLogger::LogEvent("italian_started", "italian_started", "start");
    EXPECT_TRUE(world.log().Contains("#event italian_started italian_started=start"));
    // The client outlives the world, so this also shows that no path from an earlier world is
    // still in use.
    EXPECT_TRUE(AnalyticsClient::Get().EventsFile().empty());
}

TEST_F(AnalyticsLoggerTest, ATornLastLineIsCutBeforeTheFirstEventOfARun) {
    std::filesystem::create_directories(dir);
    // The second record breaks off inside a key and has no newline. An event appended straight
    // after it would join the fragment into one unparsable line, so the fragment has to go,
    // leaving one old event and one new.
    std::ofstream(dir / "analytics.jsonl") << "{\"time\":1,\"name\":\"menu\"}\n{\"time\":2,\"na";
    engine::World world({.dataDir = dir});
    StartLogger(world);
    AnalyticsLogger::LogEvent("candy_started", "candy_started", "start");
    auto events = FileEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "menu");
    EXPECT_EQ(events[1]["name"], "candy_started");
}

TEST_F(AnalyticsLoggerTest, AFullDiskLeavesWholeLinesAndSaysSoOnce) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "analytics.jsonl") << "{\"time\":1,\"name\":\"menu\"}\n";
    engine::World world({.dataDir = dir});
    StartLogger(world);
    // A file size limit just past what is there: the next line fits only in part.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit fails with an error the client can handle; by
    // default the signal would end the process.
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit tight = before;
    // The prepared line is 25 bytes long, so the limit becomes 35 and an event can be written only
    // in part. Only the soft limit changes, which lets the process raise it again without
    // privileges.
    tight.rlim_cur = std::filesystem::file_size(dir / "analytics.jsonl") + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    for (int i = 0; i < 5; ++i) AnalyticsLogger::LogEvent("candy_started", "candy_started", "start");
    ::setrlimit(RLIMIT_FSIZE, &before);
    // Limit and signal are restored before the checks, so a failed assertion cannot leave them in
    // force for later tests.
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(world.log().Count("Analytics: could not write the events file"), 1u);
    EXPECT_EQ(world.log().Count("#event candy_started"), 5u);  // the trace still has every one
    auto events = FileEvents();                                // every line parses
    ASSERT_EQ(events.size(), 1u);
    // Once it can write again, it does, and a later failure is reported anew.
    AnalyticsLogger::LogEvent("menu");
    EXPECT_EQ(FileEvents().size(), 2u);
}

TEST_F(AnalyticsLoggerTest, AFileAtItsLimitDropsItsOldestLines) {
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, so the lines are on disk before the client opens the
        // file.
        std::ofstream out(dir / "analytics.jsonl");
        // A line takes 25 bytes plus the digits of i, so stopping within 40 bytes of the limit
        // keeps the file below it, yet leaves too little room for the first new event.
        for (int i = 0; out.tellp() < static_cast<std::streamoff>(AnalyticsClient::kMaxFileBytes) - 40; ++i)
            out << "{\"time\":0,\"name\":\"old_" << i << "\"}\n";
    }
    engine::World world({.dataDir = dir});
    StartLogger(world);
    AnalyticsLogger::LogEvent("candy_started", "candy_started", "start");
    AnalyticsLogger::LogEvent("menu");
    // Trimming leaves at most about half the limit, and the 200 bytes allow for the two new
    // events.
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), AnalyticsClient::kMaxFileBytes / 2 + 200);
    auto events = FileEvents();
    ASSERT_GT(events.size(), 2u);
    // The first survivor is an old line but not the first one written, so the cut removed the
    // oldest and fell on a line boundary.
    EXPECT_TRUE(events[0]["name"].get<std::string>().starts_with("old_"));
    EXPECT_NE(events[0]["name"], "old_0");
    EXPECT_EQ(events.back()["name"], "menu");
}

}  // namespace
