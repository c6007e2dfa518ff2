/*
 * Looks up the lines of a speech bubble in one shared table, by description or by index. Entries
 * are tried in table order and the first match wins. A failed lookup logs an error and gives an
 * empty optional, so callers must test the result before they show it.
 */
#include "ui/ScriptableDataNoticeText.h"

#include <algorithm>
#include <cctype>

#include "data/DataGame.h"
#include "engine/core/Log.h"

namespace reefbite {

namespace {

// The sizes are compared first because std::equal gets no end for `b` and would read past a
// shorter one. The cast matters too: std::tolower is undefined for negative char values.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const ScriptableDataNoticeText& ScriptableDataNoticeText::Default() {
    static const ScriptableDataNoticeText table{{
        {"Tap", "Tap me!"},
        {"?", "Where are the snacks?"},
        {"...", "Blub... blub..."},
        {"Confused", "Which way is dinner?"},
        {"Angry", "Hey! That tickles!"},
        {"Hungry", "I'm sooo hungry!"},
        {"Bone", "Fish bones everywhere..."},
        {"X", "Let's go! Press play!"},
        {"level", "Ready for level"},
        {"MapLocked", "New seas open at level 50!"},
        {"Bought", "Looking sharp!"},
    }};
    return table;
}

std::optional<std::string> ScriptableDataNoticeText::GetNoticeText(const std::string& description) const {
    for (const NoticeText& n : noticeTexts) {
        if (!SameIgnoringCase(n.description, description)) continue;
        // At level 12 the entry "Ready for level" comes back as "Ready for level 12".
        if (SameIgnoringCase(description, "level"))
            return n.noticeText + " " + std::to_string(DataGame::CURRENT_LEVEL);
        return n.noticeText;
    }
    engine::Debug::LogError("Notice Text Not Found!");
    return std::nullopt;
}

// Gives the stored text as it is: index 8 of the default table yields "Ready for level" without a
// number.
std::optional<std::string> ScriptableDataNoticeText::GetNoticeText(int index) const {
    if (index < 0 || index >= static_cast<int>(noticeTexts.size())) {
        engine::Debug::LogError("Notice Text Not Found!");
        return std::nullopt;
    }
    return noticeTexts[static_cast<size_t>(index)].noticeText;
}

}  // namespace reefbite
