// The game's data files as their loaders read them when they are broken or hostile: every problem is
// reported on a line "file: field: reason" (or "file: reason" for the file as a whole), all of them,
// not just the first, and nothing crashes on huge numbers, deep nesting, wrong types or a folder
// given as a file. The small files live in tests/fixtures/loaders, laid out like the asset folder.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonJson.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Assets.h"
#include "game/art/ArtFile.h"
#include "game/art/FishBuilder.h"

using namespace reefbite;

namespace {

/// The messages one loader gives for a file (relative to the asset root), one a line.
using Loader = std::function<std::string(const std::string& file)>;

std::string Lines(const std::vector<engine::JsonError>& errors) {
    return engine::JsonErrorText(errors);
}

const std::map<std::string, Loader>& Loaders() {
    static const std::map<std::string, Loader> loaders = {
        {"skeleton",
         [](const std::string& file) {
             std::string error;
             const bool read = engine::SkeletonJson::ReadAsset(file, error) != nullptr;
             return read ? std::string() : error;
         }},
        {"art",
         [](const std::string& file) {
             ArtFile art(file);
             art.BuildSection("items");
             return Lines(art.problems());
         }},
        {"fish looks",
         [](const std::string& file) {
             std::vector<engine::JsonError> problems;
             FishBuilder::ReadLooks(file, problems);
             return Lines(problems);
         }},
    };
    return loaders;
}

struct Expected {
    std::string where;  // "path: " after the file name, or "" for the file as a whole
    std::string reason;
};

struct Case {
    const char* loader;
    const char* file;
    std::vector<Expected> expected;
};

class DataFileErrors : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::Assets::Root();
        engine::Assets::SetRoot(std::string(REEFBITE_FIXTURES) + "/loaders");
    }
    void TearDown() override { engine::Assets::SetRoot(saved_); }

private:
    std::string saved_;
};

/// True when one line of `messages` starts with "file: where" and holds `reason`.
bool HasLine(const std::string& messages, const std::string& start, const std::string& reason) {
    size_t at = 0;
    while (at < messages.size()) {
        size_t end = messages.find('\n', at);
        if (end == std::string::npos) end = messages.size();
        const std::string line = messages.substr(at, end - at);
        if (line.rfind(start, 0) == 0 && line.find(reason, start.size()) != std::string::npos) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

TEST_F(DataFileErrors, EveryProblemNamesTheFileTheFieldAndTheReason) {
    const Case cases[] = {
        {"skeleton",
         "skeletons/huge_number.json",
         {{"",
           "not valid JSON: line 1, column 37: number too large (beyond what a double holds) (in "
           "bones[0].x)"}}},
        {"skeleton", "skeletons/deep.json", {{"", "nested deeper than 64 levels"}}},
        {"skeleton", "skeletons", {{"", "it is a folder"}}},
        {"skeleton", "skeletons/none.json", {{"", "cannot read the file"}}},
        {"skeleton",
         "skeletons/wrong_types.json",
         {{"bones[1].parent: ", "expected a text, got 3"},
          {"bones[1].rotation: ", "expected a number, got the text \"left\""},
          {"slots: ", "expected an array, got an object"},
          {"events.bite.int: ", "expected an integer, got 2.5"},
          {"animations.swim.duration: ", "must be between 0 and 1000000 (is -1)"},
          {"animations.swim.bones.fin: ", "no bone named \"fin\""}}},
        {"art",
         "art/items.json",
         {{"palettes.sea.main: ", "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got the text \"#12\""},
          {"items.manyPoints[0].n: ", "integer out of range (is 1000000000000)"},
          {"items.fineCircle[0].segments: ", "must be between 3 and 256"},
          {"items.fineCircle[0].raduis: ", "unknown field"},
          {"items.noTemplate.template: ", "no template named \"pearl\""},
          {"items.noKind[0].shape: ", "unknown value \"blob\"; expected one of ellipse, circle"}}},
        {"art", "art", {{"", "it is a folder"}}},
        {"fish looks",
         "art/fish.json",
         {{"fish[0].tail: ", "unknown value \"spiral\"; expected one of fan, fork"},
          {"fish[0].length: ", "must be between 0.5 and 6 (is 60)"},
          {"fish[0].colors.tpo: ", "unknown field"},
          {"fish[0].extras[1]: ", "expected one of bill, blush"},
          {"fish[1]: ", "expected an object, got the text \"a fish\""}}},
        {"fish looks", "skeletons/deep.json", {{"", "nested deeper than 64 levels"}}},
    };
    for (const Case& c : cases) {
        const std::string messages = Loaders().at(c.loader)(c.file);
        for (const Expected& e : c.expected) {
            EXPECT_TRUE(HasLine(messages, std::string(c.file) + ": " + e.where, e.reason))
                << c.loader << " reading " << c.file << " should say \"" << c.file << ": " << e.where
                << e.reason << "\"; it said:\n"
                << messages;
        }
        // Each problem once, and none beyond the expected ones.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n') + 1,
                  static_cast<std::ptrdiff_t>(c.expected.size()))
            << c.loader << " reading " << c.file << ":\n"
            << messages;
    }
}
