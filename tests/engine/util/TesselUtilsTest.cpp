/*
 * Pins the text form of money amounts, with coins shortened by a K or M suffix and chips written
 * in full with grouped digits, through two tables of edge values.
 */
#include "engine/util/TesselUtils.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TesselUtils, CoinsShortenToThousandsAndMillions) {
    const struct {
        int64_t coin;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1234, "1.234K"},
        {2000, "2K"},
        {999999, "999.999K"},
        {1500000, "1.5M"},
        {3000000, "3M"},
        {1234567, "1.23M"},
        {1999999, "1.99M"},  // cut, never rounded up
        {2500000000LL, "2500M"},
        {-40, "-40"},
    };
    // Thousands keep up to three decimals and millions two, without trailing zeros: 1234567
    // becomes 1.23M. Nothing is larger than M.
    for (const auto& c : cases) EXPECT_EQ(TesselUtils::FormatCoin(c.coin), c.text) << c.coin;
}

TEST(TesselUtils, ChipsGroupDigitsWithAtLeastTwo) {
    const struct {
        int64_t chip;
        const char* text;
    } cases[] = {{0, "00"}, {5, "05"}, {123, "123"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-5, "-05"}};
    // The padding counts digits and not the sign, so -5 becomes -05.
    for (const auto& c : cases) EXPECT_EQ(TesselUtils::FormatChip(c.chip), c.text) << c.chip;
}

}  // namespace
}  // namespace engine
