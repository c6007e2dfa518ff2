#pragma once
// A speech bubble over a fish: it shows an emoji for a while, hides, and shows it again a set number
// of times. It dims while another fish or the player overlaps it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Renderer;
class Collider2D;
}  // namespace engine

namespace reefbite {

class ChatBubble : public engine::Component {
public:
    /// Emojis the label has as inline sprites: a random one is drawn from [0, EMOJI_COUNT).
    static constexpr int EMOJI_COUNT = 7;
    /// The icon sheet the emoji label draws its "<sprite=N>" from.
    static constexpr const char* EMOJI_SHEET = "emoji";
    /// Alpha of the bubble and its text while something overlaps it.
    static constexpr float BLUR_ALPHA = 80.0f / 255.0f;

    /// The bubble; its object is shown and hidden.
    engine::Renderer* chatBubble = nullptr;
    /// Emoji shown; negative draws a random one each time the bubble starts.
    int emojiNum = -1;
    /// The emoji label's object and its text ("<sprite=N>") and colour.
    engine::Renderer* textChat = nullptr;
    std::string chatText;
    engine::Color textColor = engine::Color::White();
    /// Seconds shown, seconds hidden between appearances.
    float timeAppear = 3;
    float timeDisappear = 2;
    /// Appearances; negative: without end.
    int appearanceCount = -1;
    /// Bubble looks (indices into the bubble art); one is chosen when the bubble is created.
    std::vector<int> chatBubbleSprites;
    int chatBubbleSprite = 0;
    engine::RoutineHandle chattingIE;

    void Awake() override;
    /// A chat asked for while the bubble's object was still waking starts here.
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    /// Starts the show-and-hide cycle (true) or hides the bubble (false).
    void Chatting(bool isChat);
    void SetChat(int emojiNum, float timeAppear, float timeDisappear);
    /// Whether the bubble is showing right now.
    bool IsShown() const;

private:
    engine::Routine ChattingRoutine();
    void SetBubbleActive(bool active);
    void SetAlpha(float alpha);
    bool startOnEnable_ = false;
};

}  // namespace reefbite
