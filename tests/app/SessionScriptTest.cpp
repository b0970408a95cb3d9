#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/SessionScript.h"

using namespace app;

TEST(SessionScriptTest, ParsesEveryCommandWithDefaults) {
    auto r = ParseSessionScript(
        "# a comment\n"
        "wait 4.5\n"
        "press Menu/Card_Candy   # trailing comment\n"
        "move 1.5,-2\n"
        "release\n"
        "tap //DoneButton 3\n"
        "hold 1\n"
        "drag //Flour //Bowl 0.75\n"
        "focus lost\n"
        "until 5 #scene Candy\n"
        "expect \"#play gameplayS2 confetti\"\n"
        "active //Panel1\n"
        "inactive Root/Panel2\n",
        "s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 12u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(r.commands[0].kind, K::Wait);
    EXPECT_DOUBLE_EQ(r.commands[0].seconds, 4.5);
    EXPECT_EQ(r.commands[1].a.path, "Menu/Card_Candy");
    EXPECT_TRUE(r.commands[2].a.isPoint);
    EXPECT_FLOAT_EQ(r.commands[2].a.y, -2);
    EXPECT_DOUBLE_EQ(r.commands[2].seconds, 0.25);
    EXPECT_EQ(r.commands[4].count, 3);
    EXPECT_DOUBLE_EQ(r.commands[6].seconds, 0.75);
    EXPECT_FALSE(r.commands[7].flag);
    EXPECT_EQ(r.commands[8].text, "#scene Candy") << "the text of until keeps its '#'";
    EXPECT_EQ(r.commands[9].text, "#play gameplayS2 confetti");
    EXPECT_EQ(r.commands[10].line, 12);
}

TEST(SessionScriptTest, TargetsTakeAWorldOffsetAfterTheirPath) {
    struct Case {
        const char* word;
        bool ok;
        const char* path;
        float dx, dy;
    } cases[] = {
        {"//Dough@1.5,-0.5", true, "//Dough", 1.5f, -0.5f},
        {"Panels/Knead/Dough@0,2", true, "Panels/Knead/Dough", 0, 2},
        {"//Dough@1.5", false},  // an offset needs both axes
        {"//Dough@x,1", false},
        {"@1,2", false},     // no object
        {"1,2@3,4", false},  // a point has no pivot to move from
        {"//Dough@", false},
    };
    for (const Case& c : cases) {
        auto t = ParseTarget(c.word);
        ASSERT_EQ(t.has_value(), c.ok) << c.word;
        if (!c.ok) continue;
        EXPECT_FALSE(t->isPoint);
        EXPECT_TRUE(t->hasOffset);
        EXPECT_EQ(t->path, c.path);
        EXPECT_FLOAT_EQ(t->dx, c.dx);
        EXPECT_FLOAT_EQ(t->dy, c.dy);
        EXPECT_EQ(t->Describe(), c.word);
    }
    EXPECT_FALSE(ParseTarget("//Dough")->hasOffset);
    auto r = ParseSessionScript("move //Dough@1.5,-0.5 0.4\ndrag //Spoon //Pizza@-1,1\n", "s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.commands[0].a.path, "//Dough");
    EXPECT_DOUBLE_EQ(r.commands[0].seconds, 0.4);
    EXPECT_FLOAT_EQ(r.commands[1].b.dx, -1);
}

TEST(SessionScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"wait\n", "s.txt:1: \"wait\" takes 1 operand"},
        {"\n\njump 3\n", "s.txt:3: unknown command \"jump\""},
        {"wait soon\n", "s.txt:1: expected seconds, found \"soon\""},
        {"wait -1\n", "expected seconds"},
        {"tap A 1.5\n", "whole count"},
        {"focus away\n", "focus takes \"lost\" or \"gained\""},
        {"until 3\n", "until needs a text"},
        {"press 1,x\n", "is not an object path or a world point"},
        {"drag A\n", "\"drag\" takes 2 to 3 operands"},
    };
    for (auto& c : cases) {
        auto r = ParseSessionScript(c.source, "s.txt");
        EXPECT_FALSE(r.ok()) << c.source;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, ParsesOptionsAndRejectsBadOnes) {
    auto r = ParseCommandLine({"--headless", "--scene", "Candy", "--fixed-dt", "0.02", "--seed", "7", "--until", "3",
                               "--screenshot", "1.5:/tmp/a.png", "--screenshot", "2:b.png"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scene, "Candy");
    EXPECT_DOUBLE_EQ(*r.options.fixedDt, 0.02);
    EXPECT_EQ(*r.options.seed, 7u);
    ASSERT_EQ(r.options.screenshots.size(), 2u);
    EXPECT_EQ(r.options.screenshots[0].file, "/tmp/a.png");
    for (auto bad : std::vector<std::vector<std::string>>{{"--bogus"},
                                                          {"--scene"},
                                                          {"--fixed-dt", "0"},
                                                          {"--seed", "x"},
                                                          {"--screenshot", "late.png"},
                                                          {"--until", "-1"}})
        EXPECT_FALSE(ParseCommandLine(bad).error.empty()) << bad[0];
}
