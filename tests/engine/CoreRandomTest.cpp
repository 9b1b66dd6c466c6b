// Tests of the seedable generator: range conventions, both ends of float ranges, and repeatable sequences.
#include "CoreTestSupport.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

using namespace coretest;

namespace {

class CoreRandom : public CoreTest {};

struct IntRange {
    const char* name;
    int min, max;
    std::set<int> values; // every value it may give, each of which it does give
};

class CoreRandomIntRange : public CoreRandom, public ::testing::WithParamInterface<IntRange> {};

TEST_P(CoreRandomIntRange, GivesEveryValueOfItsRangeAndNothingElseEvenly) {
    // A fixed seed makes the counts the same in every run, so the limits below cannot fail by
    // chance now and then.
    Random::InitState(12345);
    std::map<int, int> seen;
    // Scales with the size of the range so that each value is expected about 6000 times: the five
    // values of AcrossZero take 30000 draws. The counts must then lie between 5400 and 6600.
    const int draws = 6000 * static_cast<int>(GetParam().values.size());
    for (int i = 0; i < draws; ++i) ++seen[Random::Range(GetParam().min, GetParam().max)];
    std::set<int> keys;
    for (auto& [v, count] : seen) keys.insert(v);
    EXPECT_EQ(keys, GetParam().values);
    for (auto& [v, count] : seen) {
        EXPECT_GT(count, 6000 * 0.9) << "value " << v;
        EXPECT_LT(count, 6000 * 1.1) << "value " << v;
    }
}

// The first bound is included and the second is not, so 0 to 3 gives 0, 1 and 2. Equal bounds give
// that one value. Reversed bounds keep the same rule: 5 to 2 gives 5, 4 and 3 but never 2.
INSTANTIATE_TEST_SUITE_P(Core, CoreRandomIntRange,
                         ::testing::Values(IntRange{"ZeroToOne", 0, 1, {0}}, IntRange{"ZeroToThree", 0, 3, {0, 1, 2}},
                                           IntRange{"EqualBounds", 5, 5, {5}},
                                           IntRange{"EqualNegativeBounds", -3, -3, {-3}},
                                           IntRange{"AcrossZero", -2, 3, {-2, -1, 0, 1, 2}},
                                           IntRange{"Negative", -10, -7, {-10, -9, -8}},
                                           IntRange{"ReversedGivesAboveMaxUpToMin", 5, 2, {3, 4, 5}}),
                         [](const ::testing::TestParamInfo<IntRange>& info) { return info.param.name; });

TEST_F(CoreRandom, WideIntRangeStaysInside) {
    Random::InitState(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 10000; ++i) {
        // The width of this range is 4294967295, which does not fit in an int, so a signed
        // subtraction of the bounds would overflow.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(CoreRandom, FloatRangeReachesBothEndsAndNeverLeavesThem) {
    Random::InitState(1);
    bool low = false, high = false;
    int64_t draws = 0;
    // The ends are single values among millions: draw until both came, within a bound.
    for (; draws < 200'000'000 && !(low && high); ++draws) {
        float v = Random::Range(-2.0f, 3.0f);
        // Stops at the first value outside the range, so a broken generator is reported once and
        // not for every further draw.
        if (v < -2.0f || v > 3.0f) {
            ADD_FAILURE() << v << " outside [-2, 3] at draw " << draws;
            break;
        }
        // Exact comparison is meant here: the ends themselves have to come up. Unlike the int
        // version, the float range includes both of them.
        low = low || v == -2.0f;
        high = high || v == 3.0f;
    }
    EXPECT_TRUE(low) << "after " << draws << " draws";
    EXPECT_TRUE(high) << "after " << draws << " draws";
}

TEST_F(CoreRandom, FloatDrawsSpreadOverTheirRange) {
    Random::InitState(9);
    double sum = 0;
    // Each starts at the opposite end, so the draws have to move both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The mean of 100000 even draws strays from 0.5 by roughly 0.001, so 0.01 leaves ample room
    // and still catches a lopsided generator.
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

// Draws 18 numbers through floats, ints, a point and a rotation, always in the same order. Two
// results are equal only if each kind of draw follows from the seed.
std::vector<float> Sequence() {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::value());
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<float>(Random::Range(0, 1000)));
    out.push_back(Random::insideUnitSphere().x);
    out.push_back(Random::rotation().w);
    return out;
}

TEST_F(CoreRandom, SameSeedGivesTheSameSequence) {
    Random::InitState(42);
    std::vector<float> first = Sequence();
    Random::InitState(42);
    EXPECT_EQ(Sequence(), first);
    EXPECT_EQ(Random::seed(), 42u);
    Random::InitState(43);
    EXPECT_NE(Sequence(), first);
}

TEST_F(CoreRandom, ResetSeedsWithZero) {
    Random::InitState(0);
    std::vector<float> zero = Sequence();
    // Moves the generator well away from seed 0 first. If Reset left its state alone, the last
    // sequence would carry on from seed 77 and differ from the recorded one.
    Random::InitState(77);
    Sequence();
    Engine::Reset();
    EXPECT_EQ(Sequence(), zero);
}

} // namespace
