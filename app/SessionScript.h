#pragma once
// Session scripts: one command per line, '#' starts a comment.
//
//   wait S               let S seconds of game time pass
//   press TARGET         pointer down at TARGET
//   move TARGET [S]      move the held pointer to TARGET over S seconds (0.25)
//   release              pointer up where it is
//   tap TARGET [N]       N times: press, one frame, release, one frame
//   hold S               keep the pointer down where it is for S seconds
//   drag A B [S] [N]     N times (1; 0 for none): press on A, move to B over S seconds (0.5), release
//   focus lost|gained    the app loses or gains focus
//   until S TEXT         frames pass until a trace line containing TEXT; fail after S s
//   expect TEXT          a trace line containing TEXT since the last match
//   absent TEXT          no trace line so far contains TEXT (the whole run)
//   active PATH          the object is active in the hierarchy
//   inactive PATH        it is not
//
// TARGET is an object path ("Root/Child", or "//Name" for the first object of
// that name anywhere), an object path with a world offset from its pivot
// ("//Dough@1.5,-0.5"), or a world point "x,y".
//
// ${NAME} in a command stands for the value the command line defines for
// NAME (--define NAME=VALUE), so one script plays every theme; a name it does
// not define fails the parse at that line.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Beyond these a time or a count is refused as a mistake: a day of game
/// time, a million taps.
inline constexpr double kMaxScriptSeconds = 24 * 60 * 60;
inline constexpr int kMaxScriptTaps = 1000000;

struct ScriptTarget {
    bool isPoint = false;
    float x = 0, y = 0;  // world point
    std::string path;    // object path otherwise
    bool hasOffset = false;
    float dx = 0, dy = 0;  // world offset from the object's point, after '@'
    std::string Describe() const;
};

struct ScriptCommand {
    enum class Kind { Wait, Press, Move, Release, Tap, Hold, Drag, Focus, Until, Expect, Absent, Active, Inactive };
    Kind kind;
    int line = 0;
    double seconds = 0;
    int count = 1;
    bool flag = false;  // focus gained
    ScriptTarget a, b;
    std::string text;  // until/expect/absent text, or the path of active/inactive
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "file:line: message" when parsing failed
    bool ok() const { return error.empty(); }
};

/// What a script's ${NAME}s stand for.
using ScriptDefines = std::map<std::string, std::string>;

/// Whether NAME may be defined: letters, digits and '_', not led by a digit.
bool IsDefineName(const std::string& name);

ScriptParseResult ParseSessionScript(const std::string& source, const std::string& fileName,
                                     const ScriptDefines& defines = {});
std::optional<ScriptTarget> ParseTarget(const std::string& word);

}  // namespace app
