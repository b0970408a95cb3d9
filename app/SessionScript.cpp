/*
 * Turns script text into a list of commands, line by line, and stops at the first mistake with an
 * error naming file and line. Each line is trimmed, has its ${NAME}s replaced and gives up its
 * first word as the verb; unless the verb takes free text, anything from a '#' on is cut and the
 * rest is split into operands. Operand count, form and range are checked here, so times come out
 * finite and non-negative and counts whole, but whether a path names an object is not looked up. A
 * result never holds both an error and commands.
 */
#include "app/SessionScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    // Without this return, npos as a start position would make substr throw.
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::optional<double> ParseNumber(const std::string& w) {
    double v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be used up, so "1.5s" is refused. from_chars itself reads "inf" and
    // "nan", which the last test drops. Negative values pass, since points and offsets need them.
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

/// The text operand of until/expect/absent: the rest of the line, quotes optional.
std::string TextOperand(const std::string& rest) {
    std::string t = Trim(rest);
    // One pair of quotes comes off after the trimming, which lets a quoted text keep spaces at its
    // ends. The size test leaves a lone quote mark in place as text.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    return t;
}

/// A word from the script for a message, cut short: a line may be any length.
std::string Quoted(const std::string& w) {
    constexpr size_t kShown = 60;
    if (w.size() <= kShown) return "\"" + w + "\"";
    return "\"" + w.substr(0, kShown) + "...\" (" + std::to_string(w.size()) + " characters)";
}

/// Splits off the first word of `s`; returns the remainder.
std::string SplitFirst(const std::string& s, std::string& first) {
    std::string t = Trim(s);
    size_t sp = t.find_first_of(" \t");
    first = t.substr(0, sp);
    // Only one separator is dropped and inner spacing stays: "until 5 Order up" leaves "5 Order
    // up", and splitting that again leaves "Order up".
    return sp == std::string::npos ? std::string{} : t.substr(sp + 1);
}

/// Replaces every ${NAME} of `line` by its value (values are not read again);
/// false, with `error`, for a name without a value or a "${" left open.
bool Substitute(std::string& line, const ScriptDefines& defines, std::string& error) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = line.find("${", from)) != std::string::npos;) {
        size_t end = line.find('}', at + 2);
        if (end == std::string::npos) {
            error = "\"${\" without its closing \"}\"";
            return false;
        }
        // In "tap ${BTN} 2", at is 4 and end is 9, so the name is the 3 characters from index 6.
        std::string name = line.substr(at + 2, end - at - 2);
        auto it = defines.find(name);
        if (it == defines.end()) {
            error = "\"${" + name + "}\" is not defined (give it with --define " + name + "=VALUE)";
            return false;
        }
        out += line.substr(from, at - from) + it->second;
        from = end + 1;
    }
    // line is assigned only here, so a failed call leaves it as it was.
    line = out + line.substr(from);
    return true;
}

}  // namespace

bool IsDefineName(const std::string& name) {
    // The casts matter here and below: isdigit and isalnum are undefined for negative char values,
    // which non-ASCII bytes can be.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return true;
}

std::string ScriptTarget::Describe() const {
    std::ostringstream o;
    if (!isPoint) {
        o << path;
        if (hasOffset) o << "@" << dx << "," << dy;
        return o.str();
    }
    o << x << "," << y;
    return o.str();
}

std::optional<ScriptTarget> ParseTarget(const std::string& word) {
    if (word.empty()) return std::nullopt;
    ScriptTarget t;
    // PATH@DX,DY: an object's point moved by a world offset. Object names
    // hold no '@', so the one '@' splits the path from the offset.
    size_t at = word.find('@');
    if (at != std::string::npos) {
        // With a second '@' refused, neither half holds one, so the recursion goes one level deep.
        if (word.find('@', at + 1) != std::string::npos) return std::nullopt;
        auto offset = ParseTarget(word.substr(at + 1));
        auto object = ParseTarget(word.substr(0, at));
        if (!offset || !offset->isPoint || !object || object->isPoint) return std::nullopt;
        t = *object;
        t.hasOffset = true;
        t.dx = offset->x;
        t.dy = offset->y;
        return t;
    }
    size_t comma = word.find(',');
    // A comma settles that the word is a point. It is not tried as a path afterwards, so a path
    // containing a comma is refused, as is "1,2,3", whose second part is no number.
    if (comma != std::string::npos) {
        auto x = ParseNumber(word.substr(0, comma));
        auto y = ParseNumber(word.substr(comma + 1));
        if (!x || !y) return std::nullopt;
        t.isPoint = true;
        t.x = static_cast<float>(*x);
        t.y = static_cast<float>(*y);
        return t;
    }
    if (word == "/" || word == "//") return std::nullopt;
    t.path = word;
    return t;
}

ScriptParseResult ParseSessionScript(const std::string& source, const std::string& fileName,
                                     const ScriptDefines& defines) {
    ScriptParseResult result;
    std::string raw;
    int lineNo = 0;
    size_t next = 0;
    // A line ends at "\n", "\r\n" or a lone "\r" (an old Mac editor's).
    auto nextLine = [&]() {
        if (next >= source.size()) return false;
        size_t end = source.find_first_of("\r\n", next);
        // The last line may lack an ending; next then lands past the size and the following call
        // stops.
        if (end == std::string::npos) end = source.size();
        raw.assign(source, next, end - next);
        // Taken as two endings, "\r\n" would add an empty line and shift the numbers of the lines
        // after it.
        bool crlf = end + 1 < source.size() && source[end] == '\r' && source[end + 1] == '\n';
        next = end + (crlf ? 2 : 1);
        return true;
    };
    auto fail = [&](const std::string& msg) {
        result.error = fileName + ":" + std::to_string(lineNo) + ": " + msg;
        // Dropping the commands read so far keeps a caller from playing half a script.
        result.commands.clear();
    };
    while (nextLine()) {
        ++lineNo;
        // '#' starts a comment, except inside the text of until/expect/absent, whose
        // trace lines themselves begin with '#'.
        std::string line = Trim(raw);
        // Whole-line comments are skipped before substitution, so a ${NAME} inside one need not be
        // defined.
        if (line.empty() || line[0] == '#') continue;
        // Runs on the line before it is split, so a value may supply the verb or several operands.
        // A name in a trailing comment still has to be defined.
        if (std::string why; !Substitute(line, defines, why)) {
            fail(why);
            return result;
        }
        std::string verb;
        std::string rest = SplitFirst(line, verb);
        if (verb != "until" && verb != "expect" && verb != "absent") {
            size_t hash = rest.find('#');
            if (hash != std::string::npos) rest = rest.substr(0, hash);
        }
        auto w = Words(rest);
        ScriptCommand c{};
        c.line = lineNo;
        // This helper and the ones below report through fail before they return empty or false, so
        // a branch only has to return result.
        auto number = [&](const std::string& s, const char* what) -> std::optional<double> {
            auto v = ParseNumber(s);
            if (!v || *v < 0) {
                fail(std::string("expected ") + what + ", found " + Quoted(s));
                return std::nullopt;
            }
            return v;
        };
        // Past a day a number is a typo, and it would overflow the frame count.
        auto seconds = [&](const std::string& s) -> std::optional<double> {
            auto v = number(s, "seconds");
            if (v && *v > kMaxScriptSeconds) {
                fail("more than a day of game time: " + Quoted(s) + " s (at most " +
                     std::to_string(static_cast<int>(kMaxScriptSeconds)) + ")");
                return std::nullopt;
            }
            return v;
        };
        auto target = [&](const std::string& s, ScriptTarget& out) {
            auto t = ParseTarget(s);
            if (!t) {
                fail(Quoted(s) + " is not an object path or a world point x,y (nor a path with an offset, PATH@DX,DY)");
                return false;
            }
            out = *t;
            return true;
        };
        auto arity = [&](size_t min, size_t max) {
            if (w.size() < min || w.size() > max) {
                // A drag with one operand reads: "drag" takes 2 to 4 operands, found 1.
                fail("\"" + verb + "\" takes " +
                     (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                     " operand" + (max == 1 ? "" : "s") + ", found " + std::to_string(w.size()));
                return false;
            }
            return true;
        };
        if (verb == "wait" || verb == "hold") {
            if (!arity(1, 1)) return result;
            auto s = seconds(w[0]);
            if (!s) return result;
            c.kind = verb == "wait" ? ScriptCommand::Kind::Wait : ScriptCommand::Kind::Hold;
            c.seconds = *s;
        } else if (verb == "press") {
            // arity has to come first in the condition: w may be empty, and w[0] is read only once
            // the count is known to fit.
            if (!arity(1, 1) || !target(w[0], c.a)) return result;
            c.kind = ScriptCommand::Kind::Press;
        } else if (verb == "move") {
            if (!arity(1, 2) || !target(w[0], c.a)) return result;
            c.kind = ScriptCommand::Kind::Move;
            c.seconds = 0.25;
            if (w.size() == 2) {
                auto s = seconds(w[1]);
                if (!s) return result;
                c.seconds = *s;
            }
        } else if (verb == "release") {
            if (!arity(0, 0)) return result;
            c.kind = ScriptCommand::Kind::Release;
        } else if (verb == "tap") {
            if (!arity(1, 2) || !target(w[0], c.a)) return result;
            c.kind = ScriptCommand::Kind::Tap;
            if (w.size() == 2) {
                auto n = number(w[1], "a count");
                if (!n) return result;
                // None is a count, as for a drag: the arrow taps a define gives are none for some themes.
                if (*n != std::floor(*n) || *n > kMaxScriptTaps) {
                    fail("expected a whole count from 0 to " + std::to_string(kMaxScriptTaps) + ", found " +
                         Quoted(w[1]));
                    return result;
                }
                c.count = static_cast<int>(*n);
            }
        } else if (verb == "drag") {
            // Operands go by position, so a count needs the time before it, as in "drag //A //B
            // 0.5 3".
            if (!arity(2, 4) || !target(w[0], c.a) || !target(w[1], c.b)) return result;
            c.kind = ScriptCommand::Kind::Drag;
            c.seconds = 0.5;
            if (w.size() >= 3) {
                auto s = seconds(w[2]);
                if (!s) return result;
                c.seconds = *s;
            }
            if (w.size() == 4) {
                // None is a count too: the swipes a define gives may be none for some themes.
                auto n = number(w[3], "a count");
                if (!n) return result;
                if (*n != std::floor(*n) || *n > kMaxScriptTaps) {
                    fail("expected a whole count from 0 to " + std::to_string(kMaxScriptTaps) + ", found " +
                         Quoted(w[3]));
                    return result;
                }
                c.count = static_cast<int>(*n);
            }
        } else if (verb == "focus") {
            if (!arity(1, 1)) return result;
            if (w[0] != "lost" && w[0] != "gained") {
                fail("focus takes \"lost\" or \"gained\", found \"" + w[0] + "\"");
                return result;
            }
            c.kind = ScriptCommand::Kind::Focus;
            c.flag = w[0] == "gained";
        } else if (verb == "until") {
            std::string secs;
            // Split from rest instead of taken from w, so the text keeps its inner spaces and any
            // '#'. A missing time arrives as an empty word, which seconds refuses.
            std::string text = SplitFirst(rest, secs);
            auto s = seconds(secs);
            if (!s) return result;
            c.kind = ScriptCommand::Kind::Until;
            c.seconds = *s;
            c.text = TextOperand(text);
            // An empty text is found in any string, so it would match whatever line came next.
            if (c.text.empty()) {
                fail("until needs a text to wait for");
                return result;
            }
        } else if (verb == "expect") {
            c.kind = ScriptCommand::Kind::Expect;
            c.text = TextOperand(rest);
            if (c.text.empty()) {
                fail("expect needs a text");
                return result;
            }
        } else if (verb == "absent") {
            c.kind = ScriptCommand::Kind::Absent;
            c.text = TextOperand(rest);
            // Here an empty text would do the reverse and fail on the first trace line.
            if (c.text.empty()) {
                fail("absent needs a text");
                return result;
            }
        } else if (verb == "active" || verb == "inactive") {
            if (!arity(1, 1)) return result;
            c.kind = verb == "active" ? ScriptCommand::Kind::Active : ScriptCommand::Kind::Inactive;
            // Kept as a plain string without ParseTarget, so a point or an offset gets no special
            // reading here; the path is looked up when the command plays.
            c.text = w[0];
        } else {
            fail("unknown command " + Quoted(verb));
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace app
