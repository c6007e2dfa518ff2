/*
 * Plays the two chain animations, each as a coroutine that walks the links one per frame and
 * leaves the motion to tweens. The warning shakes and tints the links and returns them to where
 * they were; the break first completes any warning tweens, then shakes each link and lets it
 * drift, turn and fade. noticeIE keeps warnings from overlapping, while broken_ is set as soon as
 * the break is asked for.
 */
#include "game/items/BreakChain.h"

#include "audio/MusicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/Tween.h"

namespace reefbite {

using engine::LoopType;

namespace {

// Looked up on each use and may be null, so callers test it before playing a sound.
MusicsManager* Sound() {
    return MusicsManager::instance;
}

// Breaking: each link shakes up to this local y and back, 6 half-swings, then drifts away and fades.
constexpr float BREAK_SHAKE_Y = 0.15f;
constexpr float BREAK_SHAKE_TIME = 0.1f;
// An even count brings the yoyo back to its starting y, so the drift begins from the link's own
// place. The shake lasts 6 x 0.1 = 0.6 seconds.
constexpr int BREAK_SHAKES = 6;
constexpr float BREAK_FADE_TIME = 0.5f;
// Equals the length of one shake, so the sound falls about when the last link starts to drift.
constexpr double BREAK_SOUND_DELAY = 0.6;
// Warning: a smaller, quicker shake and a red flush.
constexpr float NOTICE_SHAKE_Y = 0.1f;
constexpr float NOTICE_SHAKE_TIME = 0.08f;
constexpr int NOTICE_SHAKES = 4;
constexpr float NOTICE_FLUSH_TIME = 0.25f;
constexpr double NOTICE_REST = 1;
const engine::Color NOTICE_RED{1, 100 / 255.0f, 100 / 255.0f, 1};

}  // namespace

void BreakChain::Awake() {
    if (!chainBody) chainBody = &transform();
}

engine::Vec3 BreakChain::GetRandomPos() const {
    // Both ranges start at 0, so a link drifts only towards positive local x and y.
    const float x = engine::Random::Range(0.0f, 0.2f);
    const float y = engine::Random::Range(0.0f, 0.5f);
    return {x, y, 0};
}

float BreakChain::GetRandomRotation() const {
    return engine::Random::Range(-90.0f, 90.0f);
}

void BreakChain::BreakChainBody() {
    broken_ = true;
    StopCoroutine(breakIE_);
    breakIE_ = StartCoroutine(breakChainBody());
}

engine::Routine BreakChain::breakChainBody() {
    if (Sound()) Sound()->PlayChainUnstable(true);
    const int links = chainBody ? chainBody->childCount() : 0;
    for (int i = 0; i < links; ++i) {
        // Waits before every link but the first, which makes the break run along the chain.
        if (i > 0) co_await engine::NextFrame();
        engine::Transform* link = chainBody->GetChild(i);
        if (!link) continue;
        // A warning still shaking the link ends where it began.
        engine::DOKill(*link, true);
        auto* sprite = link->gameObject()->GetComponent<engine::SpriteRenderer>();
        if (sprite) engine::DOKill(*sprite, true);
        const engine::Vec3 drift = GetRandomPos();
        const float turn = GetRandomRotation();
        // The link is held by a reference and looked up again on completion, because it may be
        // gone when the shake ends. Drift and turn are drawn beforehand and captured by value.
        engine::DOLocalMoveY(*link, BREAK_SHAKE_Y, BREAK_SHAKE_TIME)
            .SetLoops(BREAK_SHAKES, LoopType::Yoyo)
            .OnComplete([ref = link->gameObject()->ref(), drift, turn] {
                engine::GameObject* g = ref.get();
                if (!g) return;
                engine::Transform& t = g->transform();
                engine::DOLocalMove(t, t.localPosition() + drift, BREAK_FADE_TIME);
                engine::DOLocalRotate(t, turn, BREAK_FADE_TIME);
                if (auto* s = g->GetComponent<engine::SpriteRenderer>())
                    engine::DOFade(*s, 0, BREAK_FADE_TIME);
            });
    }
    co_await engine::WaitForSeconds(BREAK_SOUND_DELAY);
    if (Sound()) Sound()->PlayChainBreak(true);
}

void BreakChain::Notice() {
    // A second shake started in mid-swing would take the displaced position as its start and leave
    // the link shifted.
    if (noticeIE.running()) return;
    noticeIE = StartCoroutine(notice());
}

engine::Routine BreakChain::notice() {
    engine::Debug::LogError("Notice");
    if (Sound()) Sound()->PlayChainUnstable(true);
    const int links = chainBody ? chainBody->childCount() : 0;
    for (int i = 0; i < links; ++i) {
        if (i > 0) co_await engine::NextFrame();
        engine::Transform* link = chainBody->GetChild(i);
        if (!link) continue;
        engine::DOLocalMoveY(*link, NOTICE_SHAKE_Y, NOTICE_SHAKE_TIME)
            .SetLoops(NOTICE_SHAKES, LoopType::Yoyo);
        if (auto* sprite = link->gameObject()->GetComponent<engine::SpriteRenderer>())
            engine::DOColor(*sprite, NOTICE_RED, NOTICE_FLUSH_TIME).SetLoops(NOTICE_SHAKES, LoopType::Yoyo);
    }
    // Counted from the last link's start, this covers its whole one-second flush before another
    // warning may begin.
    co_await engine::WaitForSeconds(NOTICE_REST);
    noticeIE = {};
}

}  // namespace reefbite
