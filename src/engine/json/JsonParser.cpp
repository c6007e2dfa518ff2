/*
 * Parses JSON text by recursive descent, with one cursor that moves forward through the text. Each
 * reading method starts with the cursor on the first character of its item and leaves it just past
 * the last. Nesting, value count and text length are checked during the descent, so an oversized
 * document stops early. A failure at any depth throws a Stop with a byte offset, and the public
 * entry point catches it and works out line and column. A stack of path segments, pushed and
 * popped around each child value, tells where in the document the failure happened.
 */
#include "engine/json/JsonParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

// The path is left out here; a caller that wants it shown adds it from the `path` field.
std::string JsonSyntaxError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

// Dots inside a field name are not escaped, so a path is for people to read and cannot be split
// back reliably.
std::string JsonJoin(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string JsonIndex(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

namespace {

/// Thrown inside the parser only; Parse turns it into a JsonSyntaxError.
struct Stop {
    // Byte offset into the whole text, a byte-order mark included.
    size_t at;
    std::string reason;
    // Built at the moment of the throw, because unwinding destroys the field names that the path
    // segments point to.
    std::string path;
};

// Serves one document: the cursor and the value count are not reset. It keeps references to the
// limits and the handler, and a view of the text, so all three must outlive it.
class Reader {
public:
    Reader(std::string_view text, const JsonLimits& limits, const JsonParser::DuplicateHandler& onDuplicate)
        : s(text), limits(limits), onDuplicate(onDuplicate) {}

    Json Document() {
        if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark
        SkipSpace();
        if (pos >= s.size()) Fail("the file is empty (no JSON value)");
        // Depth counts the containers around a value, so an outermost array is at depth 1 and with
        // a limit of 64 the 65th level is refused.
        Json root = Value(0);
        SkipSpace();
        if (pos < s.size()) Fail("unexpected text after the end of the document");
        return root;
    }

    std::string_view s;
    size_t pos = 0;

private:
    [[noreturn]] void Fail(std::string reason) { throw Stop{pos, std::move(reason), PathText()}; }
    [[noreturn]] void FailAt(size_t at, std::string reason) { throw Stop{at, std::move(reason), PathText()}; }

    // Loops because blanks and comments may follow one another in any order. A `/` that starts no
    // comment is left in place for the caller to report.
    void SkipSpace() {
        while (pos < s.size()) {
            char c = s[pos];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos;
            } else if (c == '/' && pos + 1 < s.size() && s[pos + 1] == '/') {
                while (pos < s.size() && s[pos] != '\n') ++pos;
            } else if (c == '/' && pos + 1 < s.size() && s[pos + 1] == '*') {
                size_t start = pos;
                size_t end = s.find("*/", pos + 2);
                if (end == std::string_view::npos) FailAt(start, "a /* comment is never closed");
                pos = end + 2;
            } else {
                return;
            }
        }
    }

    // Exactly `maxValues` values pass and the next one fails. Field names are not counted.
    void Count() {
        if (++values > limits.maxValues)
            Fail("more than " + std::to_string(limits.maxValues) + " values in one file");
    }

    /// What a message says about the character at `pos`: punctuation is shown, anything else is not
    /// (it may be part of a secret).
    std::string Found() const {
        if (pos >= s.size()) return "the end of the file";
        char c = s[pos];
        if (c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"')
            return std::string("'") + c + "'";
        return "something else";
    }

    // Blanks must already be skipped, since the first character alone picks the kind of value.
    Json Value(int depth) {
        if (pos >= s.size()) Fail("unexpected end of the file; expected a value");
        char c = s[pos];
        switch (c) {
            case '{':
                return ObjectValue(depth + 1);
            case '[':
                return ArrayValue(depth + 1);
            case '"':
                Count();
                return Json::String(Text());
            case 't':
                return Word("true", Json::Boolean(true));
            case 'f':
                return Word("false", Json::Boolean(false));
            case 'n':
                return Word("null", Json());
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return NumberValue();
                Fail("expected a value (an object, array, text, number, true, false or null), found " +
                     Found());
        }
    }

    Json Word(std::string_view word, Json value) {
        // `substr` stops at the end of the text, so a cut-off "tru" simply compares unequal.
        // Letters after a full word, as in "truex", are left for the caller, which finds no comma,
        // bracket or end there.
        if (s.substr(pos, word.size()) != word)
            Fail("expected a value; did you mean " + std::string(word) + "?");
        pos += word.size();
        Count();
        return value;
    }

    // Runs before any child is read, which bounds the recursion and so the use of the call stack.
    void Enter(int depth) {
        if (depth > limits.maxDepth)
            Fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels of arrays and objects");
        Count();
    }

    Json ArrayValue(int depth) {
        Enter(depth);
        ++pos;
        Json arr = Json::Array();
        SkipSpace();
        if (pos < s.size() && s[pos] == ']') {
            ++pos;
            return arr;
        }
        for (;;) {
            // The size before the append is the index of the element about to be read, so an error
            // inside the third element shows [2].
            path.push_back({nullptr, arr.Items().size()});
            SkipSpace();
            arr.MutableItems().push_back(Value(depth));
            path.pop_back();
            SkipSpace();
            if (pos < s.size() && s[pos] == ',') {
                // A comma must be followed by another element: in `[1,]` the next round finds the
                // bracket where a value should start and fails.
                ++pos;
                continue;
            }
            if (pos < s.size() && s[pos] == ']') {
                ++pos;
                return arr;
            }
            Fail("expected ',' or ']' after an array element, found " + Found());
        }
    }

    Json ObjectValue(int depth) {
        Enter(depth);
        ++pos;
        Json obj = Json::Object();
        auto& members = obj.MutableMembers();
        std::unordered_map<std::string, size_t> index;  // built once an object grows large
        SkipSpace();
        if (pos < s.size() && s[pos] == '}') {
            ++pos;
            return obj;
        }
        for (;;) {
            SkipSpace();
            if (pos >= s.size() || s[pos] != '"')
                Fail("expected a field name in double quotes, found " + Found());
            std::string key = Text();
            SkipSpace();
            if (pos >= s.size() || s[pos] != ':') Fail("expected ':' after a field name, found " + Found());
            ++pos;
            SkipSpace();
            // The segment borrows the local `key`, so it has to be popped before `key` is moved
            // into the member list below.
            path.push_back({&key, 0});
            Json value = Value(depth);
            path.pop_back();

            // An index equal to the size means the name was not found.
            size_t existing = members.size();
            // Up to 16 fields a plain scan finds repeats. The 17th field builds the map from the
            // 16 already stored, and later ones use it, so a large object does not cost quadratic
            // time. The map holds positions and not pointers, because the vector may move its
            // elements as it grows.
            if (members.size() >= 16) {
                if (index.empty())
                    for (size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
                if (auto it = index.find(key); it != index.end()) existing = it->second;
            } else {
                for (size_t i = 0; i < members.size(); ++i)
                    if (members[i].first == key) existing = i;
            }
            if (existing < members.size()) {
                // This object's own segment is all that is left on top of the path by now, so the
                // name is joined on by hand. The later value then takes the earlier one's place in
                // the order.
                if (onDuplicate) onDuplicate(JsonJoin(PathText(), key));
                members[existing].second = std::move(value);
            } else {
                // The map must take its copy of the name before the next line moves it away. An
                // empty map means it has not been built yet, so small objects skip this.
                if (!index.empty()) index.emplace(key, members.size());
                members.emplace_back(std::move(key), std::move(value));
            }

            SkipSpace();
            if (pos < s.size() && s[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < s.size() && s[pos] == '}') {
                ++pos;
                return obj;
            }
            Fail("expected ',' or '}' after a field, found " + Found());
        }
    }

    // Checks the JSON number grammar by hand first, then converts exactly the characters it
    // accepted. Errors point to the start of the number.
    Json NumberValue() {
        size_t start = pos;
        if (s[pos] == '-') ++pos;
        auto digits = [&] {
            size_t from = pos;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
            return pos - from;
        };
        // A leading zero stands alone: in "012" the scan stops after the 0, and the check for
        // trailing characters then refuses the 1.
        if (pos < s.size() && s[pos] == '0') {
            ++pos;
        } else if (digits() == 0) {
            FailAt(start, "a number needs digits after '-'");
        }
        bool integral = true;
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            integral = false;
            if (digits() == 0) FailAt(start, "a number needs digits after its decimal point");
        }
        bool negativeExponent = false;
        if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
            ++pos;
            integral = false;
            // The sign is kept because `from_chars` gives the same error for numbers too large and
            // too small. With it, 1e-400 becomes 0 and 1e400 is refused.
            if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negativeExponent = s[pos++] == '-';
            if (digits() == 0) FailAt(start, "a number needs digits in its exponent");
        }
        // Catches endings such as "12abc" and "1.2.3" here, with a clearer message than the caller
        // could give. The cast matters because `isalnum` is undefined for negative values.
        if (pos < s.size() && (std::isalnum(static_cast<unsigned char>(s[pos])) || s[pos] == '.'))
            FailAt(start, "malformed number");
        const char* b = s.data() + start;
        const char* e = s.data() + pos;
        Count();
        // A whole number beyond 64 bits, such as 9223372036854775808, fails this conversion and
        // goes on as a double that is not marked integral.
        if (integral) {
            std::int64_t whole = 0;
            auto r = std::from_chars(b, e, whole);
            if (r.ec == std::errc() && r.ptr == e)
                return Json::Number(static_cast<double>(whole), true, whole);
        }
        double v = 0;
        auto r = std::from_chars(b, e, v);
        if (r.ec == std::errc::result_out_of_range) {
            if (negativeExponent) return Json::Number(0.0);  // too small to tell from zero
            FailAt(start, "number too large (beyond what a double holds)");
        }
        if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) FailAt(start, "malformed number");
        return Json::Number(v);
    }

    // Expects a code point that is no surrogate, which Text makes sure of. U+20AC takes the
    // three-byte branch and becomes E2 82 AC.
    static void PutUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads four digits at the cursor and moves past them. `start` is the offset of the backslash,
    // so an error points to the whole escape.
    std::uint32_t Hex4(size_t start) {
        if (pos + 4 > s.size()) FailAt(start, "\\u needs four hex digits");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s[pos++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                FailAt(start, "\\u needs four hex digits");
        }
        return v;
    }

    /// Length of the well-formed UTF-8 sequence at `pos`, 0 when ill-formed.
    size_t Utf8Length() const {
        // Reads past the end give 0, which is no continuation byte, so a sequence cut off by the
        // end of the text counts as ill-formed.
        auto at = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
        unsigned c = at(pos);
        auto cont = [&](size_t i) { return (at(i) & 0xC0) == 0x80; };
        // C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start at C2.
        if (c >= 0xC2 && c <= 0xDF) return cont(pos + 1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            unsigned c1 = at(pos + 1);
            // After E0 a second byte below A0 would be overlong, and after ED one above 9F would
            // encode a surrogate.
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) return 0;
            return cont(pos + 1) && cont(pos + 2) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            unsigned c1 = at(pos + 1);
            // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would
            // pass U+10FFFF.
            if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return 0;
            return cont(pos + 1) && cont(pos + 2) && cont(pos + 3) ? 4 : 0;
        }
        // Plain ASCII ends up here too, so callers must deal with bytes below 0x80 first.
        return 0;
    }

    // Reads field names as well as text values, and returns them unescaped.
    std::string Text() {
        size_t start = pos;
        ++pos;  // the opening quote
        std::string out;
        for (;;) {
            if (pos >= s.size())
                FailAt(start, "a text is never closed (its closing double quote is missing)");
            // Tested before the closing quote is accepted, so no text over the limit is returned,
            // and `out` overshoots by one character at most.
            if (out.size() > limits.maxStringBytes)
                FailAt(start, "a text is longer than " + std::to_string(limits.maxStringBytes) + " bytes");
            unsigned char c = static_cast<unsigned char>(s[pos]);
            if (c == '"') {
                ++pos;
                return out;
            }
            if (c < 0x20) {
                // A raw line break most likely means a forgotten quote, so the error points to
                // where the text began. Other control characters are reported where they stand.
                if (c == '\n')
                    FailAt(start, "a text is never closed on its line (its closing double quote is missing)");
                Fail("a control character inside a text must be escaped");
            }
            if (c == '\\') {
                size_t esc = pos++;
                if (pos >= s.size())
                    FailAt(start, "a text is never closed (its closing double quote is missing)");
                char e = s[pos++];
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        std::uint32_t cp = Hex4(esc);
                        // A low half is valid only after a high one, and the branch below reads
                        // such a pair as one unit.
                        if (cp >= 0xDC00 && cp <= 0xDFFF)
                            FailAt(esc, "a \\u escape holds a lone low surrogate");
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            if (pos + 1 >= s.size() || s[pos] != '\\' || s[pos + 1] != 'u')
                                FailAt(esc, "a \\u escape holds a high surrogate without its low half");
                            pos += 2;
                            std::uint32_t lo = Hex4(esc);
                            if (lo < 0xDC00 || lo > 0xDFFF)
                                FailAt(esc, "a \\u escape holds a high surrogate without its low half");
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                        }
                        PutUtf8(out, cp);
                        break;
                    }
                    default:
                        FailAt(esc,
                               "unknown escape in a text (use \\\" \\\\ \\/ \\b \\f \\n \\r \\t or \\uXXXX)");
                }
                continue;
            }
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos;
                continue;
            }
            // The sequence is checked as a whole and then copied unchanged, so every text returned
            // is valid UTF-8.
            size_t n = Utf8Length();
            if (n == 0) Fail("a text holds bytes that are not UTF-8");
            out.append(s.data() + pos, n);
            pos += n;
        }
    }

    struct Segment {
        // Borrowed from the ObjectValue call that is still reading this field.
        const std::string* key;  // null for an array element
        size_t index;
    };
    // Runs only for an error or a repeated field, so ordinary parsing never pays for building
    // strings. Segments "layers", 0, "point" give "layers[0].point".
    std::string PathText() const {
        std::string p;
        for (const Segment& seg : path) p = seg.key ? JsonJoin(p, *seg.key) : JsonIndex(p, seg.index);
        return p;
    }

    const JsonLimits& limits;
    const JsonParser::DuplicateHandler& onDuplicate;
    std::vector<Segment> path;
    // Counts over the whole document, not per container.
    size_t values = 0;
};

}  // namespace

std::optional<Json> JsonParser::Parse(std::string_view text, JsonSyntaxError& error, const JsonLimits& limits,
                                      const DuplicateHandler& onDuplicate) {
    // Refused before a single character is read; the path stays empty because the problem is the
    // file as a whole.
    if (text.size() > limits.maxBytes) {
        error = {1, 1, "the file is larger than " + std::to_string(limits.maxBytes) + " bytes"};
        return std::nullopt;
    }
    Reader r(text, limits, onDuplicate);
    try {
        return r.Document();
    } catch (const Stop& stop) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i < stop.at && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                ++col;
            }
        }
        error = {line, col, stop.reason, stop.path};
        return std::nullopt;
    }
}

}  // namespace engine
