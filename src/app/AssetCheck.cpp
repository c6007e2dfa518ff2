#include "app/AssetCheck.h"

#include "engine/json/JsonParser.h"
#include "engine/system/Assets.h"

namespace reefbite {
namespace {

// What the game reads before its first frame; a level file missing later is reported by its loader.
const char* const kRequired[] = {
    "levels/catalogue.json",
    "art/backgrounds.json",
    "art/effects.json",
    "art/fish.json",
    "art/hats.json",
    "art/items.json",
    "shop/fish.json",
    "shop/hats.json",
    "skeletons/fish.json",
    "spawn/default.json",
    "ui/animations.json",
    "fonts/DejaVuSans.ttf",
    "fonts/DejaVuSans-Bold.ttf",
};

bool IsFont(const std::string& bytes) {
    if (bytes.size() < 12) return false;
    const std::string tag = bytes.substr(0, 4);
    return tag == std::string("\0\1\0\0", 4) || tag == "true" || tag == "OTTO";
}

}  // namespace

std::string AssetCheck::Problem(const std::string& root) {
    // Files are read as the game reads them (SDL_RWops), not looked up as a folder: a phone's packaged
    // data is no folder on disk.
    std::string firstMissing;
    int readable = 0;
    for (const char* name : kRequired) {
        const std::string path = root + "/" + name;
        std::string why;
        const auto text = engine::Assets::ReadFile(path, engine::Assets::MAX_FILE_BYTES, &why);
        if (!text) {
            if (firstMissing.empty()) firstMissing = path + ": " + why;
            continue;
        }
        ++readable;
        if (text->empty()) return path + " is empty";
        const std::string file(name);
        engine::JsonSyntaxError error;
        if (file.ends_with(".json") && !engine::JsonParser::Parse(*text, error))
            return path + " is damaged: it is not valid JSON (" + error.ToString() + ")";
        if (file.ends_with(".ttf") && !IsFont(*text)) return path + " is damaged: it is not a TrueType font";
    }
    if (readable == 0) return "the game's data folder " + root + " is missing";
    if (!firstMissing.empty()) return firstMissing;
    return {};
}

}  // namespace reefbite
