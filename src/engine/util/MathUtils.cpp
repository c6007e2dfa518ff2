/*
 * Offers small helpers for plane and space geometry, for integers, and for random strings and
 * hashes. Angles are in degrees. The direction helpers build, in the general case, a right
 * triangle from a vector and the tangent of the angle, and return the long side at unit length.
 * Random bytes flow from SecureRandomBytes through SecureIndex into PasswordGenerator, where a
 * failure comes out as an empty string. No state is kept between calls.
 */
#include "engine/util/MathUtils.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <openssl/evp.h>

namespace engine {

namespace {

constexpr float UNIT_EPSILON = 0.00001f;

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float SqrLength(Vec3 v) {
    return Dot(v, v);
}

Vec3 Unit(Vec3 v) {
    const float l = v.Length();
    // A vector too short to have a usable direction gives zero instead of a division by almost
    // nothing.
    return l > UNIT_EPSILON ? v / l : Vec3{};
}

/// vectorP turned a quarter turn clockwise (sign -1) or counter-clockwise (sign 1) in the plane, at
/// unit length; zero when vectorP has no length in the plane.
Vec3 QuarterTurn(Vec3 vectorP, float sign) {
    const float len = Vec2{vectorP.x, vectorP.y}.Length();
    if (len <= UNIT_EPSILON) return {};
    return Vec3{-sign * vectorP.y, sign * vectorP.x, 0} / len;
}

/// The right-triangle construction both general cases share: along vectorP from positionStart one
/// unit, then sideways by `side`.
Vec3 Triangle(Vec3 vectorP, float side, Vec3 positionStart) {
    const Vec3 p1 = MathUtils::GetPointDistanceFromObject(1, vectorP, positionStart);
    // {y, -x} is vectorP turned a quarter clockwise, and a negative side goes the other way. For
    // vectorP (1, 0) and side 1 the end lies at (1, -1) from the start, giving about (0.71,
    // -0.71), which is 45 degrees clockwise.
    const Vec3 p2 = MathUtils::GetPointDistanceFromObject(side, {vectorP.y, -vectorP.x, 0}, p1);
    return Unit(p2 - positionStart);
}

float TanDegrees(float angle) {
    return std::tan(angle * Deg2Rad);
}

/// A uniform index in [0, n) from the OS source, without modulo bias.
std::optional<uint32_t> SecureIndex(uint32_t n) {
    if (n == 0) return std::nullopt;
    // The largest multiple of n that fits. For n = 10 it is 4294967290; draws from there up are
    // thrown away and repeated, so each remainder is equally likely.
    const uint32_t limit = std::numeric_limits<uint32_t>::max() - std::numeric_limits<uint32_t>::max() % n;
    for (;;) {
        uint32_t v = 0;
        if (!MathUtils::SecureRandomBytes({reinterpret_cast<unsigned char*>(&v), sizeof v}))
            return std::nullopt;
        if (v < limit) return v % n;
    }
}

/// UTF-8 to UTF-16 little-endian bytes; a malformed sequence becomes U+FFFD.
std::vector<unsigned char> Utf16Le(std::string_view text) {
    std::vector<unsigned char> out;
    // An upper bound: no input byte produces more than two output bytes, whether it is valid or
    // replaced.
    out.reserve(text.size() * 2);
    auto unit = [&out](uint32_t u) {
        out.push_back(static_cast<unsigned char>(u & 0xff));
        out.push_back(static_cast<unsigned char>(u >> 8));
    };
    auto put = [&unit](uint32_t cp) {
        if (cp >= 0x10000) {
            // Code points above 0xffff need a surrogate pair: U+1F600 less 0x10000 is 0xf600,
            // which splits into 0xd83d and 0xde00.
            cp -= 0x10000;
            unit(0xd800 + (cp >> 10));
            unit(0xdc00 + (cp & 0x3ff));
        } else {
            unit(cp);
        }
    };
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        // min is the smallest code point that needs this many bytes; anything lower is an overlong
        // form, such as c0 80 for zero, and is refused below.
        uint32_t cp = 0, min = 0;
        if (c < 0x80) {
            put(c);
            ++i;
            continue;
        }
        if ((c & 0xe0) == 0xc0)
            extra = 1, cp = c & 0x1f, min = 0x80;
        else if ((c & 0xf0) == 0xe0)
            extra = 2, cp = c & 0x0f, min = 0x800;
        else if ((c & 0xf8) == 0xf0)
            extra = 3, cp = c & 0x07, min = 0x10000;
        else {
            put(0xfffd);
            ++i;
            continue;
        }
        size_t j = 1;
        // Stops at the first byte that is not a continuation, so a cut-off sequence doesn't
        // swallow the character after it. j counts the bytes used, lead byte included.
        for (; j <= static_cast<size_t>(extra) && i + j < n && (s[i + j] & 0xc0) == 0x80; ++j)
            cp = (cp << 6) | (s[i + j] & 0x3f);
        if (j != static_cast<size_t>(extra) + 1 || cp < min || cp > 0x10ffff ||
            (cp >= 0xd800 && cp <= 0xdfff)) {
            put(0xfffd);
            i += j;  // skip the lead byte and the continuation bytes read with it
            continue;
        }
        put(cp);
        i += j;
    }
    return out;
}

}  // namespace

bool MathUtils::SecureRandomBytes(std::span<unsigned char> out) {
    size_t done = 0;
    while (done < out.size()) {
        // May deliver fewer bytes than asked for or be interrupted by a signal, hence the loop.
        // After a false return the buffer may be partly filled and must not be used.
        const ssize_t got = getrandom(out.data() + done, out.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

std::string MathUtils::PasswordGenerator(int passwordLength, bool strongPassword) {
    std::string out;
    if (passwordLength <= 0) return out;
    out.reserve(static_cast<size_t>(passwordLength));
    for (int i = 0; i < passwordLength; ++i) {
        bool symbol = false;
        if (strongPassword) {
            int a = 3;
            if (passwordLength > 3) {
                const auto draw = SecureIndex(static_cast<uint32_t>(passwordLength - 3));
                if (!draw) return {};
                // Drawn anew for each position, from 3 to passwordLength - 1: with length 8 the
                // draw is 0 to 4 and a is 3 to 7. Lengths up to 3 keep a = 3, as SecureIndex has
                // no answer for 0.
                a = 3 + static_cast<int>(*draw);
            }
            symbol = i % a == 0;
        }
        const std::string_view set = symbol ? SYMBOLS : CHARACTERS;
        const auto pick = SecureIndex(static_cast<uint32_t>(set.size()));
        // Gives up the whole string, so a caller gets either the full length or nothing.
        if (!pick) return {};
        out.push_back(set[*pick]);
    }
    return out;
}

std::string MathUtils::getHashSha256(std::string_view text) {
    // The digest covers the UTF-16 bytes, so for non-empty text it differs from a SHA-256 of the
    // same UTF-8 string. The result is 64 lowercase hex digits, or empty on failure.
    const std::vector<unsigned char> bytes = Utf16Le(text);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(HEX[digest[i] >> 4]);
        out.push_back(HEX[digest[i] & 0xf]);
    }
    return out;
}

float MathUtils::Max(std::span<const float> values) {
    // Starting at 0 means an empty list, or one with only negative values, gives 0.
    float best = 0;
    for (float v : values) best = std::max(best, v);
    return best;
}

Vec3 MathUtils::Angle(Vec3 from, Vec3 to, float offset) {
    // From (0, 0) to (0, 5) this is 90 plus offset, in z; two equal points give just offset.
    return {0, 0, std::atan2(to.y - from.y, to.x - from.x) * Rad2Deg + offset};
}

int MathUtils::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int MathUtils::RoundValue(float value, int numZero) {
    const double f = std::floor(static_cast<double>(value));
    // Past the integer range (or NaN) there is no integer to give: keep to the nearest end.
    if (!(f >= std::numeric_limits<int>::min()))
        return f > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    if (f > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    int v = static_cast<int>(f);
    if (numZero <= 0) return v;
    // Integer division drops the low digits: 1234.7 with numZero 2 goes 1234, 12, 1200. Negative
    // values are floored first and then cut towards zero, so -1250.5 gives -1200.
    for (int i = 0; i < numZero; ++i) v /= 10;
    for (int i = 0; i < numZero; ++i) v *= 10;
    return v;
}

Vec3 MathUtils::GetPointDistanceFromObject(float distance, Vec3 direction, Vec3 fromPoint) {
    // For a unit direction the point is exactly `distance` away. A longer one adds its extra
    // length: (3, 0, 0) with distance 2 ends 4 away. A zero direction returns fromPoint.
    return fromPoint + direction + Unit(direction) * (distance - 1);
}

Vec3 MathUtils::GetDirectionFromAngle(Vec3 vectorP, float angle, Vec3 positionStart) {
    // Handled apart because the tangent has no finite value at 90 degrees.
    if (angle == 90) return QuarterTurn(vectorP, -1);
    if (angle == 0) return vectorP;
    if (angle == 180) return -vectorP;
    if (angle == 360) return QuarterTurn(vectorP, 1);
    if (angle > 360) angle -= 360;
    return Triangle(vectorP, TanDegrees(std::fabs(angle)), positionStart);
}

Vec3 MathUtils::GetDirectionFromAngle_2(Vec3 vectorP, float angle, Vec3 positionStart) {
    if (angle == 90) return QuarterTurn(vectorP, -1);
    if (angle == 0) return vectorP;
    if (angle == 180) return -vectorP;
    if (angle == 360) return QuarterTurn(vectorP, 1);
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;
    // The tangent repeats every 180 degrees, so the far half is built from the reversed vector.
    // For (1, 0) and 135, the base (-1, 0) with side -1 gives about (-0.71, -0.71).
    if (angle > 90 && angle < 270) vectorP = -vectorP;
    return Triangle(vectorP, TanDegrees(angle), positionStart);
}

Vec3 MathUtils::GetDirectionFromAngle_3(Vec3 vectorP, float angle, Vec3 positionStart) {
    const Vec3 p1 = GetPointDistanceFromObject(1, vectorP, positionStart);
    const Vec2 d{p1.x - positionStart.x, p1.y - positionStart.y};
    // {-d.y, d.x} is the counter-clockwise side, opposite to the helpers above: a unit vector (1,
    // 0) and 45 give about (0.71, 0.71).
    const Vec3 p2 = GetPointDistanceFromObject(d.Length() * TanDegrees(angle), {-d.y, d.x, 0}, p1);
    return Unit(p2 - positionStart);
}

Vec2 MathUtils::GetPointCut(Vec2 u1, Vec2 p1, Vec2 u2, Vec2 p2) {
    // Each line is p + t * u, rewritten as u.y * x - u.x * y = c and solved by determinants.
    // Direction (1, 0) through (0, 2) and (0, 1) through (3, 0) meet at (3, 2). Parallel lines
    // give (0, 0), which looks the same as a crossing at the origin.
    const float det = u2.y * u1.x - u1.y * u2.x;
    if (det == 0) return {};
    const float c1 = u1.y * p1.x - p1.y * u1.x;
    const float c2 = u2.y * p2.x - p2.y * u2.x;
    return {(-c1 * u2.x + c2 * u1.x) / det, (u1.y * c2 - u2.y * c1) / det};
}

bool MathUtils::LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2,
                                     Vec3 lineVec2) {
    const Vec3 w = linePoint2 - linePoint1;
    const Vec3 c12 = Cross(lineVec1, lineVec2);
    const Vec3 c2 = Cross(w, lineVec2);
    const float planar = Dot(w, c12);
    // The first test asks that both lines lie in one plane, the second that they are not parallel.
    // Both limits are absolute, so the lengths of the direction vectors affect them.
    if (std::fabs(planar) < 0.0001f && SqrLength(c12) > 0.0001f) {
        // s is measured in lengths of lineVec1 and may be negative or above 1, as the lines have
        // no ends.
        const float s = Dot(c2, c12) / SqrLength(c12);
        intersection = linePoint1 + lineVec1 * s;
        return true;
    }
    intersection = {};
    return false;
}

Vec3 MathUtils::RotateAround(Vec3 p1, Vec3 pivotPoint, Vec3 axis, float angle) {
    const float len = axis.Length();
    const Vec3 v = p1 - pivotPoint;
    if (len <= 0) return p1;  // no axis: no turn
    // The formula needs a unit axis, so the axis length has no effect: (1, 0, 0) turned 90 about
    // (0, 0, 2) at the origin gives (0, 1, 0).
    const Vec3 k = axis / len;
    const float c = std::cos(angle * Deg2Rad), s = std::sin(angle * Deg2Rad);
    // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos).
    return pivotPoint + v * c + Cross(k, v) * s + k * (Dot(k, v) * (1 - c));
}

}  // namespace engine
