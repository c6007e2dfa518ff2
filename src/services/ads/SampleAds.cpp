/*
 * Builds the ad test panel and runs its operations. One table, PANEL_BUTTONS, drives everything:
 * Build makes a button for each row, Update colours the ready dots by walking the rows in the same
 * order, and Press finds a row by name and runs its action. The operations go to Ads, to the ad
 * client or to the app-open SDK, and report through SetStatus.
 */
#include "services/ads/SampleAds.h"

#include "art/UiArt.h"
#include "engine/art/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/IAppOpenAdSdk.h"
#include "sdk/Sdks.h"
#include "services/ads/Ads.h"
#include "services/ads/AdsUi.h"
#include "services/ads/IAdsClient.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// The format whose readiness a button's dot shows; None means the button has no dot.
enum class Readiness { None, Rewarded, RewardedInterstitial, Interstitial };

// A row of the panel. The name serves both as the button's object name and as the key that Press
// looks up, and the action is a SampleAds method run on the panel itself.
struct PanelButton {
    const char* name;
    void (SampleAds::*action)();
    const char* caption;
    const char* art;
    const char* icon;
    Readiness readiness;
};
// Row order is the order down the panel. It also ties each dot to its row, as readyDots_ holds one
// entry per row whose readiness is not None.
const PanelButton PANEL_BUTTONS[] = {
    {"SampleAds.VideoReward", &SampleAds::VideoReward, "Video reward", "buttonOrange", "iconVideo",
     Readiness::Rewarded},
    {"SampleAds.INterReward", &SampleAds::INterReward, "Inter reward", "buttonPurple", "iconVideo",
     Readiness::RewardedInterstitial},
    {"SampleAds.Inter", &SampleAds::Inter, "Interstitial", "buttonBlue", "iconPlay", Readiness::Interstitial},
    {"SampleAds.OnBanner", &SampleAds::OnBanner, "Banner on", "buttonGreen", "iconCheck", Readiness::None},
    {"SampleAds.OffBanner", &SampleAds::OffBanner, "Banner off", "buttonRed", "iconClose", Readiness::None},
    {"SampleAds.MRec", &SampleAds::ToggleMRec, "MRec on/off", "buttonGray", "iconStar", Readiness::None},
    {"SampleAds.AppOpen", &SampleAds::BackToApp, "App open", "buttonGray", "iconNext", Readiness::None}};
constexpr int BUTTON_COUNT = sizeof(PANEL_BUTTONS) / sizeof(PANEL_BUTTONS[0]);

constexpr Vec2 BUTTON_SIZE{360, 94};
constexpr float BUTTON_STEP = 106;
// The height follows the table: 140 above, 106 for each button and 100 below, so seven rows give
// 140 + 742 + 100 = 982.
constexpr Vec2 PANEL_SIZE{400, 140 + BUTTON_COUNT* BUTTON_STEP + 100};
constexpr Color READY = Color::Hex(0x4fd63a), NOT_READY = Color::Hex(0x6b7280);

// Asks the client for the format's current state. With no client, or for None, the answer is
// false.
bool IsReady(Readiness r) {
    MaxAdsClient* c = MaxAdsClient::Existing();
    if (!c) return false;
    switch (r) {
        case Readiness::Rewarded:
            return c->IsRewardedVideoReady();
        case Readiness::RewardedInterstitial:
            return c->IsRewardedInterstitialAdUnitId();
        case Readiness::Interstitial:
            return c->IsInterstitialLoaded();
        case Readiness::None:
            break;
    }
    return false;
}

// A round dot with an ink outline; size 30 gives 12 for each ellipse extent and an outline of 3.
// The fill is white because the state colour is set on the Image, so the mesh need not be rebuilt
// when it changes.
engine::Mesh Dot(float size) {
    engine::Mesh mesh;
    engine::art::Canvas c(mesh, 1.0f);
    c.Fill(engine::art::Paths::Ellipse({0, 0}, {size * 0.4f, size * 0.4f}),
           engine::art::Paint::Solid(Color::White()), {AdsUi::INK, size * 0.1f, 1});
    return mesh;
}

}  // namespace

void SampleAds::Awake() {
    instance = this;
    Build();
}

void SampleAds::OnDestroy() {
    // Cleared only if it still points here, so destroying an old panel does not unregister a newer
    // one.
    if (instance == this) instance = nullptr;
}

void SampleAds::Build() {
    canvas_ = AdsUi::Canvas(*gameObject()->scene(), "SampleAdsCanvas", SORTING_ORDER, gameObject());
    GameObject* panel = AdsUi::Node(canvas_->gameObject(), "SampleAds.Panel", AdsUi::LEFT, PANEL_SIZE,
                                    {PANEL_SIZE.x * 0.5f + 16, -60});
    AdsUi::Picture(panel, UiArt::Mesh("panelDark", PANEL_SIZE), true, Color::White().WithAlpha(0.92f));
    // Offsets run from +top down to -top: for a height of 982, top is 491, the title sits at 429,
    // the first button at 334, the seventh at -302 and the status line at -435.
    const float top = PANEL_SIZE.y * 0.5f;
    AdsUi::Label(panel, "SampleAds.Title", "Ad tests", 52, {PANEL_SIZE.x - 60, 70}, {0, top - 62});
    // One UI button per operation, named so that scripts press them by name.
    float y = top - 130 - BUTTON_SIZE.y * 0.5f + 20;
    for (const PanelButton& b : PANEL_BUTTONS) {
        ui::Button* button =
            AdsUi::Button(panel, b.name, b.art, BUTTON_SIZE, {0, y}, AdsUi::CENTER, b.icon, b.caption, 40);
        // The action is copied into the listener, which then does not depend on the loop variable.
        button->AddListener([this, action = b.action] { (this->*action)(); });
        if (b.readiness != Readiness::None) {
            GameObject* dot = AdsUi::Node(button->gameObject(), std::string(b.name) + ".ready",
                                          AdsUi::TOP_RIGHT, {30, 30}, {-12, -12});
            readyDots_.push_back(AdsUi::Picture(dot, Dot(30), false, NOT_READY));
        }
        // Steps of 106 with buttons 94 high leave a gap of 12.
        y -= BUTTON_STEP;
    }
    statusText_ = AdsUi::Label(panel, "SampleAds.Status", "", 32, {PANEL_SIZE.x - 40, 76}, {0, -top + 56},
                               Color::Hex(0xd8f3ff), false);
    SetStatus("Tap a button to try an ad");
}

// Refreshes the dots every frame. The index moves on only for rows that have a dot, which keeps it
// in step with Build; the size check covers a panel whose dots are not built yet.
void SampleAds::Update() {
    size_t dot = 0;
    for (const PanelButton& b : PANEL_BUTTONS)
        if (b.readiness != Readiness::None && dot < readyDots_.size())
            readyDots_[dot++]->color = IsReady(b.readiness) ? READY : NOT_READY;
}

// Keeps the text in status_ even when there is no label to show it, so status() works either way.
void SampleAds::SetStatus(const std::string& text) {
    status_ = text;
    if (statusText_) statusText_->text = text;
}

void SampleAds::VideoReward() {
    SetStatus("Video reward: asked");
    // The result can arrive after the panel is destroyed, so the callback holds a reference that
    // it checks instead of a plain this. The "asked" status is set first, so the result overwrites
    // it and not the reverse.
    Ads::ShowRewarded(AdPlacement::Test, [self = ref<SampleAds>()](ShowResult r) {
        engine::Debug::LogError(std::string("REWARDSed") + ShowResultName(r));
        if (SampleAds* s = self.get()) s->SetStatus(std::string("Video reward: ") + ShowResultName(r));
    });
}

void SampleAds::INterReward() {
    SetStatus("Inter reward: asked");
    auto onResult = [self = ref<SampleAds>()](ShowResult r) {
        engine::Debug::LogError(std::string("ShowRewardedInterstitialAd ED") + ShowResultName(r));
        if (SampleAds* s = self.get()) s->SetStatus(std::string("Inter reward: ") + ShowResultName(r));
    };
    // This format is asked of the client directly. With no client the same handler is called at
    // once with Failed, so the status line still gets an answer.
    if (MaxAdsClient* c = MaxAdsClient::Instance())
        c->ShowRewardedInterstitialAd(AdPlacement::Test, onResult);
    else
        onResult(ShowResult::Failed);
}

void SampleAds::Inter() {
    engine::Debug::LogError("INTER");
    SetStatus("Interstitial: asked");
    // No callback is passed, so the status stays at "asked" whether or not an ad appears.
    Ads::ShowInterstitial(AdPlacement::Test);
}

void SampleAds::OnBanner() {
    SetStatus("Banner: on");
    Ads::ToggleBanner(true);
}

void SampleAds::OffBanner() {
    SetStatus("Banner: off");
    Ads::ToggleBanner(false);
}

void SampleAds::ToggleMRec() {
    // The panel's own record of the last request. It flips even when there is no client to pass it
    // to.
    mrecShown_ = !mrecShown_;
    SetStatus(mrecShown_ ? "MRec: on" : "MRec: off");
    if (IAdsClient* c = Ads::Client()) c->ToggleMRec(mrecShown_);
}

void SampleAds::BackToApp() {
    SetStatus("App open: back to the game");
    if (sdk::IAppOpenAdSdk* appOpen = sdk::Sdks::Current().appOpen) {
        // Both notices are needed, in this order: the return to the foreground only counts as
        // coming back after a move to the background.
        appOpen->NotifyAppState(sdk::AppState::Background);
        appOpen->NotifyAppState(sdk::AppState::Foreground);
    }
}

bool SampleAds::Press(const std::string& buttonName) {
    for (const PanelButton& b : PANEL_BUTTONS)
        if (buttonName == b.name) {
            (this->*b.action)();
            return true;
        }
    return false;
}

}  // namespace reefbite
