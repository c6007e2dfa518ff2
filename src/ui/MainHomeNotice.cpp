/*
 * Two coroutines drive the bubble. The random one counts seconds and now and then hands a drawn
 * mood to Notice, which looks up its text and starts the fading one unless that is still running.
 * The noticeIE handle links them: it tells whether a bubble is up, and StopEmo uses it to end a
 * fade halfway before hiding the bubble.
 */
#include "ui/MainHomeNotice.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace reefbite {

void MainHomeNotice::Start() {
    RandomEmo();
}

void MainHomeNotice::Notice(const std::string& description) {
    const std::string text = data ? data->GetNoticeText(description).value_or("") : "";
    if (noticeIE.running()) {
        // The timing is not restarted: a text that comes 1.5 s into the 2 s hold gets the
        // remaining 0.5 s and the fade-out.
        if (noticeText) noticeText->SetText(text);
        return;
    }
    noticeIE = StartCoroutine(notice(text, 0.5f));
}

engine::Routine MainHomeNotice::notice(std::string text, float fadeTime) {
    if (!canvasGroup) co_return;
    canvasGroup->alpha = 0;
    if (noticeText) noticeText->SetText(text);
    // Faded in and out over `fadeTime` game seconds, whatever the frame rate.
    float countdown = fadeTime;
    while (countdown > 0 && canvasGroup->alpha < 1) {
        canvasGroup->alpha =
            std::min(1.0f, canvasGroup->alpha + engine::Time::Current().deltaTime / fadeTime);
        co_await engine::NextFrame{};
        countdown -= engine::Time::Current().deltaTime;
    }
    co_await engine::WaitForSeconds(2);
    while (countdown < fadeTime && canvasGroup->alpha > 0) {
        canvasGroup->alpha =
            std::max(0.0f, canvasGroup->alpha - engine::Time::Current().deltaTime / fadeTime);
        co_await engine::NextFrame{};
        countdown += engine::Time::Current().deltaTime;
    }
    noticeIE = {};
}

void MainHomeNotice::RandomEmo() {
    StopCoroutine(randomEmoIE);
    randomEmoIE = StartCoroutine(randomEmo());
    emoStarted_ = true;
}

void MainHomeNotice::StopEmo() {
    if (!emoStarted_) return;
    StopCoroutine(randomEmoIE);
    StopCoroutine(noticeIE);
    noticeIE = {};
    if (canvasGroup) canvasGroup->alpha = 0;
}

engine::Routine MainHomeNotice::randomEmo() {
    // Starting at 1, the count reaches 5 after 4 s; reset to 0, it then takes 5 s a draw, and
    // about half the draws speak.
    int counter = 1;
    while (true) {
        co_await engine::WaitForSeconds(1);
        if (++counter < 5) continue;
        counter = 0;
        if (engine::Random::value() <= 0.5f)
            Notice(emo[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(emo.size())))]);
    }
}

}  // namespace reefbite
