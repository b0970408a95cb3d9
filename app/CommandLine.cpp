/*
 * Turns the argument list into options in one pass from left to right. Each argument is compared
 * as exact text; an option with a value takes the argument after it, and numbers are checked
 * before they are stored. The first problem puts a message in the result's error and ends the
 * pass, so the options then hold only what came before it and a caller has to look at the error
 * first. File names are only stored here, not opened.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "app/SessionScript.h"

namespace app {
namespace {

// Accepts the text only if all of it is one finite number. Comparing the end pointer refuses
// "1.5s", the error code refuses an empty string, and the finite check is needed because
// from_chars itself reads "inf" and "nan".
std::optional<double> Number(const std::string& s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// Written by hand, separately from the parser's chain of comparisons, so a change to an option has
// to be made in both.
const char* Usage() {
    return "usage: pizza [options]\n"
           "  (no options)             play in a window, from the splash scene\n"
           "  --headless               no window and no audio device; same frame loop and rules\n"
           "  --scene NAME             start in scene NAME instead of the splash\n"
           "  --fixed-dt S             fixed frame step in seconds (default 1/60 headless or scripted)\n"
           "  --seed N                 seed every random draw so a run repeats exactly\n"
           "  --script FILE            drive pointer and focus from a session script; exit when it ends\n"
           "  --define NAME=VALUE      what ${NAME} stands for in the script (repeatable)\n"
           "  --until S                stop after S seconds of the run's own frames (they go on under an ad card)\n"
           "  --random-input S         play at random for S seconds (after --script, if any); exit 1 if stuck\n"
           "  --random-pauses          the random player now and then stops to watch for 3 to 6 s\n"
           "  --trace FILE             write the trace to FILE (\"-\" for standard output)\n"
           "  --data-dir DIR           where preferences, unlocks and analytics live; given, the drawn art\n"
           "                           and a window's log stay in it too\n"
           "  --settings FILE          settings overriding content/settings.json\n"
           "  --screenshot S:FILE      save the frame drawn at game time S as a PNG (repeatable)\n"
           "  --fullscreen             start the window full screen (F11 switches, Esc leaves it)\n"
           "  --content DIR            play the content in DIR instead of the installed content\n"
           "  --list-components        print the reference of every component content can use, and exit\n"
           "  --version                print the program's version and exit\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps the loop's own index past the value, so the value is never read as an option:
        // "--scene --headless" asks for a scene called "--headless". When nothing follows it sets
        // the error and returns false, and the caller must return at once.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--list-components") {
            o.listComponents = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
            // An empty scene name already means the splash, so an explicit empty one is refused
            // rather than taken as not given.
            if (o.scene.empty()) r.error = "--scene needs a scene name";
        } else if (a == "--fixed-dt") {
            if (!value(v)) return r;
            auto n = Number(v);
            // Below a tenth of a millisecond a day of script time is more frames than a count holds.
            if (!n || *n < 1e-4 || *n > 1) r.error = "--fixed-dt takes seconds from 0.0001 to 1, not \"" + v + "\"";
            else o.fixedDt = *n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            unsigned long long n = 0;
            // Parsing into an unsigned type refuses "-1", a value too large sets the error code,
            // and "1.5" stops at the point, short of the end.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size())
                r.error = "--seed takes a whole number, not \"" + v + "\"";
            else o.seed = n;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--define") {
            if (!value(v)) return r;
            // The first "=" splits, so "A=b=c" defines A as "b=c" and "A=" defines it as empty.
            // Without one, the name is the whole text and the npos test below refuses it before
            // the value is cut out.
            size_t eq = v.find('=');
            std::string name = v.substr(0, eq);
            if (eq == std::string::npos || !IsDefineName(name))
                r.error = "--define takes NAME=VALUE (NAME of letters, digits and _), not \"" + v + "\"";
            else if (!o.defines.emplace(name, v.substr(eq + 1)).second)
                r.error = "--define " + name + " is given twice";
        } else if (a == "--until") {
            if (!value(v)) return r;
            auto n = Number(v);
            // Zero is allowed here and ends the run before its first frame; random play below
            // needs more than zero.
            if (!n || *n < 0) r.error = "--until takes seconds, not \"" + v + "\"";
            else o.until = *n;
        } else if (a == "--random-input") {
            if (!value(v)) return r;
            auto n = Number(v);
            if (!n || *n <= 0) r.error = "--random-input takes seconds, not \"" + v + "\"";
            else o.randomInput = *n;
        } else if (a == "--random-pauses") {
            o.randomPauses = true;
        } else if (a == "--trace") {
            if (!value(o.trace)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--settings") {
            if (!value(o.settings)) return r;
        } else if (a == "--content") {
            if (!value(o.content)) return r;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            // The first colon splits, so the file name may hold more: "2.5:a:b.png" is time 2.5
            // and file "a:b.png". Without a colon the time stays empty, and that test comes first
            // because npos + 1 wraps to 0. "3:" is refused for its empty file name.
            size_t colon = v.find(':');
            auto t = colon == std::string::npos ? std::nullopt : Number(v.substr(0, colon));
            if (!t || *t < 0 || colon + 1 >= v.size()) {
                r.error = "--screenshot takes S:FILE, not \"" + v + "\"";
            } else {
                o.screenshots.push_back({*t, v.substr(colon + 1)});
            }
        } else {
            r.error = "unknown argument \"" + a + "\"";
        }
        // Branches that set an error without returning end here, so a later argument cannot
        // replace the first message.
        if (!r.error.empty()) return r;
    }
    return r;
}

}  // namespace app
