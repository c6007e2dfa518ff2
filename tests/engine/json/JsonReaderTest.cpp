/*
 * Follows JSON from raw text to checked fields. The parser tests hand strings to JsonParser::Parse
 * and look for a phrase in the error; the reader tests parse a text, read it through a JsonObject
 * into typed variables and look at the errors a JsonReport gathered; the last one loads files from
 * disk. A report writes into a vector owned by the test, which is read after the report has gone
 * out of scope, since a closing entry such as the count of unlisted problems can be known only
 * then.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/JsonParser.h"
#include "engine/json/JsonReader.h"

using namespace engine;

namespace {

// Gives an empty string when the text parses. A search for a phrase in it then fails, so a text
// that is wrongly accepted fails its case as well.
std::string ParseError(const std::string& text, const JsonLimits& limits = {}) {
    JsonSyntaxError err;
    auto doc = JsonParser::Parse(text, err, limits);
    return doc ? std::string() : err.ToString();
}

// Opens everything before closing it: depth 3 with square brackets gives [[[]]].
std::string Nested(size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

}  // namespace

TEST(JsonParser, RefusesWhatIsNotJsonWithPlaceAndReason) {
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;
    };
    // Each text breaks one rule, and the phrase must appear in its error. The text that runs
    // across lines is reported at column 7, where its opening quote stands, not where the line
    // breaks. The row of bare braces fails at the second brace, because a field name must come
    // there, so it does not reach the depth limit; the case after it does. The depth of 100000 is
    // meant to exhaust the stack of a parser that recursed without a limit.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"only a comment", "// nothing\n", "empty"},
        {"trailing comma", R"({"a": 1,})", "field name"},
        {"missing colon", R"({"a" 1})", "expected ':'"},
        {"unclosed array", "[1, 2", "expected ',' or ']'"},
        {"unclosed text", "{\"a\": \"abc", "never closed"},
        {"text across lines", "{\"a\": \"abc\n\"}", "line 1, column 7"},
        {"number beyond double", R"({"point": 1e400})", "number too large"},
        {"negative beyond double", "[-1e999]", "number too large"},
        {"leading zero", "[01]", "malformed number"},
        {"bare minus", "[-]", "digits"},
        {"misspelt word", "[tru]", "true"},
        {"bad escape", R"(["\x"])", "unknown escape"},
        {"lone surrogate", R"(["\udc00"])", "surrogate"},
        {"half a pair", R"(["\ud800x"])", "surrogate"},
        {"raw control character", "[\"a\tb\"]", "control character"},
        {"bad UTF-8", "[\"\xff\"]", "UTF-8"},
        {"unclosed comment", "[1] /* ...", "comment"},
        {"text after the document", "{} {}", "after the end"},
        {"deep arrays", Nested(100000, '[', ']'), "nested deeper than 64"},
        {"deep objects", std::string(100000, '{'), "field name"},
        {"deep object values",
         [] {
             // Puts each object in a field of the one before, so the text is correct JSON down to
             // the depth limit.
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "{\"a\":";
             return s;
         }(),
         "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        std::string err = ParseError(c.text);
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.name << ": " << err;
    }
}

TEST(JsonParser, LimitsSizeTextLengthAndValueCount) {
    JsonLimits small;
    small.maxBytes = 100;
    small.maxStringBytes = 10;
    small.maxValues = 5;
    // Spaces before a number are correct JSON, so the size alone, 102 bytes, is what gets this
    // refused.
    EXPECT_NE(ParseError(std::string(101, ' ') + "1", small).find("larger than 100 bytes"),
              std::string::npos);
    EXPECT_NE(ParseError(R"(["0123456789ab"])", small).find("longer than 10 bytes"), std::string::npos);
    EXPECT_NE(ParseError("[1,2,3,4,5,6]", small).find("more than 5 values"), std::string::npos);
    // Four numbers stay within the limit of 5 even if the array itself counts as a value.
    EXPECT_EQ(ParseError("[1,2,3,4]", small), "");
}

TEST(JsonParser, ReadsValuesCommentsAndEscapes) {
    JsonSyntaxError err;
    // The text starts with a UTF-8 byte order mark and a comment, both of which the parser has to
    // skip.
    auto doc = JsonParser::Parse(
        "\xEF\xBB\xBF// a level\n{ \"n\": -12, /* inline */ \"f\": 2.5e1, \"big\": 9223372036854775807,\n"
        "  \"t\": \"a\\\"\\u00e9\\ud83d\\udc1f\", \"tiny\": 1e-400, \"list\": [true, false, null] }",
        err);
    ASSERT_TRUE(doc) << err.ToString();
    EXPECT_TRUE(doc->Find("n")->is_number_integer());
    EXPECT_EQ(doc->Find("n")->AsInt64(), -12);
    // Its value is the whole number 25, but written with a fraction and an exponent it does not
    // count as an integer.
    EXPECT_FALSE(doc->Find("f")->is_number_integer());
    EXPECT_DOUBLE_EQ(doc->Find("f")->AsDouble(), 25);
    // A double cannot hold this value exactly, so it comes out right only if integers are kept as
    // integers.
    EXPECT_EQ(doc->Find("big")->AsInt64(), INT64_MAX);
    // The escape 00e9 becomes the two bytes C3 A9. The pair d83d and dc1f joins into the one
    // character U+1F41F, which takes four bytes.
    EXPECT_EQ(doc->Find("t")->AsString(), "a\"\xC3\xA9\xF0\x9F\x90\x9F");
    // Too small for a double, it reads as zero, whereas a number too large is refused.
    EXPECT_EQ(doc->Find("tiny")->AsDouble(), 0);
    ASSERT_EQ(doc->Find("list")->size(), 3u);
    EXPECT_TRUE((*doc->Find("list"))[2].is_null());
    EXPECT_EQ(doc->Members().front().first, "n");  // the file's order is kept
}

TEST(JsonParser, DuplicateFieldsAreReportedWithTheirPathAndTheLastWins) {
    std::vector<std::string> paths;
    JsonSyntaxError err;
    std::string many = "{";
    // Writes k0 to k39; the line after adds k3 a second time, so 41 fields are written and 40
    // remain.
    for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    many += "\"k3\": 99}";
    auto doc = JsonParser::Parse(R"({"a": [{"b": 1, "b": 2}], "m": )" + many + "}", err, {},
                                 [&](const std::string& p) { paths.push_back(p); });
    ASSERT_TRUE(doc) << err.ToString();
    // A path joins names with dots and puts array places in brackets, and each repeated field is
    // reported once, in the order of the text.
    EXPECT_EQ(paths, (std::vector<std::string>{"a[0].b", "m.k3"}));
    EXPECT_EQ((*doc->Find("a"))[0].Find("b")->AsInt64(), 2);
    EXPECT_EQ(doc->Find("m")->Find("k3")->AsInt64(), 99);
    EXPECT_EQ(doc->Find("m")->size(), 40u);
}

TEST(JsonParser, SyntaxErrorsNeverQuoteWhatTheFileHolds) {
    // A settings file whose key lost its closing quote: the message says where, not what.
    const std::string secret = "sk_live_51Hx9SECRETVALUE";
    // Five ways for the value to end up where the parser stops: text never closed, text broken by
    // a line end, no opening quote, no colon, and the value inside the field name.
    const std::string texts[] = {
        "{\"apiKey\": \"" + secret + "}",
        "{\"apiKey\": \"" + secret + "\n}",
        "{\"apiKey\": " + secret + "}",
        "{\"apiKey\" \"" + secret + "\"}",
        "{\"" + secret + "}",
    };
    for (const std::string& t : texts) {
        std::string err = ParseError(t);
        EXPECT_FALSE(err.empty()) << t;
        // Looks for a piece from the middle of the value, so an error that quotes only a part of
        // it is likely to be caught too.
        EXPECT_EQ(err.find("SECRET"), std::string::npos) << err;
    }
}

TEST(JsonReader, FieldsAreCheckedByTypeRangeNameAndLength) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Each text holds at most one field, so its fault is the first error. The reads of fields that
    // are not there change nothing and report nothing. The value 1e10 is too large for an int and
    // 1e300 for a float, though both parse as JSON numbers.
    const Case cases[] = {
        {R"({"n": "3"})", "f.json: n: expected an integer, got the text \"3\""},
        {R"({"n": 2.5})", "n: expected an integer"},
        {R"({"n": 1e10})", "n: integer out of range"},
        {R"({"n": -1})", "n: must be at least 0 (is -1)"},
        {R"({"x": 1e300})", "x: number out of range"},
        {R"({"x": 2})", "x: must be between 0 and 1 (is 2)"},
        {R"({"w": 0})", "w: must be greater than 0 and at most 1 (is 0)"},
        {R"({"v": [1]})", "v: expected [x, y]"},
        {R"({"v": [1, 2e7]})", "v: coordinates must lie within"},
        {R"({"b": 1})", "b: expected true or false, got 1"},
        {R"({"s": "0123456789X"})", "s: text too long (11 bytes; at most 10)"},
        {R"({"e": "Sideways"})", "e: unknown value \"Sideways\"; expected one of Up, Down"},
        {R"({"list": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]})", "list: too many elements (11; at most 10)"},
        {R"({"o": [1]})", "o: expected an object, got an array"},
        {R"({"zzz": 1})", "zzz: unknown field"},
        {R"({})", "need: missing required field"},
    };
    const char* const names[] = {"Up", "Down"};
    for (const Case& c : cases) {
        std::vector<JsonError> errors;
        {
            JsonReport report("f.json", errors);
            auto doc = JsonParseReported(c.text, report);
            ASSERT_TRUE(doc) << c.text;
            // Which fields are unknown can be told only after all the reads, so the error for zzz
            // comes when this object goes out of scope. It is declared after the report and so is
            // destroyed before it, while the report can still take errors.
            JsonObject o(report, *doc, "");
            int n = 0;
            float x = 0, w = 1;
            Vec2 v;
            bool b = false;
            std::string s;
            size_t e = 0;
            o.Int("n", n, JsonRange::AtLeast(0));
            o.Float("x", x, JsonRange::Between(0, 1));
            // The third value shuts out the lower end, so 0 is refused while 1 is allowed.
            o.Float("w", w, JsonRange{0, 1, true});
            o.Vec("v", v);
            o.Bool("b", b);
            o.String("s", s, 10);
            // Take gives null when the field is absent, and there is then no name to look up.
            if (const Json* ev = o.Take("e")) JsonReadName(report, *ev, "e", names, e);
            o.Array(
                "list", [](const Json&, const std::string&) {}, 10);
            o.Object("o", [](JsonObject&) {});
            // Asked for in one case only: in the others the missing field would be an error too,
            // and in the zzz case it would come before the one looked for.
            if (std::string(c.text) == "{}") o.Require("need");
        }
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].ToString().find(c.mentions), std::string::npos) << errors[0].ToString();
    }
}

TEST(JsonReader, SecretsAreNeverQuoted) {
    std::vector<JsonError> errors;
    {
        JsonReport report("settings.json", errors);
        auto doc = JsonParseReported(R"({"key": 123456789, "other": "sk_SECRET_long"})", report);
        ASSERT_TRUE(doc);
        JsonObject o(report, *doc, "");
        std::string key, other;
        // A number where text is expected. The usual type error quotes the value it found, as in
        // the cases above; this one must not.
        o.Secret("key", key);
        // The value is longer than the 4 bytes allowed, so the length error must do without
        // quoting it as well.
        o.Secret("other", other, 4);
    }
    ASSERT_EQ(errors.size(), 2u);
    for (const JsonError& e : errors) {
        EXPECT_EQ(e.ToString().find("123456789"), std::string::npos) << e.ToString();
        EXPECT_EQ(e.ToString().find("SECRET"), std::string::npos) << e.ToString();
    }
}

TEST(JsonReader, ErrorsAreCappedWithACount) {
    std::vector<JsonError> errors;
    {
        JsonReport report("f.json", errors, 3);
        for (int i = 0; i < 10; ++i) report.Error("p", "bad");
        // The count goes on past the cap of three. When the report closes, a fourth entry tells of
        // the other 7.
        EXPECT_EQ(report.Count(), 10u);
    }
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors.back().ToString(), "f.json: 7 more problem(s) not listed");

    std::vector<JsonError> many(150, JsonError{"f.json", "p", "bad"});
    std::string text = FormatJsonErrors(many, 100);
    EXPECT_NE(text.find("... and 50 more problem(s)"), std::string::npos);
    // One hundred listed errors and the closing line about the other 50 make 101 lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 101);
}

TEST(JsonReader, RefusesFilesThatAreNotRegularOrTooLarge) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("reefbite_json_reader_test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    { std::ofstream(dir / "big.json") << "[" << std::string(2000, ' ') << "]"; }
    JsonLimits limits;
    // The big file holds 2002 bytes of correct JSON, so its size is the one thing wrong with it.
    limits.maxBytes = 1000;
    struct Case {
        std::string path;
        const char* mentions;
    };
    // The device file has no end, so reading it before checking what kind of file it is would go
    // on until some limit stopped it.
    const Case cases[] = {
        {dir.string(), "it is a folder"},
        {"/dev/zero", "not a regular file"},
        {(dir / "missing.json").string(), "missing or unreadable"},
        {(dir / "big.json").string(), "larger than 1000 bytes"},
    };
    for (const Case& c : cases) {
        std::vector<JsonError> errors;
        {
            JsonReport report(c.path, errors);
            EXPECT_FALSE(JsonLoadFile(c.path, report, limits)) << c.path;
        }
        // A refused file gives exactly one error; nothing is parsed after it that could add a
        // second.
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_NE(errors[0].reason.find(c.mentions), std::string::npos) << errors[0].ToString();
    }
    fs::remove_all(dir);
}
