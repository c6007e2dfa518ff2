/*
 * Checks the maths helpers against values worked out by hand: random passwords, text hashing,
 * array shifting, rounding, directions in the plane, line crossings and rotation about an axis.
 * Several tests walk a table of inputs with the wanted results, and 3D vectors are compared within
 * a small tolerance because they come out of trigonometry and square roots. The tests share no
 * state and can run in any order. Degenerate input belongs to the contract: an empty list, an
 * index out of range, parallel lines and a zero axis have fixed answers.
 */
#include "engine/util/MathUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace engine {
namespace {

// The label matters because a failure is reported at the lines below, which are the same for all
// callers.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(MathUtils, PasswordsTakeTheirCharactersFromTheirSets) {
    for (int length : {1, 3, 4, 12, 40}) {
        SCOPED_TRACE(length);
        const std::string weak = MathUtils::PasswordGenerator(length, false);
        ASSERT_EQ(weak.size(), static_cast<size_t>(length));
        for (char c : weak) EXPECT_NE(MathUtils::CHARACTERS.find(c), std::string_view::npos) << c;

        const std::string strong = MathUtils::PasswordGenerator(length, true);
        ASSERT_EQ(strong.size(), static_cast<size_t>(length));
        EXPECT_NE(MathUtils::SYMBOLS.find(strong[0]), std::string_view::npos) << strong;  // position 0 always
        for (char c : strong)
            EXPECT_TRUE(MathUtils::SYMBOLS.find(c) != std::string_view::npos ||
                        MathUtils::CHARACTERS.find(c) != std::string_view::npos)
                << c;
    }
    // With a length of 3 the step is 3: only position 0 is a symbol.
    const std::string three = MathUtils::PasswordGenerator(3, true);
    EXPECT_EQ(MathUtils::CHARACTERS.find(three[1]) != std::string_view::npos, true) << three;
    EXPECT_EQ(MathUtils::CHARACTERS.find(three[2]) != std::string_view::npos, true) << three;
    // A length of zero or less is not an error: it yields an empty password.
    EXPECT_EQ(MathUtils::PasswordGenerator(0, true), "");
    EXPECT_EQ(MathUtils::PasswordGenerator(-4, false), "");
    EXPECT_EQ(MathUtils::SYMBOLS.size(), 25u);
    EXPECT_EQ(MathUtils::CHARACTERS.size(), 60u);
}

TEST(MathUtils, PasswordsComeFromTheSystemSourceNotTheGameSeed) {
    // Two passwords made back to back, with the game's random untouched, must differ: a generator
    // seeded from anything repeatable would give the same one.
    std::set<std::string> seen;
    // The set drops duplicates, so eight entries remain only if all eight passwords differ.
    for (int i = 0; i < 8; ++i) seen.insert(MathUtils::PasswordGenerator(24, false));
    EXPECT_EQ(seen.size(), 8u);
    // Every letter and digit turns up in a long run (a skewed pick would starve some).
    const std::string many = MathUtils::PasswordGenerator(6000, false);
    // 6000 draws over 60 characters average 100 of each, so with an even pick the chance that one
    // is absent is negligible.
    for (char c : MathUtils::CHARACTERS) EXPECT_NE(many.find(c), std::string::npos) << c;
}

// The text comes in as UTF-8 and is turned into UTF-16 before hashing, so "abc" is hashed as six
// bytes, not three. Hashing the string's own bytes would change the digests.
TEST(MathUtils, Sha256HashesTheUtf16Bytes) {
    const struct {
        std::string text, hash;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "13e228567e8249fce53337f25d7970de3bd68ab2653424c7b8f9fd05e33caedf"},
        {"Reefbite", "a25a73c06fe96c9418a4a68932d702f7c69f4adcfec2685493ea6f12ce02aa6b"},
        // Two bytes of UTF-8 and a character outside the basic plane (a surrogate pair in UTF-16).
        {"\xc3\xa9\xf0\x9f\x98\x80", "9bc8204c46d066bb5319ef802e4a5fe38bae0e7861e5909b33cd865dad8b4f5f"},
        // A stray continuation byte reads as U+FFFD.
        {"\x80", "15cc44da5e294721a0fc16c8fb952382d4dc51dbaa28950d9903acfbac0ccee5"},
    };
    for (const auto& c : cases) EXPECT_EQ(MathUtils::getHashSha256(c.text), c.hash) << c.text;
}

TEST(MathUtils, ShiftElementMovesOneElementAndShiftsTheOthers) {
    const struct {
        size_t from, to;
        std::array<char, 5> want;
    } cases[] = {
        {1, 4, {'a', 'c', 'd', 'e', 'b'}},
        {4, 1, {'a', 'e', 'b', 'c', 'd'}},
        {2, 2, {'a', 'b', 'c', 'd', 'e'}},
        {0, 9, {'a', 'b', 'c', 'd', 'e'}},  // out of range: unchanged
    };
    for (const auto& c : cases) {
        // The shift works in place, so each case needs a fresh array. Moving 1 to 4 takes 'b' out,
        // slides 'c', 'd' and 'e' one place left and puts 'b' last; 4 to 1 slides 'b', 'c' and 'd'
        // right instead.
        std::array<char, 5> a{'a', 'b', 'c', 'd', 'e'};
        MathUtils::ShiftElement(std::span<char>(a), c.from, c.to);
        EXPECT_EQ(a, c.want) << c.from << " to " << c.to;
    }
}

TEST(MathUtils, NumberHelpers) {
    const std::array<float, 2> negatives{-3, -1};
    const std::array<float, 3> mixed{2, 5, 1};
    // The maximum has a floor of 0: -3 and -1 give 0, not -1, which is also the answer for an
    // empty list.
    EXPECT_EQ(MathUtils::Max(negatives), 0);
    EXPECT_EQ(MathUtils::Max(mixed), 5);
    EXPECT_EQ(MathUtils::Max({}), 0);

    const struct { int v, lo, hi, want; } clamps[] = {{5, 0, 3, 3}, {-1, 0, 3, 0}, {2, 0, 3, 2}};
    for (const auto& c : clamps) EXPECT_EQ(MathUtils::Clamp(c.v, c.lo, c.hi), c.want) << c.v;

    // The fraction is floored, so -0.5 becomes -1, but the digits are then cut towards zero:
    // -987.5 with two zeros gives -900, not -1000. A value too large for an int stops at the
    // largest int.
    const struct {
        float value;
        int zeros, want;
    } rounds[] = {{987.9f, 2, 900}, {-987.5f, 2, -900}, {987.9f, 0, 987},
                  {-0.5f, 0, -1},   {5, 3, 0},          {1e20f, 0, 2147483647}};
    for (const auto& r : rounds)
        EXPECT_EQ(MathUtils::RoundValue(r.value, r.zeros), r.want) << r.value << " " << r.zeros;
}

TEST(MathUtils, AnglesAndDirectionsInThePlane) {
    ExpectNear(MathUtils::Angle({0, 0, 0}, {1, 1, 0}, 10), {0, 0, 55}, "angle");
    ExpectNear(MathUtils::GetPointDistanceFromObject(3, {0, 2, 0}, {1, 1, 0}), {1, 5, 0}, "distance");

    const float h = 0.70710678f;
    // Positive angles turn clockwise: (1, 0) at 90 becomes (0, -1). In the first variant 0 and 180
    // keep the length of the input, while the 45 degree cases give a unit vector. In the second,
    // 315 and 135 share the tangent -1, so the reversal alone separates (h, h) from (-h, -h). The
    // last row's result is (2, 3) divided by the square root of 13.
    const struct {
        int which;
        Vec3 v;
        float angle;
        Vec3 start, want;
    } cases[] = {
        {1, {1, 0, 0}, 90, {}, {0, -1, 0}},
        {1, {2, 0, 0}, 360, {}, {0, 1, 0}},
        {1, {1, 2, 0}, 0, {}, {1, 2, 0}},
        {1, {1, 2, 0}, 180, {}, {-1, -2, 0}},
        {1, {0, 0, 5}, 90, {}, {0, 0, 0}},  // no length in the plane
        {1, {1, 0, 0}, 45, {}, {h, -h, 0}},
        {1, {1, 0, 0}, 405, {}, {h, -h, 0}},
        {1, {1, 0, 0}, -45, {}, {h, -h, 0}},   // the general case takes |angle|
        {2, {1, 0, 0}, -45, {}, {h, h, 0}},    // made 315: tan is -1
        {2, {1, 0, 0}, 135, {}, {-h, -h, 0}},  // reversed between 90 and 270
        {3, {2, 0, 0}, 45, {1, 1, 0}, {0.5547002f, 0.8320503f, 0}},
    };
    for (const auto& c : cases) {
        const Vec3 got = c.which == 1   ? MathUtils::GetDirectionFromAngle(c.v, c.angle, c.start)
                         : c.which == 2 ? MathUtils::GetDirectionFromAngle_2(c.v, c.angle, c.start)
                                        : MathUtils::GetDirectionFromAngle_3(c.v, c.angle, c.start);
        ExpectNear(got, c.want, "direction " + std::to_string(c.which) + " at " + std::to_string(c.angle));
    }
}

TEST(MathUtils, LinesMeetWhereTheyCross) {
    // The arguments are direction, point, direction, point: the line y = 2 meets the line x = 3 at
    // (3, 2). Parallel lines answer (0, 0), which a caller can't tell from a real crossing at the
    // origin.
    EXPECT_EQ(MathUtils::GetPointCut({1, 0}, {0, 2}, {0, 1}, {3, 0}), (Vec2{3, 2}));
    EXPECT_EQ(MathUtils::GetPointCut({1, 0}, {0, 2}, {2, 0}, {0, 5}), (Vec2{0, 0}));  // parallel

    Vec3 at{9, 9, 9};
    EXPECT_TRUE(MathUtils::LineLineIntersection(at, {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 1, 0}));
    ExpectNear(at, {2, 0, 0}, "crossing");
    // The out value still holds (2, 0, 0) from the call above, so the zero checked next shows that
    // a failed call overwrites it.
    EXPECT_FALSE(MathUtils::LineLineIntersection(at, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}));
    ExpectNear(at, {}, "parallel");
    EXPECT_FALSE(MathUtils::LineLineIntersection(at, {0, 0, 0}, {1, 0, 0}, {2, -1, 1}, {0, 1, 0}));  // skew

    // A positive angle turns counterclockwise about +z. In the second call the offset from the
    // pivot is (1, 0, 0); half a turn makes it (-1, 0, 0), so the point lands on (0, 1, 0), and
    // the axis of length 2 must not scale it.
    ExpectNear(MathUtils::RotateAround({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90), {0, 1, 0}, "quarter");
    ExpectNear(MathUtils::RotateAround({2, 1, 0}, {1, 1, 0}, {0, 0, 2}, 180), {0, 1, 0},
               "half about a pivot");
    ExpectNear(MathUtils::RotateAround({2, 1, 0}, {1, 1, 0}, {0, 0, 0}, 180), {2, 1, 0}, "no axis");
}

}  // namespace
}  // namespace engine
