/*
 * Checks which keypad key lies at a point and whether it works in the current radix and mode.
 * Points come first from a hand-written table of edges, then from the centres of the rectangles in
 * Keys. The last test measures keyWorks against keyWorksInRadix, so the integer mode may change
 * the answer for the point key and no other.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ui/main/keypad.h"

namespace velkor {
namespace {

TEST(KeyAt, RectanglesAreInclusiveAndExact)
{
    struct Case {
        int x, y;
        std::optional<int> key;
    };
    // Both edges belong to a key: key 0 answers at x 48 and 78 but not at 47 or 79. Keys 11 and 19
    // overlap on the row y = 88, where 11 must win at x 304 and 375, and 19 answers from 376.
    const Case cases[] = {
        {48, 152, 0},   {78, 182, 0},    {47, 160, std::nullopt}, {79, 160, std::nullopt},
        {60, 150, 2},   {60, 151, std::nullopt},
        {16, 120, 1},   {46, 150, 1},    {15, 130, std::nullopt}, {60, 183, std::nullopt},
        {304, 56, 11},  {375, 88, 11},   {304, 88, 11},           {376, 88, 19},
        {377, 100, 19}, {378, 100, std::nullopt}, {376, 60, std::nullopt},
        {377, 150, 20}, {376, 151, std::nullopt}, {375, 152, 10}, {376, 152, std::nullopt},
        {295, 160, 16}, {296, 160, std::nullopt}, {294, 60, 21},  {295, 60, std::nullopt},
        {224, 88, 19},  {223, 100, std::nullopt}, {174, 56, 12},  {175, 60, std::nullopt},
        {144, 118, 13}, {144, 119, std::nullopt}, {144, 120, 14},  {160, 182, 15},          {95, 182, 17},
        {20, 170, 18},  {300, 100, 19},  {0, 0, std::nullopt},    {-5, 152, std::nullopt},
        {100, 55, std::nullopt}, {111, 60, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyAt(c.x, c.y, 10), c.key) << "(" << c.x << ", " << c.y << ")";
}

TEST(KeyAt, DigitKeysReactOnlyWhenTheRadixHasTheDigit)
{
    auto centre = [](int k) { return std::pair{(Keys[k].xFrom + Keys[k].xTo) / 2, (Keys[k].yFrom + Keys[k].yTo) / 2}; };
    for (int radix = 2; radix <= 30; ++radix) {
        for (int digit = 0; digit <= 9; ++digit) {
            const auto [x, y] = centre(digit);
            // Radix 8 leaves 7 live, while a point on 8 or 9 gives no key at all.
            const bool live = digit < 2 || radix > digit;
            EXPECT_EQ(keyAt(x, y, radix), live ? std::optional<int>(digit) : std::nullopt)
                << "digit " << digit << " radix " << radix;
        }
        for (int k = 10; k < KeyCount; ++k) {
            const auto [x, y] = centre(k);
            EXPECT_EQ(keyAt(x, y, radix), k) << "key " << k << " radix " << radix;
        }
    }
}

// In the integer mode the point key has no meaning and does not work; every
// other key works as the radix allows.
TEST(KeyWorks, InTheIntegerModeEveryKeyButThePointWorksAsTheRadixAllows)
{
    Snapshot snapshot;
    for (bool integer : {false, true}) {
        snapshot.integer.enabled = integer;
        for (int radix : {2, 8, 10, 16}) {
            snapshot.radix = radix;
            for (int k = 0; k < KeyCount; ++k) {
                const bool point = Keys[k].action == Action::Point && Keys[k].digit < 0;
                EXPECT_EQ(keyWorks(k, snapshot), keyWorksInRadix(k, radix) && !(integer && point))
                    << "key " << k << " radix " << radix << " integer " << integer;
            }
        }
    }
    snapshot.radix = 10;
    snapshot.integer.enabled = true;
    // Fixed indices back up the loop, which finds the point through the table and could still pass
    // if no entry matched.
    EXPECT_FALSE(keyWorks(17, snapshot));  // the point
    EXPECT_TRUE(keyWorks(18, snapshot));   // the sign
}

}  // namespace
}  // namespace velkor
