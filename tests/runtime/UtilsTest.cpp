/*
 * Tests the small numeric helpers: rounding up to a power of two, parsing decimals, reading the
 * clock and sharing one random generator. The clock test brackets the call between two readings of
 * the system clock instead of allowing a tolerance.
 */
#include "kite/runtime/Utils.h"

#include "kite/runtime/RandomEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>

TEST(Utils, NextPowerOfTwo)
{
    // Powers of two map to themselves and negatives to 0. Above 2^30 the next power is 2^31, which
    // does not fit an int and comes out as INT_MIN.
    const struct
    {
        int in;
        int out;
    } cases[] = {{0, 0},
                 {1, 1},
                 {2, 2},
                 {3, 4},
                 {64, 64},
                 {65, 128},
                 {1025, 2048},
                 {-5, 0},
                 {INT_MIN, 0},
                 {1 << 30, 1 << 30},
                 {(1 << 30) + 1, INT_MIN}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(kite::nextPowerOfTwo(c.in), c.out) << c.in;
    }
}

TEST(Utils, AtofKeepsSevenDecimals)
{
    // Digits past the seventh decimal are dropped before parsing, so the result equals that of the
    // shorter text exactly.
    EXPECT_EQ(kite::utils::atof("2.718281828"), std::strtod("2.7182818", nullptr));
    EXPECT_EQ(kite::utils::atof("  -0.5e1"), -5.0);
    EXPECT_EQ(kite::utils::atof("12abc"), 12.0);
    EXPECT_EQ(kite::utils::atof(""), 0.0);
    EXPECT_EQ(kite::utils::atof(nullptr), 0.0);

    // Only the first 255 characters are read.
    std::string digits(300, '1');
    EXPECT_EQ(kite::utils::atof(digits.c_str()),
              std::strtod(digits.substr(0, 255).c_str(), nullptr));
}

TEST(Utils, GettimeIsSecondsSinceTheEpoch)
{
    // Between two readings of the system's clock, however late either comes, in the whole
    // microseconds it counts.
    const auto microseconds = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const long long before = microseconds();
    // Seconds held in a double are rarely exact; rounding recovers the whole microsecond where
    // truncating could land one below before.
    const long long now = std::llround(kite::utils::gettime() * 1e6);
    const long long after = microseconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(RandomEngine, IsOneSharedGenerator)
{
    std::mt19937& first = kite::randomEngine();
    // Comparing addresses shows that both calls reach one object, so every draw advances the same
    // sequence.
    EXPECT_EQ(&first, &kite::randomEngine());
    const auto draw = first();
    EXPECT_LE(draw, first.max());
}
