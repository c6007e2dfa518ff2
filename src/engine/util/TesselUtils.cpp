#include "engine/util/TesselUtils.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

/// The shortest text that reads back as the same number ("1.23", "1.234", "12").
template <class F>
std::string Shortest(F v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

/// A whole number without decimals, for amounts that divide exactly.
std::string Whole(int64_t v) {
    return std::to_string(v);
}

}  // namespace

std::string TesselUtils::FormatChip(int64_t chip) {
    // Widened to double as the grouping format does; every amount a game counts is exact there.
    const double amount = static_cast<double>(chip);
    const bool negative = amount < 0;
    std::string digits = std::to_string(static_cast<unsigned long long>(std::llround(std::fabs(amount))));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return negative ? "-" + out : out;
}

std::string TesselUtils::FormatCoin(int64_t coin) {
    if (coin >= 1'000'000) {
        if (coin % 1'000'000 == 0) return Whole(coin / 1'000'000) + "M";
        const float millions = static_cast<float>(coin) / 1000000.0f;
        const float cut = std::trunc(millions * 100.0f) / 100.0f;
        return Shortest(cut) + "M";
    }
    if (coin >= 1'000) {
        if (coin % 1'000 == 0) return Whole(coin / 1'000) + "K";
        return Shortest(static_cast<double>(coin) / 1000.0) + "K";
    }
    return std::to_string(coin);
}

}  // namespace engine
