/*
 * Checks that JsonLocator turns a JSON pointer into an offset into raw text, comments included,
 * and stays inside that text when it is broken. LineOf converts the offset Find returns into a
 * line number, so the case table can be read against the numbered lines of the sample; the second
 * test checks offsets directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/JsonLocator.h"

using namespace engine;

namespace {

// Counts the newlines before the offset, starting from 1: the root object follows one comment
// line, so an empty pointer gives 2. The size check keeps an offset past the end from being read.
size_t LineOf(const std::string& text, const std::string& pointer) {
    const size_t at = JsonLocator::Find(text, pointer);
    size_t line = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

TEST(JsonLocatorTest, APointerFindsTheLineItsValueIsOn) {
    // Brackets, quotes and slashes in strings and comments are not structure.
    const std::string text =
        "// a scene {\"objects\": [\n"                                              // 1
        "{\n"                                                                       // 2
        "  \"objects\": [\n"                                                        // 3
        "    {\"name\": \"A\", \"note\": \"}]\\\"{[\", /* ] } */\n"                 // 4
        "     \"components\": [{\"type\": \"T\"},\n"                                // 5
        "                    {\"type\": \"U\", \"sprite\": \"art/x.svg\"}]},\n"     // 6
        "    {\"name\": \"B/C~\",\n"                                                // 7
        "     \"children\": [{\"name\": \"D\"}, {\"name\": \"E\", \"n\": 1e5}]}\n"  // 8
        "  ],\n"                                                                    // 9
        "  \"a/b\": {\"~\": true}\n"                                                // 10
        "}\n";
    // A step starting with ~n picks an array element by its name instead of its index, and ~1 and
    // ~0 stand for / and ~, so ~nB~1C~0 finds the element named B/C~.
    struct Case {
        const char* pointer;
        size_t line;
    } cases[] = {
        {"", 2},
        {"/objects", 3},
        {"/objects/0", 4},
        {"/objects/0/components", 5},
        {"/objects/0/components/1/sprite", 6},
        {"/objects/1", 7},
        {"/objects/1/children/1/n", 8},
        {"/objects/~nB~1C~0/children/~nE", 8},
        {"/a~1b/~0", 10},
        // What is not there: the deepest value on the way.
        {"/objects/0/components/7/sprite", 5},
        {"/objects/~nZ", 3},
        {"/objects/1/children/0/name/x", 8},
        {"/nothing", 2},
        {"/objects/99999999999999999999", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(LineOf(text, c.pointer), c.line) << c.pointer;
}

TEST(JsonLocatorTest, BrokenOrEndlessTextEndsTheSearchInsideIt) {
    for (const std::string text : {"", "{", "{\"a\": [", "{\"a\" 1}", "[1, 2", "\"open", "{\"a\": /* open", "]]]}}}"}) {
        EXPECT_LE(JsonLocator::Find(text, "/a/0/b"), text.size()) << text;
        EXPECT_LE(JsonLocator::Find(text, "/~nx"), text.size()) << text;
    }
    // Deep nesting is walked without recursion.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Offset 0 is the outermost bracket and each /0 goes one bracket deeper, so three steps end at
    // offset 3.
    EXPECT_EQ(JsonLocator::Find(deep, "/0/0/0"), 3u);
}

}  // namespace
