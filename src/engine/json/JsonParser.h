#pragma once
// Turns JSON text into a Json document within limits, so that no file can make a reader recurse
// deep, allocate without bound or echo what it holds: nesting, text length and value count are capped,
// `//` and `/* */` comments are skipped, and a syntax error names the line, column and what was
// expected, never the text it found (a settings file's key stays out of the message).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace engine {

struct JsonLimits {
    /// Largest text accepted, in bytes.
    size_t maxBytes = 4u << 20;
    /// Deepest nesting of arrays and objects.
    int maxDepth = 64;
    /// Longest single text (or field name), in bytes after unescaping.
    size_t maxStringBytes = 256u << 10;
    /// Most values in one document (every number, text, array, object... counts one).
    size_t maxValues = 400'000;
};

struct JsonSyntaxError {
    size_t line = 1;
    size_t column = 1;
    std::string reason;
    /// Where in the document the reader was ("layers[0].enemies[3].point"); empty at the top.
    std::string path;

    /// "line L, column C: reason".
    std::string ToString() const;
};

class JsonParser {
public:
    /// Called with the JSON path of a field given twice in one object (the last one is kept).
    using DuplicateHandler = std::function<void(const std::string& path)>;

    /// The document, or nullopt with `error` filled.
    static std::optional<Json> Parse(std::string_view text, JsonSyntaxError& error,
                                     const JsonLimits& limits = {}, const DuplicateHandler& onDuplicate = {});
};

/// "a.b" or "b" when `path` is empty.
std::string JsonJoin(const std::string& path, const std::string& key);
/// "a[3]".
std::string JsonIndex(const std::string& path, size_t i);

}  // namespace engine
