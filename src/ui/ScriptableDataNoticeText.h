#pragma once
// The texts the main home fish says in its bubble, each under a description ("Tap", "Angry", "level").
#include <optional>
#include <string>
#include <vector>

namespace reefbite {

struct NoticeText {
    /// The key, compared without regard to letter case.
    std::string description;
    std::string noticeText;
};

class ScriptableDataNoticeText {
public:
    std::vector<NoticeText> noticeTexts;

    /// The game's own table: one line for each of the fish's moods, the level and the locked map.
    static const ScriptableDataNoticeText& Default();

    /// The text of the first entry described `description` (any case); for "level" the text, a blank
    /// and the current level. Nothing (and the error "Notice Text Not Found!") when no entry matches.
    std::optional<std::string> GetNoticeText(const std::string& description) const;
    std::optional<std::string> GetNoticeText(int index) const;
};

}  // namespace reefbite
