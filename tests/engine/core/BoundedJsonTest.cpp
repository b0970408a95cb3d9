/*
 * Checks that JSON parsing refuses input nested deeper than 100 levels and still tells depth
 * errors from syntax errors. Two helpers build text of a chosen depth, and tables of cases run it
 * through ParseOutsideJson, which reports failure by a discarded value and a reason, and
 * ParseJsonBounded, which throws.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/BoundedJson.h"

using namespace engine;

namespace {

std::string Arrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Objects(2) gives {"k":{"k":1}}: the innermost value is a number and adds no level.
std::string Objects(size_t depth) {
    std::string s;
    for (size_t i = 0; i < depth; ++i) s += "{\"k\":";
    s += "1";
    return s + std::string(depth, '}');
}

TEST(BoundedJsonTest, NestingStopsAtTheLimitBeforeTheDeepPartIsBuilt) {
    struct Case {
        std::string text;
        std::string why;  // empty: parses
    };
    // The limit is inclusive and arrays and objects share one count: "[" around Objects(99) makes
    // 100 and parses, while 101 of either kind fails. The escape cases check where strings end:
    // after "\"" the string is closed, so its outer bracket plus Arrays(100) counts as 101.
    const Case cases[] = {
        {Arrays(100), ""},
        {Objects(100), ""},
        {"[" + Objects(99) + "]", ""},
        {Arrays(101), "nested deeper than 100 levels"},
        {Objects(101), "nested deeper than 100 levels"},
        {"{\"a\": [1, 2], \"b\": " + Arrays(100000) + "}", "nested deeper than 100 levels"},
        {Objects(100000), "nested deeper than 100 levels"},
        {std::string(100000, '['), "nested deeper than 100 levels"},  // never closed: refused as deep first
        {"[[1]", "not JSON"},
        {"{\"a\": 1} // a comment", "not JSON"},  // outside bytes are plain JSON
        {"", "not JSON"},
        // Brackets that are text do not nest.
        {"[\"" + Arrays(200) + "\"]", ""},
        {"{\"a\\\"[\": \"\\\\\", \"b\": \"" + std::string(200, '{') + "\"}", ""},
        {"[\"\\\"\", " + Arrays(100) + "]", "nested deeper than 100 levels"},
        {"[\"" + Arrays(200), "not JSON"},  // a string never closed
    };
    for (const Case& c : cases) {
        // Some texts run to hundreds of thousands of characters, so the trace shows just the
        // start.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string why;
        nlohmann::json j = ParseOutsideJson(c.text, &why);
        EXPECT_EQ(j.is_discarded(), !c.why.empty());
        EXPECT_EQ(why, c.why);
    }
}

TEST(BoundedJsonTest, ContentMayCarryCommentsAndErrorsStillThrow) {
    EXPECT_EQ(ParseJsonBounded("{\"a\": 1 /* why */}", true)["a"], 1);
    EXPECT_THROW(ParseJsonBounded("{\"a\": 1 /* why */}", false), nlohmann::json::parse_error);
    // Depth has its own exception type, so callers can tell it from a syntax error.
    EXPECT_THROW(ParseJsonBounded(Arrays(101), true), JsonTooDeep);
}

TEST(BoundedJsonTest, BracketsInCommentsDoNotNest) {
    struct Case {
        std::string text;
        bool deep;
    };
    // The line comment case is tight: the outer bracket plus Arrays(100) is 101 levels, but
    // counting the "]" in the comment would bring it down to 100 and let it through. In the last
    // case, taking "//" for a comment would hide the deep part.
    const Case cases[] = {
        {"// " + Arrays(200) + "\n[1]", false},
        {"/* " + Arrays(200) + " */ [1]", false},
        {"[1 /* ] */, " + Arrays(99) + "]", false},
        {"[1 /* [ */, " + Arrays(100) + "]", true},
        {"[1, // ]\n" + Arrays(100) + "]", true},
        {"[\"//\", " + Arrays(100) + "]", true},  // not a comment inside a string
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        if (c.deep) EXPECT_THROW(ParseJsonBounded(c.text, true), JsonTooDeep);
        else EXPECT_NO_THROW(ParseJsonBounded(c.text, true));
    }
    EXPECT_THROW(ParseJsonBounded("[1] /* never closed", true), nlohmann::json::parse_error);
}

}  // namespace
