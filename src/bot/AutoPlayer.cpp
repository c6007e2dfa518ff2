#include "bot/AutoPlayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "sdk/desktop/HouseAdPlayer.h"
#include "services/ads/HouseAdView.h"
#include "ui/CanvasManager.h"

namespace reefbite::bot {

using engine::Vec2;

namespace {

constexpr double kFps = 60.0;
/// Stay levels: how long the fish rests after a dash before the next tap (a player's glance).
constexpr long long kStayPause = 12;
/// Move levels: decisions a second, and the fewest frames between two taps.
constexpr long long kSteerEvery = 4;
constexpr long long kTapGap = 6;

Vec2 ToScreen(Vec2 world) {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint({world.x, world.y, 0}).xy() : world;
}

}  // namespace

bool AutoPlayer::Tappable(Vec2 world) {
    const Vec2 s = ToScreen(world);
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    if (s.x < 2 || s.y < 2 || s.x > w - 2 || s.y > h - 2) return false;
    const engine::Engine* e = engine::Engine::Current();
    return !(e && e->uiTakesTouch && e->uiTakesTouch(s));
}

bool AutoPlayer::Tap(Vec2 world) {
    if (!Tappable(world)) return false;
    engine::Input::FeedPress(ToScreen(world));
    releasePending_ = true;
    lastTap_ = frame_;
    ++taps_;
    return true;
}

void AutoPlayer::BeforeFrame(long long frameIndex) {
    frame_ = frameIndex;
    if (releasePending_) {
        engine::Input::FeedRelease();
        releasePending_ = false;
    }
    const SceneView view = reader_.Read();
    if (!view.ready) return;
    const double now = static_cast<double>(frameIndex) / kFps;
    mode_ = ToString(view.mode);
    goal_ = ToString(view.goal);
    bestPoint_ = std::max(bestPoint_, view.player.point);
    if (view.won && wonAt_ < 0) {
        wonAt_ = now;
        if (const GameManager* gm = GameManager::instance) levelPearl_ = gm->levelPearl;
    }
    if (!view.lost && reviveTapAt_ >= 0) revived_ = true;
    if (view.lost && lostAt_ < 0 && wonAt_ < 0 && !(view.survival && Revive())) lostAt_ = now;
    if (won() || lost()) {
        if (view.survival) engine::Input::SetJoystick({});
        return;
    }
    if (!view.playing) return;
    if (view.survival && IsMoveMode(view.mode))
        PlaySurvival(view);
    else if (IsMoveMode(view.mode))
        PlayMove(view);
    else
        PlayStay(view);
}

void AutoPlayer::PlayStay(const SceneView& view) {
    if (view.player.moving) {
        restSince_ = -1;
        return;
    }
    if (restSince_ < 0) restSince_ = frame_;
    if (frame_ - restSince_ < kStayPause || frame_ - lastTap_ < kStayPause) return;
    const std::optional<int> next = stay_.Next(view);
    if (!next) return;
    const Thing& th = view.things[*next];
    engine::Debug::Log("autoplay: tap thing " + std::to_string(*next) + " (" + std::to_string(th.point) +
                       " points, " + std::to_string(th.pos.x) + ", " + std::to_string(th.pos.y) + ") at " +
                       std::to_string(view.player.point) + " points; plan of " +
                       std::to_string(stay_.plan().size()) +
                       (stay_.planWins() ? ", wins" : ", does not win"));
    // The centre first; when a label or button covers it, another point of the same fish.
    if (Tap(th.pos)) return;
    for (int k = 0; k < 8; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 8;
        if (Tap(th.pos + Vec2{std::cos(a), std::sin(a)} * (th.radius * 0.6f))) return;
    }
}

void AutoPlayer::PlayMove(const SceneView& view) {
    if (frame_ % kSteerEvery != 0 || frame_ - lastTap_ < kTapGap) return;
    const SteerPlanner::Choice c = steer_.Choose(view, [](Vec2 t) { return Tappable(t); });
    // In a tutorial move level nothing swims in until the fish first moves: swim a little first.
    if (c.still && taps_ == 0 && view.things.empty() && Tap(view.player.pos + Vec2{1.5f, 0})) return;
    if (c.still) {
        // Stopping is a tap on the fish itself.
        if (view.player.moving && (view.player.target - view.player.pos).Length() > 0.3f)
            Tap(view.player.pos);
        return;
    }
    if (view.player.moving && (c.target - view.player.target).Length() < 0.35f) return;
    Tap(c.target);
}

void AutoPlayer::PlaySurvival(const SceneView& view) {
    if (frame_ % kSteerEvery != 0) return;
    const SteerPlanner::Choice c = steer_.Choose(view);
    const Vec2 d = c.target - view.player.pos;
    engine::Input::SetJoystick(c.still || d.Length() < 1e-3f ? Vec2{} : d.Normalized());
}

bool AutoPlayer::TapButton(const char* name) {
    engine::ui::Button* b = engine::ui::Button::Find(name);
    const auto* rt = b ? b->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt || !b->IsInteractable()) return false;
    // Only when the button is what a finger there would touch (no ad or dialog over it).
    const Vec2 at = rt->screenRect().center;
    const auto hits = engine::ui::EventSystem::RaycastAll(at);
    if (hits.empty() || hits.front().gameObject->GetComponentInParent<engine::ui::Button>() != b)
        return false;
    engine::Input::FeedPress(at);
    releasePending_ = true;
    lastTap_ = frame_;
    return true;
}

bool AutoPlayer::Revive() {
    constexpr long long kDying = 4 * 60;   // the fish's death and the lose screen coming up
    constexpr long long kVideo = 60 * 60;  // a revive video, with its loading
    if (releasePending_) return true;      // a tap still down
    // An ad over the game: watched to its end (a rewarded one pays only then) and closed.
    if (const sdk::HouseAdPlayer* ads = sdk::HouseAdPlayer::instance; ads && ads->showingFullScreen()) {
        if (ads->countdownLeft() <= 0 && frame_ - lastTap_ > 30) TapButton(HouseAdView::CLOSE_BUTTON);
        return true;
    }
    if (reviveTapAt_ >= 0) return !revived_ && frame_ - reviveTapAt_ < kVideo;  // one revive a run
    const CanvasManager* ui = CanvasManager::instance;
    if (!ui) return false;
    if (!ui->dialogLose()) {
        if (deathSeen_ < 0) deathSeen_ = frame_;
        return frame_ - deathSeen_ < kDying;
    }
    if (!TapButton("btnRevive")) {
        // Offered but still coming in (the screen lays out and grows first): wait for it.
        const engine::ui::Button* offer = engine::ui::Button::Find("btnRevive");
        return offer && offer->IsInteractable() && frame_ - deathSeen_ < kDying + 2 * 60;
    }
    reviveTapAt_ = frame_;
    ++revives_;
    engine::Debug::Log("autoplay: revive tapped at frame " + std::to_string(frame_));
    return true;
}

bool AutoPlayer::DecidedFor(double seconds) const {
    const double at = won() ? wonAt_ : lostAt_;
    return at >= 0 && static_cast<double>(frame_) / kFps - at >= seconds;
}

nlohmann::json AutoPlayer::Report() const {
    nlohmann::json j;
    j["outcome"] = won() ? "won" : lost() ? "lost" : "playing";
    j["wonAt"] = won() ? nlohmann::json(wonAt_) : nlohmann::json(nullptr);
    j["lostAt"] = lost() ? nlohmann::json(lostAt_) : nlohmann::json(nullptr);
    j["taps"] = taps_;
    j["revives"] = revives_;
    j["bestPoint"] = bestPoint_;
    j["mode"] = mode_;
    j["goal"] = goal_;
    return j;
}

}  // namespace reefbite::bot
