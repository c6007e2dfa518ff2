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
/// Move levels: the fewest frames between two taps.
constexpr long long kTapGap = 6;

Vec2 ToScreen(Vec2 world) {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint({world.x, world.y, 0}).xy() : world;
}

}  // namespace

AutoPlayer::AutoPlayer(Skill skill, std::uint64_t seed) : limits_(ProfileFor(skill), seed) {
    const SkillProfile& p = limits_.profile();
    smallest_.fishOnly = p.fishOnly;
    stay_.budget = p.stayBudget;
    steer_.horizon = p.horizon;
}

bool AutoPlayer::Tappable(Vec2 world) {
    const Vec2 s = ToScreen(world);
    const float w = static_cast<float>(engine::Screen::Current().width),
                h = static_cast<float>(engine::Screen::Current().height);
    if (s.x < 2 || s.y < 2 || s.x > w - 2 || s.y > h - 2) return false;
    const engine::Engine* e = engine::Engine::Current();
    return !(e && e->uiTakesTouch && e->uiTakesTouch(s));
}

bool AutoPlayer::Tap(Vec2 world) {
    // A person aims clear of the buttons; where the finger then lands is up to the finger.
    if (!Tappable(world)) return false;
    engine::Input::FeedPress(limits_.Touch(ToScreen(world),
                                           static_cast<float>(engine::Screen::Current().width),
                                           static_cast<float>(engine::Screen::Current().height)));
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
    const SceneView view = limits_.See(reader_.Read());
    if (!view.ready) return;
    const double now = static_cast<double>(frameIndex) / kFps;
    const SkillProfile& skill = limits_.profile();
    mode_ = ToString(view.mode);
    goal_ = ToString(view.goal);
    bestPoint_ = std::max(bestPoint_, view.player.point);
    if (view.won && wonAt_ < 0) {
        wonAt_ = now;
        if (const GameManager* gm = GameManager::instance) levelPearl_ = gm->levelPearl;
    }
    if (!view.lost && reviveTapAt_ >= 0) revived_ = true;
    if (view.lost && lostAt_ < 0 && wonAt_ < 0 && (skill.idle || !(view.survival ? Revive() : Retry())))
        lostAt_ = now;
    if (won() || lost()) {
        if (view.survival) engine::Input::SetJoystick({});
        return;
    }
    if (skill.idle || releasePending_ || CloseAd() || !view.playing) return;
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
    const bool searches = limits_.profile().stayBudget > 0;
    const std::optional<int> next = searches ? stay_.Next(view) : smallest_.Next(view);
    if (!next) return;
    const Thing& th = view.things[*next];
    engine::Debug::Log("autoplay: tap thing " + std::to_string(*next) + " (" + std::to_string(th.point) +
                       " points, " + std::to_string(th.pos.x) + ", " + std::to_string(th.pos.y) + ") at " +
                       std::to_string(view.player.point) + " points; plan of " +
                       (searches ? std::to_string(stay_.plan().size()) : std::string("one")) +
                       (!searches          ? ", smallest first"
                        : stay_.planWins() ? ", wins"
                                           : ", does not win"));
    // The centre first; when a label or button covers it, another point of the same fish.
    bool tapped = Tap(th.pos);
    for (int k = 0; k < 8 && !tapped; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 8;
        tapped = Tap(th.pos + Vec2{std::cos(a), std::sin(a)} * (th.radius * 0.6f));
    }
    if (tapped && !searches) smallest_.Tapped(view, *next);
}

void AutoPlayer::PlayMove(const SceneView& view) {
    if (frame_ % limits_.profile().decideEvery != 0 || frame_ - lastTap_ < kTapGap) return;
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
    if (frame_ % limits_.profile().decideEvery != 0) return;
    const SteerPlanner::Choice c = steer_.Choose(view);
    const Vec2 d = c.target - view.player.pos;
    engine::Input::SetJoystick(c.still || d.Length() < 1e-3f ? Vec2{} : limits_.Steer(d.Normalized()));
}

bool AutoPlayer::TapButton(const char* name) {
    engine::ui::Button* b = engine::ui::Button::Find(name);
    const auto* rt = b ? b->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt || !b->IsInteractable()) return false;
    // Only when the button is what a finger there would touch (no ad or dialog over it).
    const Vec2 aim = rt->screenRect().center;
    const auto hits = engine::ui::EventSystem::RaycastAll(aim);
    if (hits.empty() || hits.front().gameObject->GetComponentInParent<engine::ui::Button>() != b)
        return false;
    engine::Input::FeedPress(limits_.Touch(aim, static_cast<float>(engine::Screen::Current().width),
                                           static_cast<float>(engine::Screen::Current().height)));
    releasePending_ = true;
    lastTap_ = frame_;
    return true;
}

bool AutoPlayer::Revive() {
    constexpr long long kDying = 4 * 60;   // the fish's death and the lose screen coming up
    constexpr long long kVideo = 60 * 60;  // a revive video, with its loading
    if (releasePending_) return true;      // a tap still down
    if (CloseAd()) return true;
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

bool AutoPlayer::CloseAd() {
    // An ad over the game is watched to its end (a rewarded one pays only then) and closed once
    // the close button has been found.
    const sdk::HouseAdPlayer* ads = sdk::HouseAdPlayer::instance;
    if (!ads || !ads->showingFullScreen()) {
        adClosableSince_ = -1;
        return false;
    }
    if (ads->countdownLeft() > 0) return true;
    if (adClosableSince_ < 0) adClosableSince_ = frame_;
    const long long look = std::lround(limits_.profile().adClose * kFps);
    if (frame_ - adClosableSince_ >= look && frame_ - lastTap_ > 30) TapButton(HouseAdView::CLOSE_BUTTON);
    return true;
}

bool AutoPlayer::Retry() {
    const SkillProfile& skill = limits_.profile();
    if (tries_ >= skill.tries) return false;
    if (releasePending_ || CloseAd()) return true;
    const CanvasManager* ui = CanvasManager::instance;
    if (!ui) return false;
    if (deathSeen_ < 0) deathSeen_ = frame_;
    // The lose screen comes up; the player reads it and taps "Try again".
    if (!ui->dialogLose()) return frame_ - deathSeen_ < 6 * 60;
    if (frame_ - deathSeen_ < std::lround((1.0f + skill.reaction) * kFps)) return true;
    if (!TapButton("btnReplayLose")) return frame_ - deathSeen_ < 10 * 60;
    ++tries_;
    deathSeen_ = -1;
    smallest_.Lost();
    smallest_.Restart();
    limits_.Forget();
    restSince_ = -1;
    engine::Debug::Log("autoplay: try " + std::to_string(tries_) + " at frame " + std::to_string(frame_));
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
    j["tries"] = tries_;
    j["skill"] = ToString(limits_.profile().skill);
    j["bestPoint"] = bestPoint_;
    j["mode"] = mode_;
    j["goal"] = goal_;
    return j;
}

}  // namespace reefbite::bot
