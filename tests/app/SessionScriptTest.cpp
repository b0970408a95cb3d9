/*
 * Checks the reading of session scripts and of the command line that supplies their defines.
 * ParseSessionScript turns text into commands that carry their kind, operands and source line, or
 * into an error that begins with the file's name and line; ParseTarget reads a single target word.
 * Most tests are tables of inputs with the value or message expected. The cases fix the limits on
 * numbers, the handling of line ends and the substitution of ${NAME}, so a change to the wording
 * of an error shows up here too.
 */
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
    // Thirteen lines less the comment, which yields no command.
    ASSERT_EQ(r.commands.size(), 12u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(r.commands[0].kind, K::Wait);
    EXPECT_DOUBLE_EQ(r.commands[0].seconds, 4.5);
    EXPECT_EQ(r.commands[1].a.path, "Menu/Card_Candy");
    EXPECT_TRUE(r.commands[2].a.isPoint);
    EXPECT_FLOAT_EQ(r.commands[2].a.y, -2);
    // The line gives no seconds, so this is the default length of a move.
    EXPECT_DOUBLE_EQ(r.commands[2].seconds, 0.25);
    EXPECT_EQ(r.commands[4].count, 3);
    EXPECT_DOUBLE_EQ(r.commands[6].seconds, 0.75);
    EXPECT_FALSE(r.commands[7].flag);
    // Elsewhere a '#' starts a comment, as on the press line above.
    EXPECT_EQ(r.commands[8].text, "#scene Candy") << "the text of until keeps its '#'";
    // The quotes around the text are taken off.
    EXPECT_EQ(r.commands[9].text, "#play gameplayS2 confetti");
    // Lines count from 1 and include the comment: command 10 is the eleventh, one line further
    // down.
    EXPECT_EQ(r.commands[10].line, 12);
}

TEST(SessionScriptTest, TargetsTakeAWorldOffsetAfterTheirPath) {
    // Rows with ok false leave path, dx and dy out, so path is null there.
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
        {"//Dough@1,2@3,4", false},  // one offset, not two
        {"A@A@1,2", false},
    };
    for (const Case& c : cases) {
        auto t = ParseTarget(c.word);
        ASSERT_EQ(t.has_value(), c.ok) << c.word;
        // Rejected words have no target to look into, and their null path must not reach the
        // comparison below.
        if (!c.ok) continue;
        EXPECT_FALSE(t->isPoint);
        EXPECT_TRUE(t->hasOffset);
        EXPECT_EQ(t->path, c.path);
        EXPECT_FLOAT_EQ(t->dx, c.dx);
        EXPECT_FLOAT_EQ(t->dy, c.dy);
        // Describe gives back the word as it was typed, offset included.
        EXPECT_EQ(t->Describe(), c.word);
    }
    EXPECT_FALSE(ParseTarget("//Dough")->hasOffset);
    auto r = ParseSessionScript("move //Dough@1.5,-0.5 0.4\ndrag //Spoon //Pizza@-1,1\n", "s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.commands[0].a.path, "//Dough");
    EXPECT_DOUBLE_EQ(r.commands[0].seconds, 0.4);
    // A drag's second target is b, and it takes an offset just as the first does.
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
        {"drag A\n", "\"drag\" takes 2 to 4 operands"},
        // Beyond a day of game time or a million taps, or not finite: a mistake, not a long wait.
        {"wait 40000000\n", "s.txt:1: more than a day of game time"},
        {"wait 1e300\n", "s.txt:1: more than a day of game time"},
        {"hold 1e20\n", "s.txt:1: more than a day of game time"},
        {"move A 86401\n", "s.txt:1: more than a day of game time"},
        {"drag A B 1e9\n", "s.txt:1: more than a day of game time"},
        {"\nuntil 1e300 X\n", "s.txt:2: more than a day of game time"},
        {"wait inf\n", "expected seconds"},
        {"wait nan\n", "expected seconds"},
        {"tap T 3000000000\n", "s.txt:1: expected a whole count from 0 to 1000000"},
        {"tap T 1000001\n", "expected a whole count from 0 to 1000000"},
        {"tap T -1\n", "expected a count"},
        {"tap T 1e400\n", "expected a count"},
        // Lines of any length end in an error naming a short part of them.
        {"wait 1\nwait 2\rjump 3\n", "s.txt:3: unknown command \"jump\""},
        {"wait 1\r\rjump 3\r", "s.txt:3: unknown command \"jump\""},
    };
    for (auto& c : cases) {
        auto r = ParseSessionScript(c.source, "s.txt");
        EXPECT_FALSE(r.ok()) << c.source;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(SessionScriptTest, LongLinesGiveAShortError) {
    struct Case {
        std::string source;
        const char* message;
    };
    // Grows to 200,000 characters, with an '@' at every second place, so the target has a very
    // large number of places where an offset could seem to start.
    std::string many;
    for (int i = 0; i < 100000; ++i) many += "A@";
    const Case cases[] = {
        {"press " + many + "1,2\n", "s.txt:1: \"A@A@A@"},
        {"press " + std::string(1 << 20, '@') + "\n", "s.txt:1: \"@@@"},
        {"wait " + std::string(1 << 20, '9') + "\n", "s.txt:1: expected seconds, found \"999"},
        {std::string(1 << 20, 'x'), "s.txt:1: unknown command \"xxx"},
    };
    for (const Case& c : cases) {
        auto r = ParseSessionScript(c.source, "s.txt");
        ASSERT_FALSE(r.ok());
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << r.error.substr(0, 100);
        // The inputs run to a million characters and more, so the error can quote only a short
        // part of its line.
        EXPECT_LT(r.error.size(), 300u) << "the message quotes the whole line";
    }
}

TEST(SessionScriptTest, EveryKindOfLineEndEndsALine) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        // Lines are "wait 1", the note, an empty one, "tap A 2" and "release", the last without a
        // line end.
        std::string source = std::string("wait 1") + end + "# note" + end + end + "tap A 2" + end + "release";
        auto r = ParseSessionScript(source, "s.txt");
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.commands.size(), 3u) << "line end " << (end[0] == '\r' ? "CR" : "LF");
        EXPECT_EQ(r.commands[1].line, 4);
        EXPECT_EQ(r.commands[1].count, 2);
        EXPECT_EQ(r.commands[2].kind, ScriptCommand::Kind::Release);
    }
}

TEST(SessionScriptTest, DefinesStandInTargetsCountsAndTexts) {
    // NOTE's own value holds a ${SHAPE} and a dollar sign without a brace, to show that neither is
    // touched once the value has been put in.
    const ScriptDefines defines = {{"THEME", "Candy"}, {"SHAPE", "1"}, {"SWIPES", "2"}, {"NOTE", "${SHAPE} $5"}};
    auto r = ParseSessionScript(
        "# the ${UNDEFINED} in a comment is left alone\n"
        "tap //Card_${THEME}\n"
        "tap //ShapeButton${SHAPE} ${SWIPES}\n"
        "drag 3,0 -3,0 0.3 ${SWIPES}\n"
        "until 4 #scene ${THEME}\n"
        "expect ${THEME}${SHAPE} ${NOTE}\n",
        "s.txt", defines);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 5u);
    EXPECT_EQ(r.commands[0].a.path, "//Card_Candy");
    EXPECT_EQ(r.commands[1].a.path, "//ShapeButton1");
    // The count is read after substitution, so ${SWIPES} may stand where a number is required.
    EXPECT_EQ(r.commands[1].count, 2);
    EXPECT_EQ(r.commands[2].kind, ScriptCommand::Kind::Drag);
    EXPECT_EQ(r.commands[2].count, 2);
    EXPECT_DOUBLE_EQ(r.commands[2].seconds, 0.3);
    EXPECT_EQ(r.commands[3].text, "#scene Candy");
    // A value is put in as it stands, not read again for names.
    EXPECT_EQ(r.commands[4].text, "Candy1 ${SHAPE} $5");

    auto none = ParseSessionScript("drag 3,0 -3,0 0.3 ${SWIPES}\n", "s.txt", {{"SWIPES", "0"}});
    ASSERT_TRUE(none.ok()) << none.error;
    EXPECT_EQ(none.commands[0].count, 0) << "a drag may be played no times";
    auto noTaps = ParseSessionScript("tap //CarouselNext ${ARROWS}\n", "s.txt", {{"ARROWS", "0"}});
    ASSERT_TRUE(noTaps.ok()) << noTaps.error;
    EXPECT_EQ(noTaps.commands[0].count, 0) << "a tap may be played no times";
    // A drag without a count is played once.
    EXPECT_EQ(ParseSessionScript("drag A B\n", "s.txt").commands[0].count, 1);
}

// Only THEME is defined for these sources. ${Theme} fails because names are matched by case, and
// in the line with two names the error is about ${N}, the one that is missing. The last three rows
// check the count of a drag, which must be whole and not negative, and that nothing may follow it.
TEST(SessionScriptTest, AnUndefinedNameFailsItsLine) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"wait 1\ntap //ShapeButton${SHAPE}\n",
         "s.txt:2: \"${SHAPE}\" is not defined (give it with --define SHAPE=VALUE)"},
        {"until 4 #scene ${Theme}\n", "s.txt:1: \"${Theme}\" is not defined"},
        {"tap //Card_${THEME\n", "s.txt:1: \"${\" without its closing \"}\""},
        {"tap //Card_${THEME} ${N}\n", "\"${N}\" is not defined"},
        {"drag A B 0.3 1.5\n", "whole count"},
        {"drag A B 0.3 -1\n", "expected a count"},
        {"drag A B 0.3 1 2\n", "\"drag\" takes 2 to 4 operands"},
    };
    for (auto& c : cases) {
        auto r = ParseSessionScript(c.source, "s.txt", {{"THEME", "Candy"}});
        EXPECT_FALSE(r.ok()) << c.source;
        // One bad line discards the whole script: the first source starts with a good "wait 1",
        // and even that is not returned.
        EXPECT_TRUE(r.commands.empty()) << c.source;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, DefinesAreNamedValues) {
    // A define is split at its first '=', so TEXT gets "a=b c" with the second '=' in its value,
    // and EMPTY is defined with an empty value.
    auto r = ParseCommandLine({"--define", "THEME=Candy", "--define", "EMPTY=", "--define", "TEXT=a=b c"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.defines, (ScriptDefines{{"THEME", "Candy"}, {"EMPTY", ""}, {"TEXT", "a=b c"}}));
    // Refused in turn: no operand, no '=', no name, a name that starts with a digit, a name with a
    // space, and the same name given twice.
    for (auto bad : std::vector<std::vector<std::string>>{{"--define"},
                                                          {"--define", "THEME"},
                                                          {"--define", "=Candy"},
                                                          {"--define", "1ST=x"},
                                                          {"--define", "TH EME=x"},
                                                          {"--define", "A=1", "--define", "A=2"}})
        EXPECT_FALSE(ParseCommandLine(bad).error.empty()) << bad.back();
}

TEST(CommandLineTest, ParsesOptionsAndRejectsBadOnes) {
    // A screenshot is written as TIME:FILE, and the option may be repeated, each use adding one.
    auto r = ParseCommandLine({"--headless", "--scene", "Candy", "--fixed-dt", "0.02", "--seed", "7", "--until", "3",
                               "--screenshot", "1.5:/tmp/a.png", "--screenshot", "2:b.png"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scene, "Candy");
    EXPECT_DOUBLE_EQ(*r.options.fixedDt, 0.02);
    EXPECT_EQ(*r.options.seed, 7u);
    ASSERT_EQ(r.options.screenshots.size(), 2u);
    EXPECT_EQ(r.options.screenshots[0].file, "/tmp/a.png");
    // The fixed step must be more than merely positive: 0.00009 is refused as well as 0, since a
    // tiny step would need a huge number of frames for each second. "late.png" fails for want of a
    // time before the file.
    for (auto bad : std::vector<std::vector<std::string>>{{"--bogus"},
                                                          {"--scene"},
                                                          {"--fixed-dt", "0"},
                                                          {"--fixed-dt", "1e-300"},
                                                          {"--fixed-dt", "0.00009"},
                                                          {"--seed", "x"},
                                                          {"--screenshot", "late.png"},
                                                          {"--until", "-1"}})
        EXPECT_FALSE(ParseCommandLine(bad).error.empty()) << bad[0];
}
