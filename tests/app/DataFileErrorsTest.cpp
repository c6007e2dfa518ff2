// The game's data files as their loaders read them when they are broken or hostile: every problem is
// reported on a line "file: field: reason" (or "file: reason" for the file as a whole), all of them,
// not just the first, and nothing crashes on huge numbers, deep nesting, wrong types or a folder
// given as a file. The small files live in tests/fixtures/loaders, laid out like the asset folder.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/ArtFile.h"
#include "art/FishBuilder.h"
#include "data/ShopCatalogue.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/json/JsonReader.h"
#include "engine/system/Assets.h"
#include "engine/ui/UIAnimationClip.h"

using namespace reefbite;

namespace {

/// The messages one loader gives for a file (relative to the asset root), one a line.
using Loader = std::function<std::string(const std::string& file)>;

std::string Lines(const std::vector<engine::JsonError>& errors) {
    return engine::JsonErrorText(errors);
}

// Joins with a newline between entries and none at the end, so n errors give n - 1 newlines; the
// test counts lines by that. An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& errors) {
    std::string out;
    for (const std::string& e : errors) out += (out.empty() ? "" : "\n") + e;
    return out;
}

// Gives the loaders one signature, file in and messages out, so that one table can drive them all.
// The map is built at the first call and stays for the life of the process, which keeps the
// returned reference valid.
const std::map<std::string, Loader>& Loaders() {
    static const std::map<std::string, Loader> loaders = {
        {"skeleton",
         [](const std::string& file) {
             std::string error;
             const bool read = engine::SkeletonJson::ReadAsset(file, error) != nullptr;
             // A null skeleton means failure; the text in error counts only then.
             return read ? std::string() : error;
         }},
        {"art",
         [](const std::string& file) {
             ArtFile art(file);
             // Building the section comes before problems() is read, so that what it finds among
             // the items is in the list too.
             art.BuildSection("items");
             return Lines(art.problems());
         }},
        {"fish looks",
         [](const std::string& file) {
             std::vector<engine::JsonError> problems;
             FishBuilder::ReadLooks(file, problems);
             return Lines(problems);
         }},
        {"ui clips",
         [](const std::string& file) {
             const std::string messages = Lines(engine::ui::UIAnimationLibrary::LoadAsset(file));
             // The library is shared by the whole process, so the clips of a broken file must not
             // stay for later rows. The messages are already copied into a string.
             engine::ui::UIAnimationLibrary::Clear();
             return messages;
         }},
        {"shop",  // reads shop/fish.json and shop/hats.json
         [](const std::string&) {
             std::vector<std::string> errors;
             // The shop loader takes no file name, so the row's file serves as a label in failure
             // texts. A false result is required as well as the messages.
             EXPECT_FALSE(ShopCatalogue::LoadFromAssets(errors));
             return Lines(errors);
         }},
    };
    return loaders;
}

struct Expected {
    std::string where;  // how the line starts: "file: path: ", or "file: " for the file as a whole
    std::string reason;
};

// The loader is a key of Loaders(); a misspelt one makes at() throw. The expected list holds all
// lines the loader should give, in any order.
struct Case {
    const char* loader;
    const char* file;
    std::vector<Expected> expected;
};

// Points the asset root, which is a setting of the whole process, at the fixtures for one test and
// puts the old one back.
class DataFileErrors : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::Assets::Root();
        engine::Assets::SetRoot(std::string(REEFBITE_FIXTURES) + "/loaders");
    }
    // GoogleTest runs this also when the test body failed, so later tests get their own root back.
    void TearDown() override { engine::Assets::SetRoot(saved_); }

private:
    std::string saved_;
};

/// True when one line of `messages` starts with "file: where" and holds `reason`.
bool HasLine(const std::string& messages, const std::string& start, const std::string& reason) {
    size_t at = 0;
    while (at < messages.size()) {
        size_t end = messages.find('\n', at);
        // The last line has no newline after it and runs to the end of the text.
        if (end == std::string::npos) end = messages.size();
        const std::string line = messages.substr(at, end - at);
        // The reason is searched for behind the prefix, so words in the file name or field path
        // cannot stand in for it.
        if (line.rfind(start, 0) == 0 && line.find(reason, start.size()) != std::string::npos) return true;
        // Steps over the newline; after the last line this is size() + 1, which ends the loop.
        at = end + 1;
    }
    return false;
}

}  // namespace

// deep.json is given to two loaders, skeleton and fish looks. It is no file of fish looks, yet the
// depth is the single problem expected there, so the limit must stop the reading before any field
// is checked.
TEST_F(DataFileErrors, EveryProblemNamesTheFileTheFieldAndTheReason) {
    // Each where ends with a colon and a space, so bones[1].parent cannot match a longer path,
    // while a reason may be just a part of the line. The shop row also expects a line for
    // hats.json, because that loader reads both files in one go.
    const Case cases[] = {
        {"skeleton",
         "skeletons/huge_number.json",
         {{"skeletons/huge_number.json: ",
           "not valid JSON: line 1, column 37: number too large (beyond what a double holds) (in "
           "bones[0].x)"}}},
        {"skeleton", "skeletons/deep.json", {{"skeletons/deep.json: ", "nested deeper than 64 levels"}}},
        {"skeleton", "skeletons", {{"skeletons: ", "cannot read the file: it is a folder"}}},
        {"skeleton", "skeletons/none.json", {{"skeletons/none.json: ", "cannot read the file"}}},
        {"skeleton",
         "skeletons/wrong_types.json",
         {{"skeletons/wrong_types.json: bones[1].parent: ", "expected a text, got 3"},
          {"skeletons/wrong_types.json: bones[1].rotation: ", "expected a number, got the text \"left\""},
          {"skeletons/wrong_types.json: slots: ", "expected an array, got an object"},
          {"skeletons/wrong_types.json: events.bite.int: ", "expected an integer, got 2.5"},
          {"skeletons/wrong_types.json: animations.swim.duration: ", "must be between 0 and 1000000 (is -1)"},
          {"skeletons/wrong_types.json: animations.swim.bones.fin: ", "no bone named \"fin\""}}},
        {"art",
         "art/items.json",
         {{"art/items.json: palettes.sea.main: ",
           "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got the text \"#12\""},
          {"art/items.json: items.manyPoints[0].n: ", "integer out of range (is 1000000000000)"},
          {"art/items.json: items.fineCircle[0].segments: ", "must be between 3 and 256"},
          {"art/items.json: items.fineCircle[0].raduis: ", "unknown field"},
          {"art/items.json: items.noTemplate.template: ", "no template named \"pearl\""},
          {"art/items.json: items.noKind[0].shape: ",
           "unknown value \"blob\"; expected one of ellipse, circle"}}},
        {"art", "art", {{"art: ", "cannot read the file: it is a folder"}}},
        {"fish looks",
         "art/fish.json",
         {{"art/fish.json: fish[0].tail: ", "unknown value \"spiral\"; expected one of fan, fork"},
          {"art/fish.json: fish[0].length: ", "must be between 0.5 and 6 (is 60)"},
          {"art/fish.json: fish[0].colors.tpo: ", "unknown field"},
          {"art/fish.json: fish[0].extras[1]: ", "expected one of bill, blush"},
          {"art/fish.json: fish[1]: ", "expected an object, got the text \"a fish\""}}},
        {"fish looks", "skeletons/deep.json", {{"skeletons/deep.json: ", "nested deeper than 64 levels"}}},
        {"ui clips",
         "ui/animations.json",
         {{"ui/animations.json: clips[0].length: ", "number out of range (is 1e+300)"},
          {"ui/animations.json: clips[1].loop: ", "expected true or false, got 1"},
          {"ui/animations.json: clips[1].tracks[0].ease: ",
           "unknown value \"Springy\"; expected one of Linear"},
          {"ui/animations.json: clips[1].tracks[0].keys[1]: ", "expected [time, value], got [0.5]"},
          {"ui/animations.json: clips[1].tracks[1].keys[0][4]: ",
           "expected a number, got the text \"white\""},
          {"ui/animations.json: clips[2].speed: ", "unknown field"},
          {"ui/animations.json: clips[2].tracks[0].keys: ", "must hold at least one key"}}},
        {"ui clips", "ui", {{"ui: ", "cannot read the file: it is a folder"}}},
        {"shop",
         "shop/fish.json",
         {{"shop/fish.json: shopItems: ", "holds 2 entries; the shop needs 24"},
          {"shop/fish.json: shopItems[0].name: ", "expected a text, got 5"},
          {"shop/fish.json: shopItems[0].currency: ", "expected one of Pearl, Ads, None, got an array"},
          {"shop/fish.json: shopItems[0].price: ", "integer out of range (is 1e+30)"},
          {"shop/fish.json: shopItems[1].price: ", "expected an integer, got 2.5"},
          {"shop/hats.json: ", "nested deeper than 64 levels"}}},
    };
    for (const Case& c : cases) {
        const std::string messages = Loaders().at(c.loader)(c.file);
        // Finding each expected line does not rule out extra ones, so the count after the loop has
        // to agree: wrong_types.json expects 6 lines, which means 5 newlines plus 1. Empty
        // messages also count as 1 line, but then this loop has already failed.
        for (const Expected& e : c.expected) {
            EXPECT_TRUE(HasLine(messages, e.where, e.reason))
                << c.loader << " reading " << c.file << " should say \"" << e.where << e.reason
                << "\"; it said:\n"
                << messages;
        }
        // Each problem once, and none beyond the expected ones.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n') + 1,
                  static_cast<std::ptrdiff_t>(c.expected.size()))
            << c.loader << " reading " << c.file << ":\n"
            << messages;
    }
}
