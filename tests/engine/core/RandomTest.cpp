#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace engine {
namespace {

// The draws are pinned number for number: the desktop and the browser build
// with different standard libraries, and a seed must give the same run on
// both. A change here changes every seeded run, its scripts and its README
// examples (the parental gate's questions, the dough order).
TEST(RandomTest, ASeedGivesTheSameDrawsOnEveryPlatform) {
    Random r(1);
    EXPECT_EQ(r.Next(), 2469588189546311528ull);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 10));
    EXPECT_EQ(ints, (std::vector<int>{2, 0, 6, 4, 9, 8}));
    EXPECT_FLOAT_EQ(r.Value(), 0.0744249821f);
    std::vector<int> order{1, 2, 3, 4, 5};
    r.Shuffle(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{5, 2, 3, 1, 4}));
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random r(7);
    struct Case {
        int min, maxExclusive;
    };
    for (Case c : {Case{0, 1}, Case{-5, 5}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX}, Case{3, 4}}) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
        }
    }
    // An empty range answers its lower end and draws nothing.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 10000; ++i) {
        float f = r.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        float g = r.Range(-1e30f, 1e30f);
        ASSERT_LT(g, 1e30f);
        double d = r.ValueDouble();
        ASSERT_LT(d, 1.0);
    }
}

TEST(RandomTest, SmallRangesAreEven) {
    // A modulo without rejection would still pass this for small bounds; the
    // check is that every value comes up about as often as the others.
    Random r(3);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<size_t>(r.Range(0, 6))];
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(RandomTest, AShuffleIsAPermutation) {
    Random r(11);
    std::vector<int> v(50);
    std::iota(v.begin(), v.end(), 0);
    r.Shuffle(v.begin(), v.end());
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
    EXPECT_NE(v, sorted);
    std::vector<int> empty;
    r.Shuffle(empty.begin(), empty.end());
    std::vector<int> one{4};
    r.Shuffle(one.begin(), one.end());
    EXPECT_EQ(one, std::vector<int>{4});
}

}  // namespace
}  // namespace engine
