#pragma once
// Readable names for the cases of parameterised tests, so that `ctest -N` lists the same words in
// every build and `ctest -R` or `--gtest_filter` can pick a case by what it is about.
//
//   INSTANTIATE_TEST_SUITE_P(Rules, LevelValidatorRuleTest, ::testing::Values(...), CaseName::ByName);
//   INSTANTIATE_TEST_SUITE_P(Table, LevelLoopTest, ::testing::Values(...),
//                            [](const auto& info) { return CaseName::Of("level", info.param.level); });

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace CaseName {

// Words joined in upper camel case; anything that is not a letter or a digit separates words.
inline std::string Words(std::string_view text) {
    std::string out;
    bool upper = true;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(c)) : ch;
        upper = false;
    }
    return out.empty() ? std::string("Unnamed") : out;
}

// A number as a name part: "0_5" for 0.5, "Minus3" for -3.
template <class Number>
std::string NumberPart(Number value) {
    std::string text;
    if constexpr (std::is_floating_point_v<Number>) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
        text = buf;
    } else {
        text = std::to_string(value);
    }
    std::string out;
    for (char c : text) {
        if (c == '-')
            out += "Minus";
        else if (c == '.')
            out += '_';
        else if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
    }
    return out;
}

inline std::string Part(std::string_view words) {
    return Words(words);
}
inline std::string Part(const char* words) {
    return Words(words);
}
inline std::string Part(const std::string& words) {
    return Words(words);
}
inline std::string Part(bool flag) {
    return flag ? "Yes" : "No";
}
template <class Number>
requires std::is_arithmetic_v<Number> std::string Part(Number value) {
    return NumberPart(value);
}

// Parts joined by underscores: Of("at", 3.2f, 0) is "At_3_2_0".
template <class... Parts>
std::string Of(const Parts&... parts) {
    std::string out;
    ((out += (out.empty() ? "" : "_") + Part(parts)), ...);
    return out;
}

// For cases that carry their own `name`.
struct ByNameField {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return Words(info.param.name);
    }
};
inline constexpr ByNameField ByName{};

}  // namespace CaseName
