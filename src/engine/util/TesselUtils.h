#pragma once
// Amounts as players read them: digit grouping for chips, and short forms for coins ("1.5M",
// "2K", "1.234K") so a large balance fits its counter.
#include <cstdint>
#include <string>

namespace engine {

class TesselUtils {
public:
    /// Digit groups of three with commas and at least two digits: 5 gives "05", 1234567 "1,234,567".
    static std::string FormatChip(int64_t chip);
    /// 1,000,000 or more: millions with "M", cut (not rounded) to two decimals in single precision
    /// (1,234,567 gives "1.23M", 3,000,000 "3M"); 1,000 or more: thousands with "K", not cut
    /// (1,234 gives "1.234K", 2,000 "2K"); below that the amount itself ("999").
    static std::string FormatCoin(int64_t coin);
};

}  // namespace engine
