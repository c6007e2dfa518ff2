#include "game/enemies/ChatBubble.h"

namespace reefbite {

void ChatBubble::Awake() {}
void ChatBubble::OnTriggerEnter2D(engine::Collider2D*) {}
void ChatBubble::OnTriggerExit2D(engine::Collider2D*) {}
void ChatBubble::Chatting(bool) {}
void ChatBubble::SetChat(int e, float a, float d) {
    emojiNum = e;
    timeAppear = a;
    timeDisappear = d;
}
bool ChatBubble::IsShown() const { return false; }
engine::Routine ChatBubble::ChattingRoutine() { co_return; }
void ChatBubble::SetBubbleActive(bool) {}
void ChatBubble::SetAlpha(float) {}

}  // namespace reefbite
