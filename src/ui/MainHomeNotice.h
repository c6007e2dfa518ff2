#pragma once
// The main home fish's speech bubble: a notice fades in, stays 2 s and fades out; while the home is
// shown the fish says something at random now and then.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "ui/ScriptableDataNoticeText.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace reefbite {

class MainHomeNotice : public engine::Component {
public:
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::ui::Text* noticeText = nullptr;
    const ScriptableDataNoticeText* data = &ScriptableDataNoticeText::Default();
    /// The moods drawn at random, in this order.
    std::array<std::string, 8> emo{"Tap", "?", "...", "Confused", "Angry", "Hungry", "Bone", "X"};
    engine::RoutineHandle randomEmoIE, noticeIE;

    void Start() override;
    /// Shows the notice of `description`; while one shows, only its text changes.
    void Notice(const std::string& description);
    /// (Re)starts the random notices.
    void RandomEmo();
    /// Stops the random notices and hides the bubble.
    void StopEmo();

private:
    engine::Routine notice(std::string text, float fadeTime);
    engine::Routine randomEmo();
    bool emoStarted_ = false;
};

}  // namespace reefbite
