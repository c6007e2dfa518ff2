/*
 * Checks parsed JSON values and copies them into plain C++ variables, turning each mismatch into
 * an entry with a path and a reason. Text goes through the parser into a document, a JsonObject
 * wraps one object of it, and its typed methods fetch a field and hand it to the matching free
 * reader. A failed check writes an error and leaves the output as it was, so reading carries on
 * with the next field. Both JsonReport and JsonObject do their last reporting in their
 * destructors, so objects must end before the report, and the report before its error list is
 * judged complete.
 */
#include "engine/json/JsonReader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/system/Assets.h"

namespace engine {

std::string JsonError::ToString() const {
    if (path.empty()) return file + ": " + reason;
    return file + ": " + path + ": " + reason;
}

// The tail is summed by CountJsonProblems, not by entries: with max 2 and four entries, the last
// one standing for 30 unlisted problems, it prints "... and 31 more problem(s)".
std::string FormatJsonErrors(const std::vector<JsonError>& errors, size_t max) {
    std::string out;
    for (size_t i = 0; i < errors.size() && i < max; ++i) {
        out += errors[i].ToString();
        out += '\n';
    }
    if (errors.size() > max) {
        // pointer and count: the web build's libc++ has no span from a pair of iterators
        const std::span<const JsonError> rest(errors.data() + max, errors.size() - max);
        out += "... and " + std::to_string(CountJsonProblems(rest)) + " more problem(s)\n";
    }
    return out;
}

size_t CountJsonProblems(std::span<const JsonError> errors) {
    size_t n = 0;
    for (const JsonError& e : errors) n += e.unlisted ? e.unlisted : 1;
    return n;
}

JsonReport::JsonReport(std::string file, std::vector<JsonError>& errors, size_t cap)
    : file_(std::move(file)), errors_(errors), cap_(cap) {}

// With cap 100 and 130 problems, the list gets 100 entries and then one closing entry with
// unlisted = 30, so CountJsonProblems still gives 130. The error vector is held by reference and
// must outlive the report.
JsonReport::~JsonReport() {
    if (count_ > cap_)
        errors_.push_back(
            {file_, "", std::to_string(count_ - cap_) + " more problem(s) not listed", count_ - cap_});
}

void JsonReport::Error(const std::string& path, const std::string& reason) {
    // The count rises even when the entry is dropped; the destructor needs the full total.
    if (count_++ < cap_) errors_.push_back({file_, path, reason});
}

std::string JsonRange::Check(double v) const {
    // The comparisons are negated so that NaN, which compares false with everything, counts as out
    // of range.
    bool low = loExclusive ? !(v > lo) : !(v >= lo);
    bool high = !(v <= hi);
    if (!low && !high) return {};
    std::string got = " (is " + FormatJsonNumber(v) + ")";
    // With no upper limit only the lower one can have failed, so the message names just that
    // bound.
    if (std::isinf(hi))
        return (loExclusive ? "must be greater than " : "must be at least ") + FormatJsonNumber(lo) + got;
    if (std::isinf(lo)) return "must be at most " + FormatJsonNumber(hi) + got;
    if (loExclusive)
        return "must be greater than " + FormatJsonNumber(lo) + " and at most " + FormatJsonNumber(hi) + got;
    return "must be between " + FormatJsonNumber(lo) + " and " + FormatJsonNumber(hi) + got;
}

namespace {

bool ReadWhole(JsonReport& r, const Json& j, const std::string& path, double lo, double hi, JsonRange range,
               std::int64_t& out) {
    if (!j.is_number()) {
        r.Error(path, "expected an integer, got " + j.Describe());
        return false;
    }
    double v = j.AsDouble();
    // A whole value written as 3.0 or 1e3 passes although it isn't flagged integral; 2.5 is
    // refused. Infinity equals its own floor and is left to the bounds test below.
    if (!j.is_number_integer() && std::floor(v) != v) {
        r.Error(path, "expected an integer, got " + j.Brief());
        return false;
    }
    // This must come before the conversion at the end, since turning a double outside the integer
    // type's range into an integer is undefined.
    if (!(v >= lo && v <= hi)) {
        r.Error(path, "integer out of range (is " + j.Brief() + ")");
        return false;
    }
    if (std::string why = range.Check(v); !why.empty()) {
        r.Error(path, why);
        return false;
    }
    out = j.AsInt64();
    return true;
}

bool ReadReal(JsonReport& r, const Json& j, const std::string& path, double limit, JsonRange range,
              double& out) {
    if (!j.is_number()) {
        r.Error(path, "expected a number, got " + j.Describe());
        return false;
    }
    double v = j.AsDouble();
    // The limit is the target type's largest value, so the caller's narrowing is defined: 1e39 is
    // refused for a float.
    if (!std::isfinite(v) || std::fabs(v) > limit) {
        r.Error(path, "number out of range (is " + j.Brief() + ")");
        return false;
    }
    if (std::string why = range.Check(v); !why.empty()) {
        r.Error(path, why);
        return false;
    }
    out = v;
    return true;
}

}  // namespace

bool JsonReadInt(JsonReport& r, const Json& j, const std::string& path, int& out, JsonRange range) {
    std::int64_t v = 0;
    // The int limits make the cast below lossless; 3000000000 is reported as out of range instead
    // of wrapping.
    if (!ReadWhole(r, j, path, INT_MIN, INT_MAX, range, v)) return false;
    out = static_cast<int>(v);
    return true;
}

bool JsonReadInt64(JsonReport& r, const Json& j, const std::string& path, std::int64_t& out,
                   JsonRange range) {
    // Doubles this large are no longer whole-number exact; integral values carry their own int64.
    if (j.is_number_integer()) {
        // Only the range test goes through double, so beyond 2^53 it may round the value by a
        // little; the stored result stays exact.
        if (std::string why = range.Check(static_cast<double>(j.AsInt64())); !why.empty()) {
            r.Error(path, why);
            return false;
        }
        out = j.AsInt64();
        return true;
    }
    // Reached by forms such as 1e3, and by non-numbers, which ReadWhole reports. The upper bound
    // is the largest double below 2^63, because 2^63 itself doesn't fit in an int64.
    return ReadWhole(r, j, path, -9.2233720368547748e18, 9.2233720368547748e18, range, out);
}

bool JsonReadFloat(JsonReport& r, const Json& j, const std::string& path, float& out, JsonRange range) {
    double v = 0;
    if (!ReadReal(r, j, path, FLT_MAX, range, v)) return false;
    out = static_cast<float>(v);
    return true;
}

bool JsonReadDouble(JsonReport& r, const Json& j, const std::string& path, double& out, JsonRange range) {
    return ReadReal(r, j, path, DBL_MAX, range, out);
}

bool JsonReadVec2(JsonReport& r, const Json& j, const std::string& path, Vec2& out, bool positive) {
    // The type and size tests come first, so elements 0 and 1 are indexed only when they exist.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        r.Error(path, "expected [x, y] (two numbers), got " + (j.is_array() ? j.Brief() : j.Describe()));
        return false;
    }
    double x = j[0].AsDouble(), y = j[1].AsDouble();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) {
        r.Error(path, "coordinates must lie within -1000000 and 1000000");
        return false;
    }
    if (positive && !(x > 0 && y > 0)) {
        r.Error(path, "both sides must be greater than 0 (is " + j.Brief() + ")");
        return false;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// For a secret, a number is described only as "a number", since Describe would print its digits.
// The length message gives byte counts and no content.
bool JsonReadString(JsonReport& r, const Json& j, const std::string& path, std::string& out, size_t maxLength,
                    bool secret) {
    if (!j.is_string()) {
        r.Error(path,
                "expected a text, got " + (secret && j.is_number() ? std::string("a number") : j.Describe()));
        return false;
    }
    if (j.AsString().size() > maxLength) {
        r.Error(path, "text too long (" + std::to_string(j.AsString().size()) + " bytes; at most " +
                          std::to_string(maxLength) + ")");
        return false;
    }
    out = j.AsString();
    return true;
}

// The result is a position in `names`, and JsonObject::Enum casts it straight to the enum, so the
// list must follow the enum's values from 0 without gaps.
bool JsonReadName(JsonReport& r, const Json& j, const std::string& path, std::span<const char* const> names,
                  size_t& out) {
    std::string options;
    for (const char* n : names) options += (options.empty() ? "" : ", ") + std::string(n);
    if (!j.is_string()) {
        r.Error(path, "expected one of " + options + ", got " + j.Describe());
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i)
        if (j.AsString() == names[i]) {
            out = i;
            return true;
        }
    r.Error(path, "unknown value " + j.Brief() + "; expected one of " + options);
    return false;
}

// The JSON value is kept by reference, so the document must outlive this object. When the value
// isn't an object, one error is reported here and later field calls do nothing further.
JsonObject::JsonObject(JsonReport& report, const Json& j, std::string path, bool allowUnknown)
    : report(report), j_(j), path_(std::move(path)), allowUnknown_(allowUnknown) {
    ok_ = j.is_object();
    if (!ok_) report.Error(path_, "expected an object, got " + j.Describe());
}

// Runs after the reads, when `seen_` is complete: with fields "a" and "b" and only "a" taken, "b"
// is reported as unknown. A value that wasn't an object already has its error.
JsonObject::~JsonObject() {
    if (!ok_ || allowUnknown_) return;
    for (const Json::Member& m : j_.Members())
        if (std::find(seen_.begin(), seen_.end(), m.first) == seen_.end())
            report.Error(At(m.first), "unknown field");
}

// The key is marked even if the field is absent. Null means there is nothing to read, so the typed
// methods keep the caller's default and report nothing.
const Json* JsonObject::Take(const std::string& key) {
    Allow(key);
    return ok_ ? j_.Find(key) : nullptr;
}

void JsonObject::Allow(const std::string& key) {
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) seen_.push_back(key);
}

// Only the destructor looks at this flag, so the call works at any point before the object goes
// out of scope.
void JsonObject::AllowAll() {
    allowUnknown_ = true;
}

// Checks presence only and doesn't mark the key, so the field must still be taken or allowed, or
// it ends up reported as unknown.
void JsonObject::Require(const std::string& key) {
    if (ok_ && !j_.Contains(key)) report.Error(At(key), "missing required field");
}

void JsonObject::Int(const std::string& key, int& out, JsonRange r) {
    if (const Json* v = Take(key)) JsonReadInt(report, *v, At(key), out, r);
}
void JsonObject::Int64(const std::string& key, std::int64_t& out, JsonRange r) {
    if (const Json* v = Take(key)) JsonReadInt64(report, *v, At(key), out, r);
}
void JsonObject::Float(const std::string& key, float& out, JsonRange r) {
    if (const Json* v = Take(key)) JsonReadFloat(report, *v, At(key), out, r);
}
void JsonObject::Double(const std::string& key, double& out, JsonRange r) {
    if (const Json* v = Take(key)) JsonReadDouble(report, *v, At(key), out, r);
}
void JsonObject::Bool(const std::string& key, bool& out) {
    if (const Json* v = Take(key)) {
        if (v->is_boolean())
            out = v->AsBool();
        else
            report.Error(At(key), "expected true or false, got " + v->Describe());
    }
}
void JsonObject::String(const std::string& key, std::string& out, size_t maxLength) {
    if (const Json* v = Take(key)) JsonReadString(report, *v, At(key), out, maxLength);
}
void JsonObject::Secret(const std::string& key, std::string& out, size_t maxLength) {
    if (const Json* v = Take(key)) JsonReadString(report, *v, At(key), out, maxLength, true);
}
void JsonObject::Vec(const std::string& key, Vec2& out, bool positive) {
    if (const Json* v = Take(key)) JsonReadVec2(report, *v, At(key), out, positive);
}

const Json* JsonObject::TakeArray(const std::string& key, size_t maxCount) {
    const Json* v = Take(key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        report.Error(At(key), "expected an array, got " + v->Describe());
        return nullptr;
    }
    // An array that is too long is refused whole, with none of its elements read.
    if (v->size() > maxCount) {
        report.Error(At(key), "too many elements (" + std::to_string(v->size()) + "; at most " +
                                  std::to_string(maxCount) + ")");
        return nullptr;
    }
    return v;
}

std::optional<Json> JsonParseReported(std::string_view text, JsonReport& report, const JsonLimits& limits) {
    JsonSyntaxError error;
    // Duplicates are reported while parsing runs, so they can appear in the report even when a
    // later syntax error means no document is returned.
    auto doc = JsonParser::Parse(text, error, limits, [&](const std::string& path) {
        report.Error(path, "field given twice; only the last is used");
    });
    // The path goes into the reason: an empty path marks the file as a whole as unreadable.
    if (!doc)
        report.Error("", "not valid JSON: " + error.ToString() +
                             (error.path.empty() ? "" : " (in " + error.path + ")"));
    return doc;
}

std::optional<Json> JsonLoadFile(const std::string& path, JsonReport& report, const JsonLimits& limits) {
    std::string why;
    // The size limit is handed to the file read as well as to the parser.
    auto text = Assets::ReadFile(path, limits.maxBytes, &why);
    if (!text) {
        report.Error("", why);
        return std::nullopt;
    }
    return JsonParseReported(*text, report, limits);
}

std::optional<Json> JsonLoadAsset(const std::string& relative, JsonReport& report, const JsonLimits& limits) {
    return JsonLoadFile(Assets::Path(relative), report, limits);
}

std::string JsonErrorText(const std::vector<JsonError>& errors) {
    // Passing the full size as the maximum lists every entry and keeps the "more problem(s)" line
    // out.
    std::string out = FormatJsonErrors(errors, errors.size());
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace engine
