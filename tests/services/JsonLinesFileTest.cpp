/*
 * Writes events through JsonLinesFile to a temporary file, then reads the text back and checks it
 * line by line. It covers field order, a number JSON cannot express, escaping, empty parameters
 * and bytes that are not UTF-8. The lines with valid text are also parsed again, to prove that
 * they are complete JSON with an integer time stamp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/json/JsonParser.h"
#include "sdk/desktop/JsonLinesFile.h"

namespace reefbite::sdk {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesFile, EachEventIsOneLineWithItsFieldsInNameOrder) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("reefbite_jsonl_" + std::to_string(::getpid()))).string();
    std::filesystem::remove(path);
    {
        // The inner block destroys the writer before the file is read back.
        JsonLinesFile file(path);
        using engine::Json;
        // The fields go in as level, speed, name, at and must come out as at, level, name, speed.
        // NaN has no JSON form and is written as null; the line break in the name is escaped, so
        // the event stays on one line.
        file.Append("level_start", Json::Object({{"level", Json::Integer(3)},
                                                 {"speed", Json::Number(NAN)},
                                                 {"name", Json::String("a\"b\n")},
                                                 {"at", Json::Number(0.25)}}));
        file.Append("no_params", Json());
        // Bytes that are no UTF-8 (a name from a broken save) are written as they are, not thrown at.
        file.Append("odd", Json::Object({{"text", Json::String("\xff\xfe")}}));
    }
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // check and leaves the changing time stamp out.
    EXPECT_EQ(
        lines[0].rfind(
            R"({"event":"level_start","params":{"at":0.25,"level":3,"name":"a\"b\n","speed":null},"t":)", 0),
        0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind(R"({"event":"no_params","params":{},"t":)", 0), 0u) << lines[1];
    EXPECT_NE(lines[2].find("\xff\xfe"), std::string::npos) << lines[2];
    // The third line is left out because its raw bytes are not valid JSON text.
    for (size_t i = 0; i < 2; ++i) {
        engine::JsonSyntaxError error;
        auto doc = engine::JsonParser::Parse(lines[i], error);
        ASSERT_TRUE(doc) << lines[i] << ": " << error.ToString();
        ASSERT_TRUE(doc->Find("t"));
        EXPECT_TRUE(doc->Find("t")->is_number_integer()) << lines[i];
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace reefbite::sdk
