/*
 * Drives a fish's emoji bubble inside a stepped engine and reads back whether it shows, its text
 * and its alpha. ChattingFish wires a fish, its chat child and two blank renderers together. The
 * timed test starts the bubble by SetChat and a re-enable of the fish, the others call Chatting
 * directly. Each test builds its own EnemyWorld, which seeds the random generator, so emoji draws
 * start from the same state.
 */
#include "game/enemies/ChatBubble.h"

#include <gtest/gtest.h>

#include <set>

#include "EnemyTestWorld.h"
#include "engine/render/Renderer.h"

namespace reefbite {
namespace {

using test::EnemyWorld;

/// A renderer that draws nothing: stands in for the bubble sprite and the emoji label.
class Blank : public engine::Renderer {
public:
    void Draw(engine::DrawList&) override {}
};

struct Bubble {
    Enemy* fish;
    ChatBubble* chat;
};

/// A fish with a chat bubble child ("Chat", with its trigger) holding the bubble sprite and emoji text.
Bubble ChattingFish(EnemyWorld& w, engine::Vec3 at = {}) {
    Enemy* fish = w.SpawnEnemy(3, at, 0.3f);
    engine::GameObject* chatObj = w.engine.scene().CreateObject("Chat", fish->gameObject());
    chatObj->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    auto* chat = chatObj->AddComponent<ChatBubble>();
    engine::GameObject* bubble = w.engine.scene().CreateObject("Bubble", chatObj);
    chat->chatBubble = bubble->AddComponent<Blank>();
    chat->textChat = w.engine.scene().CreateObject("Text", bubble)->AddComponent<Blank>();
    bubble->SetActive(false);
    fish->chatBubble = chat;
    return {fish, chat};
}

TEST(ChatBubble, ASpawnedChatterShowsARandomEmojiForItsTimeThenHides) {
    EnemyWorld w;
    Bubble b = ChattingFish(w);
    b.chat->appearanceCount = 2;
    b.fish->SetChat(true, -1, 30, 0);
    // The fish is already active, so it is switched off first; otherwise SetActive(true) would be
    // no change of state.
    b.fish->gameObject()->SetActive(false);
    b.fish->gameObject()->SetActive(true);  // enabling starts the bubble
    EXPECT_TRUE(b.chat->IsShown());
    const std::string& t = b.chat->chatText;
    // The prefix is 8 characters long, so the one digit sits at index 8 and must lie between 0 and
    // 6.
    ASSERT_EQ(t.size(), std::string("<sprite=0>").size());
    EXPECT_EQ(t.substr(0, 8), "<sprite=");
    EXPECT_GE(t[8], '0');
    EXPECT_LE(t[8], '6');
    // Two showings of 30 s fill 0 to 60 s. The checks fall at 29.5 s (first), 45 s (second) and 61
    // s (over).
    w.Seconds(29.5);
    EXPECT_TRUE(b.chat->IsShown());
    w.Seconds(15.5);  // the second showing (hidden 0 s in between) is up
    EXPECT_TRUE(b.chat->IsShown());
    w.Seconds(16);  // both showings are over
    EXPECT_FALSE(b.chat->IsShown());
    w.Seconds(40);
    EXPECT_FALSE(b.chat->IsShown());
}

TEST(ChatBubble, EveryEmojiDrawIsOneOfTheSevenSprites) {
    EnemyWorld w;
    Bubble b = ChattingFish(w);
    std::set<std::string> seen;
    // With seven even chances, 200 draws leave practically no room for a sprite to be missed.
    for (int i = 0; i < 200; ++i) {
        b.chat->Chatting(true);
        seen.insert(b.chat->chatText);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_TRUE(seen.count("<sprite=0>") && seen.count("<sprite=6>"));
}

TEST(ChatBubble, ZeroAppearancesShowNothingAndFalseHides) {
    EnemyWorld w;
    Bubble b = ChattingFish(w);
    b.chat->appearanceCount = 0;
    b.chat->Chatting(true);
    w.engine.Step(1);
    EXPECT_FALSE(b.chat->IsShown());
    // A count of -1 still shows the bubble, and emojiNum 4 fixes the text instead of a random
    // draw.
    b.chat->appearanceCount = -1;
    b.chat->emojiNum = 4;
    b.chat->Chatting(true);
    EXPECT_EQ(b.chat->chatText, "<sprite=4>");
    EXPECT_TRUE(b.chat->IsShown());
    b.chat->Chatting(false);
    EXPECT_FALSE(b.chat->IsShown());
    w.Seconds(10);
    EXPECT_FALSE(b.chat->IsShown());
}

TEST(ChatBubble, OverlapDimsTheBubbleAndTheFirstLeaverRestoresIt) {
    EnemyWorld w;
    Bubble b = ChattingFish(w, {0, 0, 0});
    b.chat->Chatting(true);
    w.engine.Step(2);
    EXPECT_FLOAT_EQ(b.chat->chatBubble->color.a, 1);  // its own fish does not dim it
    Enemy* one = w.SpawnEnemy(1, {0.2f, 0, 0}, 0.3f);
    Enemy* two = w.SpawnEnemy(1, {-0.2f, 0, 0}, 0.3f);
    w.engine.Step(2);
    EXPECT_NEAR(b.chat->chatBubble->color.a, 80.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(b.chat->textChat->color.a, 80.0f / 255.0f, 1e-6f);
    // The other fish still overlaps the bubble here, so full alpha proves that one exit is enough:
    // overlaps are not counted.
    one->transform().SetPosition({20, 0, 0});
    w.engine.Step(2);
    EXPECT_FLOAT_EQ(b.chat->chatBubble->color.a, 1);
    EXPECT_FLOAT_EQ(b.chat->textChat->color.a, 1);
    (void)two;
}

}  // namespace
}  // namespace reefbite
