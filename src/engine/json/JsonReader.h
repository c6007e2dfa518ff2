#pragma once
// Reading a JSON file into a game's or tool's own structures with messages a designer can act on:
// every problem names the file, the JSON path ("layers[2].enemies[0].point") and the reason, and all
// of them are collected (up to a cap), not just the first. JsonObject takes fields by name; whatever a
// file holds that no reader took is an unknown field. Numbers are checked against ranges, texts
// against lengths and names against the allowed values.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "engine/json/JsonParser.h"

namespace engine {

struct JsonError {
    std::string file;
    /// JSON path of the offending value; empty for the whole file.
    std::string path;
    std::string reason;
    /// Not 0 for the line that closes a capped report: the problems it stands for, counted not listed.
    size_t unlisted = 0;

    /// "file: path: reason" (or "file: reason" when the path is empty).
    std::string ToString() const;
};

/// The errors one per line, the first `max` of them, then how many more there were (each file's report
/// is capped on its own; this caps what many files together print).
std::string FormatJsonErrors(const std::vector<JsonError>& errors, size_t max = 1000);
/// How many problems `errors` holds, those a capped report only counted among them.
size_t CountJsonProblems(std::span<const JsonError> errors);

/// Where the problems of one file go. At most `cap` are kept; past that they are counted, and one last
/// line says how many were left out when the report ends.
class JsonReport {
public:
    static constexpr size_t DEFAULT_CAP = 100;

    JsonReport(std::string file, std::vector<JsonError>& errors, size_t cap = DEFAULT_CAP);
    ~JsonReport();
    JsonReport(const JsonReport&) = delete;
    JsonReport& operator=(const JsonReport&) = delete;

    void Error(const std::string& path, const std::string& reason);
    /// Problems reported so far, kept or not.
    size_t Count() const { return count_; }
    const std::string& File() const { return file_; }
    std::vector<JsonError>& Errors() { return errors_; }

private:
    std::string file_;
    std::vector<JsonError>& errors_;
    size_t cap_;
    size_t count_ = 0;
};

/// Limits of a number; a bound is inclusive unless marked exclusive.
struct JsonRange {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    bool loExclusive = false;

    static JsonRange AtLeast(double v) { return {v, std::numeric_limits<double>::infinity(), false}; }
    static JsonRange Above(double v) { return {v, std::numeric_limits<double>::infinity(), true}; }
    static JsonRange Between(double a, double b) { return {a, b, false}; }

    /// Empty when v fits, else the reason.
    std::string Check(double v) const;
};

/// Value readers: each reports what is wrong at `path` and leaves `out` alone on error.
bool JsonReadInt(JsonReport& r, const Json& j, const std::string& path, int& out, JsonRange range = {});
bool JsonReadInt64(JsonReport& r, const Json& j, const std::string& path, std::int64_t& out,
                   JsonRange range = {});
bool JsonReadFloat(JsonReport& r, const Json& j, const std::string& path, float& out, JsonRange range = {});
bool JsonReadDouble(JsonReport& r, const Json& j, const std::string& path, double& out, JsonRange range = {});
/// [x, y] within +-1,000,000; `positive` asks both sides to be greater than 0.
bool JsonReadVec2(JsonReport& r, const Json& j, const std::string& path, Vec2& out, bool positive = false);
/// A text of at most `maxLength` bytes. A `secret` text is never quoted in a message.
bool JsonReadString(JsonReport& r, const Json& j, const std::string& path, std::string& out,
                    size_t maxLength = 4096, bool secret = false);
/// One of `names`; `out` becomes its index.
bool JsonReadName(JsonReport& r, const Json& j, const std::string& path, std::span<const char* const> names,
                  size_t& out);

/// One JSON object being read: each field is taken by name; whatever is left when it goes out of
/// scope is reported as an unknown field (unless unknown fields are allowed).
class JsonObject {
public:
    JsonObject(JsonReport& report, const Json& j, std::string path, bool allowUnknown = false);
    ~JsonObject();
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    bool valid() const { return ok_; }
    const std::string& Path() const { return path_; }
    std::string At(const std::string& key) const { return JsonJoin(path_, key); }
    const Json& Value() const { return j_; }

    /// The field, marked as known; null when absent.
    const Json* Take(const std::string& key);
    /// Marks a field as known without reading it; AllowAll marks every field.
    void Allow(const std::string& key);
    void AllowAll();
    bool Has(const std::string& key) const { return ok_ && j_.Contains(key); }
    void Require(const std::string& key);

    void Int(const std::string& key, int& out, JsonRange r = {});
    void Int64(const std::string& key, std::int64_t& out, JsonRange r = {});
    void Float(const std::string& key, float& out, JsonRange r = {});
    void Double(const std::string& key, double& out, JsonRange r = {});
    void Bool(const std::string& key, bool& out);
    void String(const std::string& key, std::string& out, size_t maxLength = 4096);
    /// A text whose value never appears in a message (keys, tokens).
    void Secret(const std::string& key, std::string& out, size_t maxLength = 4096);
    void Vec(const std::string& key, Vec2& out, bool positive = false);
    /// One of `names`, stored as the enum value of its index.
    template <class E>
    void Enum(const std::string& key, E& out, std::span<const char* const> names) {
        size_t i = 0;
        if (const Json* v = Take(key); v && JsonReadName(report, *v, At(key), names, i))
            out = static_cast<E>(i);
    }
    /// Calls each(element, path) for every element of an array field of at most `maxCount` elements.
    template <class F>
    void Array(const std::string& key, F each, size_t maxCount = DEFAULT_MAX_COUNT) {
        const Json* v = TakeArray(key, maxCount);
        if (!v) return;
        for (size_t i = 0; i < v->size(); ++i) each((*v)[i], JsonIndex(At(key), i));
    }
    /// Calls fn(JsonObject&) with the object field, when present; true when it was an object.
    template <class F>
    bool Object(const std::string& key, F fn) {
        const Json* v = Take(key);
        if (!v) return false;
        JsonObject o(report, *v, At(key));
        if (o.valid()) fn(o);
        return o.valid();
    }

    /// Longest array a field may hold unless a reader says otherwise.
    static constexpr size_t DEFAULT_MAX_COUNT = 10'000;

    JsonReport& report;

private:
    const Json* TakeArray(const std::string& key, size_t maxCount);

    const Json& j_;
    std::string path_;
    std::vector<std::string> seen_;
    bool ok_ = false;
    bool allowUnknown_ = false;
};

/// Parses `text`, reporting a syntax error (as "not valid JSON: line L, column C: reason") and every
/// field given twice; nullopt when it is not JSON.
std::optional<Json> JsonParseReported(std::string_view text, JsonReport& report,
                                      const JsonLimits& limits = {});

/// Reads and parses a file: refused (with the reason in `report`) when it is missing, not a regular
/// file, larger than the limit or not JSON.
std::optional<Json> JsonLoadFile(const std::string& path, JsonReport& report, const JsonLimits& limits = {});

/// JsonLoadFile of an asset, `relative` to the asset root (see Assets); messages name the report's file.
std::optional<Json> JsonLoadAsset(const std::string& relative, JsonReport& report,
                                  const JsonLimits& limits = {});

/// The errors as one text, one a line, with no line break after the last: for a loader that hands
/// back a single message.
std::string JsonErrorText(const std::vector<JsonError>& errors);

}  // namespace engine
