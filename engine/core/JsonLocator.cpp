/*
 * Walks a JSON text along a pointer and returns the offset of the value it reaches, without
 * building a document. Find takes one step at a time and hands the current object or list to a
 * scanner, which offers each entry to a callback and jumps over those it rejects. The skip helpers
 * take an offset and return the one after what they passed, or the text's length if it ends early.
 * Malformed text therefore stops the search at the last value found.
 */
#include "engine/core/JsonLocator.h"

#include <cstdlib>

namespace engine {
namespace {

// Whitespace and comments (the content's JSON allows both kinds).
size_t SkipSpace(std::string_view t, size_t i) {
    const size_t n = t.size();
    while (i < n) {
        char c = t[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c == '/' && i + 1 < n && t[i + 1] == '/') {
            while (i < n && t[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
            size_t end = t.find("*/", i + 2);
            // An unclosed block comment swallows the rest of the text.
            i = end == std::string_view::npos ? n : end + 2;
        } else {
            break;
        }
    }
    return i;
}

// From the opening quote to just past the closing one.
size_t SkipString(std::string_view t, size_t i) {
    const size_t n = t.size();
    // An escaped character is stepped over, so \" does not end the string. A backslash at the very
    // end can carry i past n, which the return below covers.
    for (++i; i < n && t[i] != '"'; ++i)
        if (t[i] == '\\') ++i;
    return i < n ? i + 1 : n;
}

// The string at `i` as its text; escapes other than \uXXXX are undone (names
// with \u escapes are not looked for by this).
std::string ReadString(std::string_view t, size_t i) {
    std::string s;
    const size_t n = t.size();
    for (++i; i < n && t[i] != '"'; ++i) {
        char c = t[i];
        // Escapes without a case below, such as \" and \\, stand for the character after the
        // backslash.
        if (c == '\\' && i + 1 < n) {
            c = t[++i];
            if (c == 'n') c = '\n';
            else if (c == 't') c = '\t';
            else if (c == 'r') c = '\r';
            else if (c == 'b') c = '\b';
            else if (c == 'f') c = '\f';
        }
        s += c;
    }
    return s;
}

// Past the value that starts at `i`, brackets counted without recursion.
size_t SkipValue(std::string_view t, size_t i) {
    const size_t n = t.size();
    if (i >= n) return n;
    if (t[i] == '"') return SkipString(t, i);
    // Numbers and words have no closing mark, so they run to the next separator, bracket, space or
    // the slash of a comment.
    if (t[i] != '{' && t[i] != '[') {
        while (i < n && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' && t[i] != '\n' && t[i] != '\t' &&
               t[i] != '\r' && t[i] != '/')
            ++i;
        return i;
    }
    // Both bracket kinds share one counter: in [1,[2]] the depth goes 1, 2, 1, 0, and the offset
    // after the last bracket is returned.
    int depth = 0;
    while (i < n) {
        char c = t[i];
        if (c == '"') {
            // Strings are passed whole so that brackets inside them are not counted.
            i = SkipString(t, i);
            continue;
        }
        if (c == '/') {
            // Brackets in comments must not count either. A slash that starts no comment leaves
            // the offset unchanged and is passed as an ordinary character.
            size_t after = SkipSpace(t, i);
            if (after != i) {
                i = after;
                continue;
            }
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return i + 1;
        ++i;
    }
    return n;
}

// Calls `each(keyStart, valueStart)` for the members of the object at `i`
// until it returns true; the value's offset when it did, npos otherwise.
template <typename F>
size_t FindMember(std::string_view t, size_t i, F each) {
    const size_t n = t.size();
    // Anything but a quote here, such as the closing brace of an empty object, ends the search.
    for (i = SkipSpace(t, i + 1); i < n && t[i] == '"';) {
        size_t key = i;
        i = SkipSpace(t, SkipString(t, i));
        if (i >= n || t[i] != ':') return std::string_view::npos;
        size_t value = SkipSpace(t, i + 1);
        // With repeated keys the first match wins.
        if (each(key, value)) return value;
        i = SkipSpace(t, SkipValue(t, value));
        if (i >= n || t[i] != ',') return std::string_view::npos;
        i = SkipSpace(t, i + 1);
    }
    return std::string_view::npos;
}

// The list counterpart of FindMember: the callback gets the element's index and offset, and the
// offset it accepts is returned.
template <typename F>
size_t FindElement(std::string_view t, size_t i, F each) {
    const size_t n = t.size();
    size_t index = 0;
    for (i = SkipSpace(t, i + 1); i < n && t[i] != ']'; ++index) {
        if (each(index, i)) return i;
        i = SkipSpace(t, SkipValue(t, i));
        if (i >= n || t[i] != ',') return std::string_view::npos;
        i = SkipSpace(t, i + 1);
    }
    return std::string_view::npos;
}

// Each escape is decoded once, left to right, so "~01" becomes "~1" and not "/".
std::string Unescape(std::string_view step) {
    std::string s;
    for (size_t i = 0; i < step.size(); ++i) {
        if (step[i] == '~' && i + 1 < step.size() && (step[i + 1] == '0' || step[i + 1] == '1')) {
            s += step[i + 1] == '0' ? '~' : '/';
            ++i;
        } else {
            s += step[i];
        }
    }
    return s;
}

}  // namespace

// The reverse of Unescape: "a/b~c" becomes "a~1b~0c", so a slash within a key cannot split the
// step.
std::string JsonLocator::Step(std::string_view key) {
    std::string s;
    for (char c : key) {
        if (c == '~') s += "~0";
        else if (c == '/') s += "~1";
        else s += c;
    }
    return s;
}

size_t JsonLocator::Find(std::string_view text, std::string_view pointer) {
    size_t at = SkipSpace(text, 0);
    // A text with only spaces and comments has no value to point at, so the answer is its start.
    if (at >= text.size()) return 0;
    while (!pointer.empty() && pointer[0] == '/') {
        // Cuts one step off the front: "/objects/3" gives "objects" and leaves "/3", which then
        // gives "3" and leaves nothing.
        size_t end = pointer.find('/', 1);
        std::string_view step = pointer.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        pointer = end == std::string_view::npos ? std::string_view() : pointer.substr(end);
        size_t next = std::string_view::npos;
        // The container decides how a step is read: "3" is a key in an object but an index in a
        // list.
        if (text[at] == '{') {
            const std::string key = Unescape(step);
            next = FindMember(text, at, [&](size_t k, size_t) { return ReadString(text, k) == key; });
        } else if (text[at] == '[' && step.substr(0, 2) == "~n") {
            const std::string name = Unescape(step.substr(2));
            next = FindElement(text, at, [&](size_t, size_t e) {
                // Elements that are not objects have no name and are passed over.
                if (text[e] != '{') return false;
                size_t v = FindMember(text, e, [&](size_t k, size_t) { return ReadString(text, k) == "name"; });
                return v != std::string_view::npos && text[v] == '"' && ReadString(text, v) == name;
            });
        } else if (text[at] == '[' && !step.empty() && step.find_first_not_of("0123456789") == std::string_view::npos &&
                   step.size() < 10) {
            // At most nine digits reach this point, so the number fits in 32 bits. strtoul needs a
            // terminated string, hence the copy.
            const size_t want = std::strtoul(std::string(step).c_str(), nullptr, 10);
            next = FindElement(text, at, [&](size_t index, size_t) { return index == want; });
        }
        // `at` still holds the last value found, and that is the answer. For "/a/b" in {"a":1} the
        // second step fails on the number, so the result is 5, the offset of the 1.
        if (next == std::string_view::npos || next >= text.size()) break;
        at = next;
    }
    return at;
}

}  // namespace engine
