#pragma once
// Geometry and number helpers with no game in them: angles and directions in the plane, line
// intersections, rounding, and two security helpers. Passwords draw every character from the
// operating system's random source (getrandom), never from the seedable game random; SHA-256 comes
// from OpenSSL's libcrypto.
//
// Vectors are 3-component floats and angles are degrees unless a declaration says otherwise.
// unit(v) below is v normalised, or zero when v is no longer than 0.00001.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class MathUtils {
public:
    /// Symbols of a strong password (25 characters, one of them a backslash).
    static constexpr std::string_view SYMBOLS = "!#$%&'()*+,-./:;<=>?@[\\]_";
    /// Letters and digits of a password (60 characters: no "l" and no "I", which read alike).
    static constexpr std::string_view CHARACTERS =
        "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ0123456789";

    /// `passwordLength` characters, each uniform over its set. With `strongPassword`, position i takes
    /// a symbol when i is a multiple of a fresh draw a in [3, passwordLength) (3 when the length is 3
    /// or less), so position 0 always does; other positions take letters and digits. Returns an empty
    /// text when the operating system's random source fails (it never falls back to a weak source).
    static std::string PasswordGenerator(int passwordLength, bool strongPassword);
    /// SHA-256 of the text's UTF-16 little-endian bytes (the text is read as UTF-8; a malformed byte
    /// counts as U+FFFD), as 64 lowercase hexadecimal digits.
    static std::string getHashSha256(std::string_view text);

    /// Moves the element at oldIndex to newIndex, shifting the ones between by one place. Indices
    /// outside the span change nothing.
    template <class T>
    static void ShiftElement(std::span<T> array, std::size_t oldIndex, std::size_t newIndex) {
        if (oldIndex == newIndex || oldIndex >= array.size() || newIndex >= array.size()) return;
        T moving = std::move(array[oldIndex]);
        if (oldIndex < newIndex)
            for (std::size_t i = oldIndex; i < newIndex; ++i) array[i] = std::move(array[i + 1]);
        else
            for (std::size_t i = oldIndex; i > newIndex; --i) array[i] = std::move(array[i - 1]);
        array[newIndex] = std::move(moving);
    }

    /// The largest value, never less than 0 (the search starts at 0).
    static float Max(std::span<const float> values);
    /// (0, 0, heading from `from` to `to` in the plane + offset): turns the x axis towards `to`.
    static Vec3 Angle(Vec3 from, Vec3 to, float offset);
    static int Clamp(int value, int min, int max);
    /// floor(value); with numZero > 0 the last numZero digits are cut to zero (truncating towards
    /// zero): 987.9 with 2 gives 900, -987.5 with 2 gives -900.
    static int RoundValue(float value, int numZero);
    /// fromPoint + direction + (distance - 1) * unit(direction).
    static Vec3 GetPointDistanceFromObject(float distance, Vec3 direction, Vec3 fromPoint);
    /// vectorP turned in the plane by `angle` through a right triangle built from positionStart.
    static Vec3 GetDirectionFromAngle(Vec3 vectorP, float angle, Vec3 positionStart);
    /// As GetDirectionFromAngle, with the angle made non-negative and vectorP reversed between 90
    /// and 270 degrees.
    static Vec3 GetDirectionFromAngle_2(Vec3 vectorP, float angle, Vec3 positionStart);
    /// The triangle built along vectorP from positionStart, without the special angles.
    static Vec3 GetDirectionFromAngle_3(Vec3 vectorP, float angle, Vec3 positionStart);
    /// Where two plane lines cross, each a direction and a point; 0 in each coordinate when parallel.
    static Vec2 GetPointCut(Vec2 u_d1, Vec2 pointIn_d1, Vec2 u_d2, Vec2 pointIn_d2);
    /// Where two lines in space meet, when they lie in one plane and are not parallel.
    static bool LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2,
                                     Vec3 lineVec2);
    /// p1 turned by `angle` about `axis` through pivotPoint.
    static Vec3 RotateAround(Vec3 p1, Vec3 pivotPoint, Vec3 axis, float angle);

    /// Fills `out` from the operating system's random source; false when it fails.
    static bool SecureRandomBytes(std::span<unsigned char> out);
};

}  // namespace engine
