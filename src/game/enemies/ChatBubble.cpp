#include "game/enemies/ChatBubble.h"

#include "art/ItemArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/enemies/Enemy.h"

namespace reefbite {

namespace {

bool DimsBubble(const engine::Collider2D& other) {
    return other.CompareTag("Enemy") || other.CompareTag("Boss") || other.CompareTag("Player");
}

}  // namespace

void ChatBubble::Awake() {
    // A bubble built from the level template finds its picture and its emoji label by name.
    if (!chatBubble)
        if (engine::GameObject* b = gameObject()->Find("Bubble"))
            chatBubble = b->GetComponent<engine::Renderer>();
    if (!textChat && chatBubble)
        if (engine::GameObject* e = chatBubble->gameObject()->Find("Emoji"))
            textChat = e->GetComponent<engine::Renderer>();
    if (!chatBubbleSprites.empty())
        chatBubbleSprite =
            chatBubbleSprites[engine::Random::Range(0, static_cast<int>(chatBubbleSprites.size()))];
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(chatBubble))
        sprite->SetMesh(ItemArt::Mesh("chatBubble" + std::to_string(chatBubbleSprite)));
    // The overlap trigger counts only while the bubble shows (a quiet fish costs the physics nothing).
    SetBubbleActive(IsShown());
}

bool ChatBubble::IsShown() const {
    return chatBubble && chatBubble->gameObject()->activeSelf();
}

void ChatBubble::SetBubbleActive(bool active) {
    // The bubble is a child of this object, so hiding it leaves the chat routine running.
    if (chatBubble && chatBubble->gameObject() != gameObject()) chatBubble->gameObject()->SetActive(active);
    if (auto* trigger = GetComponent<engine::Collider2D>()) {
        if (active && !trigger->enabled()) SetAlpha(1);  // nothing overlaps a bubble that just appeared
        trigger->SetEnabled(active);
    }
}

void ChatBubble::SetChat(int emoji, float appear, float disappear) {
    emojiNum = emoji;
    timeAppear = appear;
    timeDisappear = disappear;
}

void ChatBubble::Chatting(bool isChat) {
    // Cancels a start still pending from an earlier call; otherwise Chatting(false) on an inactive
    // object would be undone by the next OnEnable.
    startOnEnable_ = false;
    if (!isChat) {
        StopCoroutine(chattingIE);
        // The routine may have been stopped in its visible phase, so the bubble is hidden
        // explicitly.
        SetBubbleActive(false);
        return;
    }
    const int emoji = emojiNum < 0 ? engine::Random::Range(0, EMOJI_COUNT) : emojiNum;
    chatText = "<sprite=" + std::to_string(emoji) + ">";
    StopCoroutine(chattingIE);
    // The fish is enabled before its children: then the routine starts when this object is.
    if (!gameObject()->activeInHierarchy()) {
        startOnEnable_ = true;
        return;
    }
    chattingIE = StartCoroutine(ChattingRoutine());
}

void ChatBubble::OnEnable() {
    if (!startOnEnable_) return;
    startOnEnable_ = false;
    chattingIE = StartCoroutine(ChattingRoutine());
}

engine::Routine ChatBubble::ChattingRoutine() {
    // The fish may ask for its chat before this bubble has found its label: the text goes on here.
    if (auto* label = dynamic_cast<engine::TextLabel*>(textChat)) label->SetText(chatText);
    int count = 0;
    while (appearanceCount < 0 || count < appearanceCount) {
        SetBubbleActive(true);
        co_await engine::WaitForSeconds(timeAppear);
        SetBubbleActive(false);
        co_await engine::WaitForSeconds(timeDisappear);
        ++count;
    }
}

void ChatBubble::SetAlpha(float alpha) {
    const engine::Color c{1, 1, 1, alpha};
    if (chatBubble) chatBubble->color = c;
    textColor = c;
    if (textChat) textChat->color = c;
}

void ChatBubble::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !DimsBubble(*other)) return;
    // The bubble's own fish always overlaps it.
    if (Enemy* own = GetComponentInParent<Enemy>(); own && other->GetComponentInParent<Enemy>() == own)
        return;
    engine::Debug::Log("BLur");
    SetAlpha(BLUR_ALPHA);
}

void ChatBubble::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !DimsBubble(*other)) return;
    if (Enemy* own = GetComponentInParent<Enemy>(); own && other->GetComponentInParent<Enemy>() == own)
        return;
    SetAlpha(1);
}

}  // namespace reefbite
