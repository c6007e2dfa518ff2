/*
 * Builds the whole ad canvas once, then only switches its objects on and off and rewrites texts
 * and the bar from what the house-ad player holds. Awake builds, subscribes and syncs in that
 * order, because syncing uses the pointers that building stores. Later changes arrive through the
 * player's change listener, while Update checks each frame for a different player, the running
 * countdown and the space under the banner. Presses travel the other way: each button handler
 * looks up the current player and passes the press on, without touching the view itself.
 */
#include "services/ads/HouseAdView.h"

#include <cmath>
#include <vector>

#include "art/BackgroundArt.h"
#include "art/UiArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/desktop/HouseAdPlayer.h"
#include "services/ads/AdsUi.h"

namespace reefbite {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using sdk::AdFormat;
using sdk::HouseAdPlayer;

namespace {

constexpr Color CREAM_TEXT = Color::Hex(0x5a3d2b);
constexpr Color PALE = Color::Hex(0xd8f3ff);
// One density-independent pixel in canvas units: the 1080-unit canvas spans a 360 dp phone.
constexpr float DP = 3;
// 50 dp make 150 canvas units. The banner's size, the medium rectangle's position and the inset
// reported to the screens all derive from this value, so they move together.
constexpr float BANNER_HEIGHT = 50 * DP;
constexpr int HERO_FISH = 5, PREY_FISH = 0;

// Looked up at each use instead of being kept by the button handlers, so a press reaches whichever
// player exists at that moment; callers must expect null.
HouseAdPlayer* Player() {
    return HouseAdPlayer::instance;
}

/// A backdrop of the game's water, `size` canvas units, with bubbles over it.
void Water(GameObject* owner, int theme, bool horizontal, Vec2 size, bool takesTouches) {
    AdsUi::Picture(owner, BackgroundArt::Build(theme, horizontal, size / 100.0f), takesTouches);
    // BuildFullScreen recognises the bubbles by this ".bubbles" suffix when it decides what stays
    // on the full-size water, so both places must use the same name.
    GameObject* bubbles = AdsUi::Fill(owner, owner->name + ".bubbles");
    // The bubble count follows the area, one per 60000 square units, to keep the density alike at
    // any size: the card's 780 by 480 window gives 6.24, cut to 6.
    AdsUi::Picture(bubbles, AdsUi::Bubbles(size, static_cast<int>(size.x * size.y / 60000.0f), 7));
}

/// A hunting fish with three smaller ones fleeing from it, in a `size` box.
void HuntScene(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos) {
    // Sizes and offsets inside the scene are fractions of the box, so one layout serves both the
    // medium rectangle and the card. In a 640 by 330 box the hero is 352 wide and the first prey
    // sits 217.6 to the right of the centre.
    GameObject* scene = AdsUi::Node(parent, name, AdsUi::CENTER, size, pos);
    AdsUi::Fish(scene, name + ".hero", HERO_FISH, "3", {size.x * 0.55f, size.y * 0.56f},
                {-size.x * 0.1f, -size.y * 0.04f}, false, "move");
    const Vec2 prey[] = {{0.34f, 0.22f}, {0.4f, -0.05f}, {0.3f, -0.28f}};
    for (int i = 0; i < 3; ++i)
        AdsUi::Fish(scene, name + ".prey" + std::to_string(i), PREY_FISH + i, "default",
                    {size.x * 0.2f, size.y * 0.2f}, {size.x * prey[i].x, size.y * prey[i].y}, false, "move");
}

}  // namespace

void HouseAdView::Awake() {
    instance = this;
    Build();
    Listen();
    Sync();
}

void HouseAdView::OnDestroy() {
    // A newer view may already have registered itself; only the view that is still current clears
    // the pointer.
    if (instance == this) instance = nullptr;
    // Without this reset the screens would go on leaving room for a banner that no longer exists.
    engine::Screen::Current().overlayInsets.bottom = 0;
    // The listener captures this view, so it must be removed before the view goes. The stored
    // pointer is used only if it is still the current player, since one that was replaced may
    // already be destroyed.
    if (listeningTo_ && listeningTo_ == Player()) listeningTo_->SetChangeListener(nullptr);
    listeningTo_ = nullptr;
}

// Called from Awake and then on every frame, so it compares pointers first and registers only when
// the player differs from the last one seen. A null player is remembered too, which makes the next
// player count as new.
void HouseAdView::Listen() {
    HouseAdPlayer* player = Player();
    if (player == listeningTo_) return;
    listeningTo_ = player;
    if (player) player->SetChangeListener([this] { Sync(); });
}

void HouseAdView::Build() {
    canvas_ = AdsUi::Canvas(*gameObject()->scene(), "HouseAdCanvas", SORTING_ORDER, gameObject());
    GameObject* root = canvas_->gameObject();
    // The banner and the medium rectangle first: a full-screen ad covers them. They sit above the
    // phone's gesture bar, as the SDK places its views.
    BuildViews(AdsUi::Clear(root, "HouseAd.Views", false));
    BuildFullScreen(root);
}

void HouseAdView::BuildViews(GameObject* root) {
    // The medium rectangle, above the banner.
    const Vec2 mrecSize{300 * DP, 250 * DP};
    // Positions name the centre of a node, hence the half height: 150 for the banner, a gap of 24
    // and half of 750 give 549, which puts the lower edge at 174.
    mrec_ = AdsUi::Node(root, MREC, AdsUi::BOTTOM, mrecSize, {0, BANNER_HEIGHT + 24 + mrecSize.y * 0.5f});
    // The panel picture takes touches, which makes the whole rectangle pressable; the water laid
    // over it is created without touches.
    AdsUi::Picture(mrec_, UiArt::Mesh("panelDark", mrecSize), true);
    mrec_->AddComponent<ui::Button>()->AddListener([] {
        if (HouseAdPlayer* p = Player()) p->ClickView(AdFormat::MRec);
    });
    // Taking 40 off each dimension leaves a 20-unit rim of the dark panel visible on every side.
    GameObject* mrecWater = AdsUi::Node(mrec_, "HouseAd.MRec.water", AdsUi::CENTER, mrecSize - Vec2{40, 40});
    Water(mrecWater, 0, true, mrecSize - Vec2{40, 40}, false);
    AdsUi::Label(mrec_, "HouseAd.MRec.title", "REEFBITE", 100, {700, 120}, {0, 245});
    HuntScene(mrec_, "HouseAd.MRec.hunt", {640, 330}, {0, 30});
    AdsUi::Label(mrec_, "HouseAd.MRec.text", "Eat. Grow. Rule the reef.", 48, {780, 64}, {0, -175});
    AdsUi::Art(mrec_, "HouseAd.MRec.play", "buttonGreen", {460, 120}, {0, -280});
    AdsUi::Label(mrec_, "HouseAd.MRec.playText", "Play now", 60, {380, 80}, {0, -274});
    AdsUi::AdTag(mrec_, "HouseAd.MRec.ad", 48, {64, -46}, AdsUi::TOP_LEFT);

    // The banner at the bottom centre.
    const Vec2 bannerSize{320 * DP, BANNER_HEIGHT};
    banner_ = AdsUi::Node(root, BANNER, AdsUi::BOTTOM, bannerSize, {0, bannerSize.y * 0.5f});
    AdsUi::Picture(banner_, UiArt::Mesh("panelDark", bannerSize), true);
    banner_->AddComponent<ui::Button>()->AddListener([] {
        if (HouseAdPlayer* p = Player()) p->ClickView(AdFormat::Banner);
    });
    AdsUi::Fish(banner_, "HouseAd.Banner.fish", HERO_FISH, "2", {150, 100}, {-340, -6}, false, "idle");
    AdsUi::Label(banner_, "HouseAd.Banner.title", "Reefbite", 54, {420, 62}, {-40, 24}, Color::White(), true,
                 AdsUi::CENTER, engine::HAlign::Left);
    AdsUi::Label(banner_, "HouseAd.Banner.text", "Eat, grow, rule the reef!", 34, {420, 46}, {-40, -30}, PALE,
                 false, AdsUi::CENTER, engine::HAlign::Left);
    AdsUi::Art(banner_, "HouseAd.Banner.play", "buttonGreen", {200, 96}, {350, 0});
    AdsUi::Label(banner_, "HouseAd.Banner.playText", "PLAY", 44, {160, 60}, {350, 4});
    AdsUi::AdTag(banner_, "HouseAd.Banner.ad", 34, {40, -26}, AdsUi::TOP_LEFT);
}

void HouseAdView::BuildFullScreen(GameObject* root) {
    // It takes every touch that is not on one of its own buttons.
    fullScreen_ = AdsUi::Fill(root, "HouseAd.FullScreen");
    // Needs canvas_ to be set already, since the backdrop is sized to the canvas's reference
    // resolution.
    Water(fullScreen_, 1, false, canvas_->referenceResolution, true);
    AdsUi::AdTag(fullScreen_, "HouseAd.AdTag", 64, {100, -96}, AdsUi::TOP_LEFT);
    ui::Button* close = AdsUi::Button(fullScreen_, CLOSE_BUTTON, "buttonGray", {124, 124}, {-96, -96},
                                      AdsUi::TOP_RIGHT, "", "X", 72);
    close->AddListener([] {
        if (HouseAdPlayer* p = Player()) p->PressClose();
    });

    // The headline and the countdown share one place at the top. Sync gives the headline text only
    // for the app-open format, and the countdown appears only when the ad has reward seconds.
    headline_ = AdsUi::Label(fullScreen_, "HouseAd.Headline", "", 64, {640, 100}, {0, -96}, Color::White(),
                             true, AdsUi::TOP);
    countdown_ = AdsUi::Node(fullScreen_, "HouseAd.Countdown", AdsUi::TOP, {560, 112}, {0, -96});
    AdsUi::Picture(countdown_, UiArt::Mesh("panelDark", {560, 112}));
    // Both icons lie on the same spot; UpdateCountdown shows the video icon until the reward is
    // earned and the check mark afterwards.
    videoIcon_ = AdsUi::Art(countdown_, "HouseAd.Countdown.video", "iconVideo", {76, 76}, {-206, 0});
    doneIcon_ = AdsUi::Art(countdown_, "HouseAd.Countdown.done", "iconCheck", {76, 76}, {-206, 0});
    countdownText_ = AdsUi::Label(countdown_, "HouseAd.Countdown.text", "", 52, {380, 80}, {40, 0});
    GameObject* bar = AdsUi::Art(countdown_, "HouseAd.Countdown.bar", "barBack", {520, 36}, {0, -94});
    GameObject* fill = AdsUi::Art(bar, "HouseAd.Countdown.fill", "barFill", {520, 36});
    countdownFill_ = fill->GetComponent<ui::Image>();
    countdownFill_->fillMethod = ui::FillMethod::Horizontal;
    hint_ = AdsUi::Label(fullScreen_, "HouseAd.Hint", "", 40, {900, 60}, {0, -250}, PALE, true, AdsUi::TOP);
    BuildCard(fullScreen_);
    AdsUi::Label(fullScreen_, "HouseAd.Footer", "Free to play  |  54 levels  |  survival mode", 40, {980, 60},
                 {0, 110}, PALE, true, AdsUi::BOTTOM);
    // The water fills the screen; everything on it keeps clear of the notch and the gesture bar.
    GameObject* safe = AdsUi::Clear(fullScreen_, "HouseAd.FullScreen.safe", false);
    // The children are collected before any is moved, because changing a parent alters the child
    // list being walked. The bubbles stay behind with the water, and the safe area must not become
    // its own child.
    std::vector<GameObject*> onWater;
    for (int i = 0; i < fullScreen_->childCount(); ++i)
        if (GameObject* c = fullScreen_->GetChild(i); c != safe && c->name != fullScreen_->name + ".bubbles")
            onWater.push_back(c);
    // Moving them in their original order preserves which one is drawn over which.
    for (GameObject* c : onWater) c->SetParent(safe, false);
}

void HouseAdView::BuildCard(GameObject* parent) {
    // The pitch: title, the hunt, the tagline, a rating and the call to action.
    const Vec2 cardSize{940, 1180};
    GameObject* card = AdsUi::Art(parent, "HouseAd.Card", "panel", cardSize, {0, -30});
    GameObject* window = AdsUi::Node(card, "HouseAd.Window", AdsUi::CENTER, {820, 520}, {0, 230});
    AdsUi::Picture(window, UiArt::Mesh("panelDark", {820, 520}));
    GameObject* water = AdsUi::Node(window, "HouseAd.Window.water", AdsUi::CENTER, {780, 480});
    Water(water, 2, true, {780, 480}, false);
    HuntScene(window, "HouseAd.Hunt", {760, 460}, {0, -10});
    GameObject* ribbon = AdsUi::Art(card, "HouseAd.Ribbon", "ribbon", {1020, 200}, {0, cardSize.y * 0.5f});
    AdsUi::Label(ribbon, "HouseAd.Title", "REEFBITE", 116, {760, 130}, {0, 18});
    AdsUi::Label(card, "HouseAd.Tagline", "Eat smaller fish, dodge the big ones\nand grow to rule the reef!",
                 46, {800, 140}, {0, -125}, CREAM_TEXT, false)
        ->style.wrap = false;
    GameObject* stars = AdsUi::Node(card, "HouseAd.Stars", AdsUi::CENTER, {560, 80}, {0, -250});
    // The centres run from -200 to 120 in steps of 80, so stars 72 wide stand 8 apart and leave
    // the right side free for the rating at 250.
    for (int i = 0; i < 5; ++i)
        AdsUi::Art(stars, "HouseAd.Star" + std::to_string(i), "iconStar", {72, 72}, {-200.0f + i * 80.0f, 0});
    AdsUi::Label(stars, "HouseAd.Rating", "4.8", 52, {120, 70}, {250, 0}, CREAM_TEXT, false);
    ui::Button* play = AdsUi::Button(card, CALL_TO_ACTION, "buttonGreen", {660, 176}, {0, -420},
                                     AdsUi::CENTER, "iconPlay", "Play now", 72);
    play->AddListener([] {
        if (HouseAdPlayer* p = Player()) p->PressCallToAction();
    });
    GameObject* playObject = play->gameObject();
    // These lookups depend on the button naming its parts after itself with ".icon" and
    // ".caption"; a change of those suffixes must be made here too.
    playIcon_ = playObject->Find(std::string(CALL_TO_ACTION) + ".icon");
    callToAction_ = playObject->Find(std::string(CALL_TO_ACTION) + ".caption")->GetComponent<ui::Text>();
    // Placed exactly where the play icon is, as Sync shows one or the other depending on the
    // format.
    nextIcon_ = AdsUi::Art(playObject, std::string(CALL_TO_ACTION) + ".next", "iconNext", {98, 98},
                           playIcon_->GetComponent<ui::RectTransform>()->anchoredPosition());
}

// A missing player counts as nothing to show, so all three ad areas are hidden.
void HouseAdView::Sync() {
    HouseAdPlayer* p = Player();
    const bool full = p && p->showingFullScreen();
    fullScreen_->SetActive(full);
    banner_->SetActive(p && p->bannerVisible());
    mrec_->SetActive(p && p->mrecVisible());
    // Comes after the banner is switched, whose active state it reads, and before the early
    // return, because a banner can be up without a full-screen ad.
    CoverBottom();
    if (!full) return;
    const AdFormat format = p->fullScreenFormat();
    const bool appOpen = format == AdFormat::AppOpen;
    headline_->text = appOpen ? "Welcome back!" : "";
    callToAction_->text = appOpen ? "Continue" : "Play now";
    playIcon_->SetActive(!appOpen);
    nextIcon_->SetActive(appOpen);
    UpdateCountdown();
}

void HouseAdView::UpdateCountdown() {
    HouseAdPlayer* p = Player();
    // Requiring more than zero reward seconds also protects the division below.
    const bool rewarded = p && p->showingFullScreen() && p->rewardSeconds() > 0;
    countdown_->SetActive(rewarded);
    hint_->gameObject()->SetActive(rewarded);
    if (!rewarded) return;
    const bool earned = p->rewardEarned();
    videoIcon_->SetActive(!earned);
    doneIcon_->SetActive(earned);
    countdownText_->text = countdownText();
    // With 5 reward seconds and 2 left the bar stands at 1 - 2/5 = 0.6. Once the reward is earned
    // it is full, whatever the countdown still says.
    countdownFill_->fillAmount =
        earned ? 1.0f : static_cast<float>(1.0 - p->countdownLeft() / p->rewardSeconds());
    const bool bonus = p->fullScreenFormat() == AdFormat::RewardedInterstitial;
    hint_->text = earned  ? "Reward earned: close the ad to collect it"
                  : bonus ? "Bonus ad: stay to the end for your reward"
                          : "Watch to the end for your reward";
}

std::string HouseAdView::countdownText() const {
    HouseAdPlayer* p = Player();
    if (!p || !p->showingFullScreen() || p->rewardSeconds() <= 0) return "";
    if (p->rewardEarned()) return "Reward earned!";
    // Rounds up, so 4.2 seconds left read as 5 and the text does not reach 0 while time remains.
    // The tiny subtraction absorbs floating-point residue: 3.0000000001 shows 3, not 4.
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(p->countdownLeft() - 1e-9)));
}

void HouseAdView::Update() {
    Listen();
    UpdateCountdown();
    CoverBottom();
}

// Runs every frame as well as on each sync, so the inset follows a change of screen size. A hidden
// banner yields 0; a visible one yields its 150 canvas units times the canvas scale, for example
// 75 at a scale of 0.5.
void HouseAdView::CoverBottom() {
    // The screens keep their controls above the banner while it shows.
    float covered = 0;
    if (banner_->activeSelf()) {
        const Vec2 screen{static_cast<float>(engine::Screen::Current().width),
                          static_cast<float>(engine::Screen::Current().height)};
        covered = BANNER_HEIGHT * ui::Canvas::ScaleFactorFor(canvas_->referenceResolution, screen,
                                                             canvas_->matchWidthOrHeight);
    }
    engine::Screen::Current().overlayInsets.bottom = covered;
}

}  // namespace reefbite
