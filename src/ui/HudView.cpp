#include "ui/HudView.h"

#include <cmath>
#include <iterator>

#include "audio/PlaySoundOnClick.h"
#include "data/Choices.h"
#include "data/DataGame.h"
#include "engine/art/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Haptics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/items/PoolingPearls.h"
#include "services/CanvasScalerUI.h"
#include "services/ads/AdsUi.h"
#include "ui/FishMaskCover.h"
#include "ui/HudArt.h"
#include "ui/RemoteDebugPanel.h"
#include "ui/SaveNotice.h"
#include "ui/SettingChoices.h"
#include "ui/SettingManager.h"
#include "ui/SettingOptions.h"

namespace reefbite {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Vec2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1}, CENTER{0.5f, 0.5f}, BOTTOM{0.5f, 0};
constexpr Color CREAM_TEXT = Color::Hex(0x5a3d2b);

class Builder {
public:
    explicit Builder(HudView& v) : v_(v) {}

    GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos = {},
                     Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* g = parent->scene()->CreateObject(name, parent);
        g->AddComponent<ui::RectTransform>()->SetFixed(anchor, size, pos, pivot);
        v_.objects[name] = g;
        return g;
    }
    GameObject* Full(GameObject* parent, const std::string& name) {
        GameObject* g = parent->scene()->CreateObject(name, parent);
        g->AddComponent<ui::RectTransform>()->Stretch();
        v_.objects[name] = g;
        return g;
    }
    /// The part of `parent` that the notch, the gesture bar and the banner leave free: controls go
    /// under it, backdrops beside it.
    GameObject* Clear(GameObject* parent, const std::string& name) {
        GameObject* g = Full(parent, name);
        g->GetComponent<ui::RectTransform>()->safeArea = ui::SafeArea::Clear;
        return g;
    }
    static ui::Image* Img(GameObject* g, engine::Mesh mesh, bool raycast = false,
                          Color color = Color::White()) {
        auto* img = g->AddComponent<ui::Image>();
        if (!mesh.empty()) img->SetMesh(std::move(mesh));
        img->raycastTarget = raycast;
        img->color = color;
        return img;
    }
    /// A picture as its own child (so the owner can carry a text or a button too).
    GameObject* Picture(GameObject* parent, const std::string& name, engine::Mesh mesh, Vec2 size,
                        Vec2 pos = {}, Vec2 anchor = CENTER) {
        GameObject* g = Node(parent, name, anchor, size, pos);
        Img(g, std::move(mesh));
        return g;
    }
    ui::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                    Vec2 box, Vec2 pos = {}, Color color = Color::White(), bool outline = true,
                    engine::HAlign align = engine::HAlign::Center) {
        // The same label look as the ads' screens: bold, shrinking to fit, outlined in ink.
        ui::Text* t = AdsUi::Label(parent, name, text, size, box, pos, color, outline, CENTER, align);
        v_.objects[name] = t->gameObject();
        v_.texts[name] = t;
        return t;
    }
    /// A candy button with an icon and/or a caption.
    ui::Button* Btn(GameObject* parent, const std::string& name, HudTone tone, Vec2 size, Vec2 pos,
                    Vec2 anchor, const std::string& icon, const std::string& caption = "",
                    float captionSize = 54) {
        GameObject* g = Node(parent, name, anchor, size, pos);
        Img(g, HudArt::Button(tone, size), true);
        auto* b = g->AddComponent<ui::Button>();
        g->AddComponent<PlaySoundOnClick>();
        const float lift = size.y * 0.05f;  // the face sits above the base
        if (!icon.empty()) {
            const float s = std::min(size.y * 0.6f, 120.0f);
            const float x = caption.empty() ? 0 : -size.x * 0.5f + s * 0.5f + size.y * 0.22f;
            Picture(g, name + ".icon", HudArt::Icon(icon, s), {s, s}, {x, lift});
        }
        if (!caption.empty()) {
            const float iconW = icon.empty() ? 0 : std::min(size.y * 0.6f, 120.0f) + size.y * 0.1f;
            Label(g, name + ".caption", caption, captionSize, {size.x - iconW - 50, size.y * 0.7f},
                  {iconW * 0.5f, lift});
        }
        v_.buttons[name] = b;
        return b;
    }
    /// A full-screen dialog: a dim backdrop that takes every touch, and a panel with a ribbon title.
    GameObject* Dialog(GameObject* root, const std::string& name, Vec2 panelSize, const std::string& title,
                       HudTone tone) {
        GameObject* d = Full(root, name);
        Img(d, {}, true, Color(0.02f, 0.05f, 0.12f, 0.62f));
        // The panel and its ribbon stay whole inside the free part of the screen.
        GameObject* free = Clear(d, name + ".safe");
        GameObject* panel = Node(free, name + ".panel", CENTER, panelSize, {0, 40});
        panel->GetComponent<ui::RectTransform>()->fitInParent = {panelSize.x + 80, panelSize.y + 340};
        Img(panel, HudArt::Panel(panelSize), true);
        GameObject* ribbon =
            Node(panel, name + ".ribbon", CENTER, {panelSize.x + 60, 170}, {0, panelSize.y * 0.5f});
        Img(ribbon, HudArt::Ribbon({panelSize.x + 60, 170}, HudArt::ToneColor(tone)));
        Label(ribbon, name + ".title", title, 76, {panelSize.x - 120, 110}, {0, 20});
        d->SetActive(false);
        return panel;
    }

    void BuildHud(GameObject* root);
    /// The steering row of the settings at height `y`: Tap or Drag.
    void SteeringChoice(GameObject* settings, float y);
    void BuildBanners(GameObject* root);
    void BuildWin(GameObject* root);
    void BuildLose(GameObject* root);
    void BuildDialogs(GameObject* root);
    void BuildWorld(GameObject& owner);

private:
    HudView& v_;
};

void Builder::BuildHud(GameObject* root) {
    // The survival stick lies under everything else of the HUD: a ring where the finger goes down
    // and a knob that follows it.
    GameObject* stickArea = Full(root, "joystick");
    v_.joystick = stickArea->AddComponent<ui::FloatingJoystick>();
    const float ring = v_.joystick->radius * 2 + 60;
    GameObject* stickRing = Node(stickArea, "joystick.ring", CENTER, {ring, ring});
    Img(stickRing, HudArt::Disc(ring, Color(1, 1, 1, 0.16f), Color(1, 1, 1, 0.55f)));
    GameObject* stickKnob = Node(stickRing, "joystick.knob", CENTER, {150, 150});
    Img(stickKnob, HudArt::RoundButton(HudTone::Blue, 150));
    stickRing->SetActive(false);
    v_.joystick->ring = stickRing;
    v_.joystick->knob = stickKnob;
    v_.joystick->SetEnabled(false);

    // Everything else of the HUD keeps clear of the notch, the gesture bar and the banner.
    GameObject* safe = Clear(root, "hudSafe");

    // The in-play buttons: home and settings at the top left, replay and skip at the top right.
    GameObject* group = Full(safe, "groupButtons");
    const Vec2 bs{124, 128};
    Btn(group, "btnHome", HudTone::Blue, bs, {92, -104}, TOP_LEFT, "home");
    Btn(group, "btnSetting", HudTone::Blue, bs, {232, -104}, TOP_LEFT, "settings");
    Btn(group, "btnReplay", HudTone::Orange, bs, {-232, -104}, TOP_RIGHT, "replay");
    ui::Button* skip = Btn(group, "btnSkip", HudTone::Green, bs, {-92, -104}, TOP_RIGHT, "skip");
    // The skip costs a video: a small badge says so.
    GameObject* badge = Node(skip->gameObject(), "btnSkip.badge", CENTER, {58, 58}, {40, -44});
    Img(badge, HudArt::Icon("video", 58));

    // Level label in the middle of the top edge; the custom banner grows out of it.
    GameObject* levelLabel = Node(safe, "levelLabel", TOP, {330, 92}, {0, -104});
    Img(levelLabel, HudArt::Pill({330, 92}, 0.55f));
    Label(levelLabel, "txtLevel", "Level 1", 50, {300, 80});
    v_.levelLabel = levelLabel;

    // Goal counters, one of which a level opens, just under the label.
    GameObject* stats = Node(safe, "levelStats", TOP, {560, 80}, {0, -200});
    auto counter = [&](const std::string& group, const std::string& text, const std::string& icon) {
        GameObject* g = Node(stats, group, CENTER, {330, 72});
        Img(g, HudArt::Pill({330, 72}, 0.45f));
        if (!icon.empty()) Picture(g, group + ".icon", HudArt::Icon(icon, 58), {58, 58}, {-120, 0});
        ui::Text* t =
            Label(g, text, "", 42, {icon.empty() ? 300.0f : 220.0f, 64}, {icon.empty() ? 0.0f : 28.0f, 0});
        // The counter's "<sprite=0>" is its goal's own icon: a fish for the fish eaten.
        if (icon == "fish") t->style.iconSheet = HudArt::FISH_SHEET;
        g->SetActive(false);
    };
    counter("dialogLevelFish", "textCurrentEnemies", "fish");
    counter("dialogLevelPoint", "textCurrentPoint", "");
    counter("dialogLevelPearl", "textCurrentPearl", "pearl");

    // Hunger bar under the counters: a thin bar with a hungry fish at its left end.
    GameObject* hunger = Node(safe, "hungerBar", TOP, {560, 64}, {10, -276});
    v_.hungerBar = hunger->AddComponent<ui::Slider>();
    Picture(hunger, "hungerBar.back", HudArt::BarBack({480, 40}), {480, 40}, {30, 0});
    GameObject* hungerFill = Node(hunger, "hungerBar.fill", CENTER, {468, 28}, {30, 0});
    v_.hungerFill = Img(hungerFill, HudArt::Bar({468, 28}, Color::Hex(0xff8a3d)));
    v_.hungerFill->fillMethod = ui::FillMethod::Horizontal;
    Picture(hunger, "hungerBar.icon", HudArt::Icon("hunger", 70), {70, 70}, {-240, 0});
    hunger->SetActive(false);

    // Progress to the next size step along the bottom edge.
    GameObject* levelBar = Node(safe, "levelBar", BOTTOM, {820, 70}, {0, 64});
    v_.levelBar = levelBar->AddComponent<ui::Slider>();
    Picture(levelBar, "levelBar.back", HudArt::BarBack({600, 44}), {600, 44}, {100, 0});
    GameObject* levelFill = Node(levelBar, "levelBar.fill", CENTER, {588, 32}, {100, 0});
    v_.levelFill = Img(levelFill, HudArt::Bar({588, 32}, Color::Hex(0x5ad65a)));
    v_.levelFill->fillMethod = ui::FillMethod::Horizontal;
    Label(levelBar, "levelSkinProgress", "0%", 34, {200, 44}, {100, 0});
    Label(levelBar, "curLevelSkin", "Level 1", 40, {200, 60}, {-310, 0});
    levelBar->SetActive(false);

    // Pearl balance, shown while pearls are counted (and in the shop), under the right buttons.
    GameObject* pearl = Node(safe, "pearl", HudView::PEARL_CORNER, {260, 84}, HudView::PEARL_POS);
    Img(pearl, HudArt::Pill({260, 84}, 0.6f));
    GameObject* target = Node(pearl, "targetPearl", CENTER, {74, 74}, {-88, 0});
    Img(target, HudArt::Icon("pearl", 74));
    v_.targetPearl = target;
    Label(pearl, "textPearl", "0", 48, {160, 70}, {36, 0});
    pearl->SetActive(false);

    // The boss marker: an arrow with the boss's crown, kept on the screen's edge.
    GameObject* marker = Node(root, "bossMarker", {0, 0}, {120, 120}, {}, {0.5f, 0.5f});
    Picture(marker, "bossMarker.arrow", HudArt::Icon("arrow", 120), {120, 120});
    Picture(marker, "bossMarker.crown", HudArt::Icon("boss", 64), {64, 64}, {-6, 0});
    marker->SetActive(false);
    v_.bossMarker = marker;
}

void Builder::BuildBanners(GameObject* root) {
    auto banner = [&](const std::string& name, const std::string& text, Color color, Vec2 pos) {
        GameObject* g = Node(root, name, CENTER, {940, 170}, pos);
        Img(g, HudArt::Ribbon({940, 170}, color));
        Label(g, name + ".text", text, 72, {760, 110}, {0, 16});
        g->SetActive(false);
        return g->AddComponent<ui::UIAnimation>();
    };
    v_.warningAnim = banner("warningAnim", "BOSS ALERT!", Color::Hex(0xf2514b), {0, 430});
    v_.killBossAnim = banner("killBossAnim", "EAT THE BOSS NOW!", Color::Hex(0x4cd04a), {0, 430});
    v_.hungryAnim = banner("hungryAnim", "HUNGRY! KEEP EATING", Color::Hex(0xff9b2e), {0, 250});

    // The custom text banner rests under the counters.
    GameObject* custom = Node(v_.Find("hudSafe"), "dialogCustomLevel", TOP, {900, 150}, {0, -380});
    Img(custom, HudArt::Ribbon({900, 150}, Color::Hex(0x39a8f2)));
    Label(custom, "textCustomLevel", "", 52, {720, 96}, {0, 14});
    custom->SetActive(false);
    v_.dialogCustomLevel = custom;

    // Free-move hint: a hand that shows the drag, low in the middle.
    GameObject* hint = Node(root, "tutorFreeMoveAnim", CENTER, {560, 260}, {0, -420});
    Picture(hint, "tutorFreeMoveAnim.hand", HudArt::Icon("hand", 150), {150, 150}, {0, 40});
    Label(hint, "tutorFreeMoveAnim.text", "", 48, {640, 70}, {0, -80});
    hint->SetActive(false);
    v_.tutorFreeMoveAnim = hint->AddComponent<ui::UIAnimation>();

    // Tap notice: a bubble whose bottom sits on the barrier the player must clear first.
    GameObject* notice = Node(root, "dialogNoticeTapFish", {0.5f, 0}, {700, 96}, {0, 600}, {0.5f, 0});
    v_.noticeImage = Img(notice, HudArt::Pill({700, 96}, 0.7f));
    Label(notice, "dialogNoticeTapFish.text", "Eat the fish of this layer first!", 42, {660, 80});
    notice->AddComponent<ui::CanvasGroup>();
    notice->SetActive(false);
    v_.dialogNoticeTapFish = notice->GetComponent<ui::RectTransform>();

    // Red flash at the screen's edges (low hunger, poison).
    GameObject* flash = Full(root, "flashScreen");
    Img(flash, HudArt::Vignette({1080, 1920}, Color::Hex(0xff1e1e, 0.9f)));
    flash->SetActive(false);
    v_.flashScrenAnim = flash->AddComponent<ui::UIAnimation>();
}

void Builder::BuildWin(GameObject* root) {
    GameObject* panel = Dialog(root, "dialogWin", {900, 1040}, "LEVEL COMPLETE!", HudTone::Yellow);
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * 170;
        const float s = i == 1 ? 170.0f : 136.0f;
        Picture(panel, "dialogWin.star" + std::to_string(i), HudArt::Icon("star", s), {s, s},
                {x, i == 1 ? 360.0f : 330.0f});
    }
    Label(panel, "dialogWin.rewardCaption", "REWARD", 44, {500, 60}, {0, 215}, CREAM_TEXT, false);
    Label(panel, "txtAddPearl", "", 76, {640, 100}, {0, 145});

    // The bonus bar: five segments under a sliding marker.
    GameObject* range = Node(panel, "bonusRange", CENTER, {HudView::BONUS_RANGE_WIDTH, 96}, {0, -20});
    v_.bonusRange = range->GetComponent<ui::RectTransform>();
    GameObject* bar = Node(range, "bonusBar", CENTER, {HudView::BONUS_RANGE_WIDTH + 24, 110});
    v_.bonusBar = Img(bar, HudArt::BarBack({HudView::BONUS_RANGE_WIDTH + 24, 110}), false, Color::White());
    const int multipliers[5] = {2, 3, 5, 3, 2};
    const HudTone tones[5] = {HudTone::Red, HudTone::Orange, HudTone::Green, HudTone::Orange, HudTone::Red};
    const float seg = HudView::BONUS_RANGE_WIDTH / 5;
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2) * seg;
        GameObject* cell = Node(bar, "bonusSegment" + std::to_string(i), CENTER, {seg - 8, 84}, {x, 0});
        Img(cell, HudArt::Bar({seg - 8, 84}, HudArt::ToneColor(tones[i])));
        GameObject* glow = Node(bar, "bonusPoint" + std::to_string(i), CENTER, {seg + 6, 102}, {x, 0});
        Img(glow, HudArt::Frame({seg + 6, 102}, Color::Hex(0xfff36b), 10));
        glow->SetActive(false);
        v_.bonusPoints.push_back(glow);
        Label(bar, "bonusLabel" + std::to_string(i), "x" + std::to_string(multipliers[i]), 46, {seg, 70},
              {x, 0});
    }
    GameObject* marker =
        Node(range, "targetBonus", CENTER, {84, 84}, {-HudView::BONUS_RANGE_WIDTH * 0.5f, 86});
    Picture(marker, "targetBonus.arrow",
            [] {
                engine::Mesh m = HudArt::Icon("arrow", 84);
                for (engine::Vertex& vx : m.vertices)
                    vx.pos = {vx.pos.y, -vx.pos.x};  // point down at the bar
                return m;
            }(),
            {84, 84});
    v_.targetBonus = marker;
    GameObject* cover = Node(panel, "hideBanner", CENTER, {HudView::BONUS_RANGE_WIDTH + 80, 220}, {0, 0});
    Img(cover, HudArt::Pill({HudView::BONUS_RANGE_WIDTH + 80, 220}, 0.35f));

    ui::Button* ads = Btn(panel, "btnNextAds", HudTone::Green, {640, 170}, {0, -235}, CENTER, "");
    Picture(ads->gameObject(), "btnNextAds.icon", HudArt::Icon("video", 100), {100, 100}, {-230, 8});
    Label(ads->gameObject(), "txtAdsPearl", "", 64, {420, 90}, {50, 34});
    Label(ads->gameObject(), "btnNextAds.caption", "GET BONUS", 36, {420, 50}, {50, -30});
    Btn(panel, "btnNext", HudTone::Gray, {400, 116}, {0, -420}, CENTER, "", "Continue", 48);

    // Confetti bursts from both lower corners of the panel.
    const Color colors[5] = {Color::Hex(0xff5c8a), Color::Hex(0xffd23f), Color::Hex(0x3bceac),
                             Color::Hex(0x4d9de0), Color::Hex(0xb06cf0)};
    for (int side = 0; side < 2; ++side) {
        const std::string name = side == 0 ? "vfxWinLeft" : "vfxWinRight";
        GameObject* emitter =
            Node(root, name, {side == 0 ? 0.0f : 1.0f, 0.3f}, {10, 10}, {side == 0 ? 40.0f : -40.0f, 0});
        for (int i = 0; i < 24; ++i) {
            GameObject* piece = Node(emitter, "confetti", CENTER, {22, 34});
            Img(piece, {}, false, colors[(i + side) % 5]);
            piece->SetActive(false);
            v_.confetti.push_back(piece);
        }
        emitter->SetActive(false);
    }
    v_.objects.erase("confetti");
}

void Builder::BuildLose(GameObject* root) {
    GameObject* panel = Dialog(root, "dialogLose", {860, 900}, "OH NO!", HudTone::Red);
    Picture(panel, "dialogLose.fish", HudArt::Icon("fish", 200), {200, 200}, {0, 230});
    // Why the run ended, in one line (the lose screen writes it on opening).
    Label(panel, "txtLoseReason", "Your fish didn't make it!", 56, {720, 80}, {0, 90}, CREAM_TEXT, false);
    Btn(panel, "btnRevive", HudTone::Green, {600, 150}, {0, -70}, CENTER, "video", "Revive", 60);
    Btn(panel, "btnSkipLose", HudTone::Orange, {600, 150}, {0, -70}, CENTER, "video", "Skip level", 56);
    Btn(panel, "btnReplayLose", HudTone::Blue, {480, 124}, {0, -250}, CENTER, "replay", "Try again", 50);
}

void Builder::SteeringChoice(GameObject* settings, float y) {
    // Tap (the default) or Drag, each a chosen look and a look that chooses it, in one place.
    struct Choice {
        const char* name;
        const char* caption;
        float x;
    };
    // Side by side where a switch stands.
    static const Choice choices[] = {{"btnSteerTap", "Tap", 247}, {"btnSteerDrag", "Drag", 353}};
    auto* row = v_.Find("dialogSetting")->AddComponent<SettingOptions>();
    for (const Choice& c : choices) {
        const std::string name = c.name;
        SettingOptions::Option option;
        option.chosen =
            Btn(settings, name + ".chosen", HudTone::Green, {103, 100}, {c.x, y}, CENTER, "", c.caption, 40);
        option.choose = Btn(settings, name, HudTone::Gray, {103, 100}, {c.x, y}, CENTER, "", c.caption, 40);
        // One word on one line: it shrinks to fit rather than break.
        for (const std::string& button : {name + ".chosen", name})
            if (ui::Text* caption = v_.texts[button + ".caption"]) caption->style.wrap = false;
        row->options.push_back(option);
    }
    row->read = [] { return static_cast<int>(DataGame::GetSteering()); };
    row->write = [](int index) { DataGame::SetSteering(static_cast<Steering>(index)); };
}

void Builder::BuildDialogs(GameObject* root) {
    // Rows from music to the text size and the steering, the resume button under them. Captions
    // keep to the space between the row's icon and its switch at every text size.
    const Vec2 panelSize{900, 1360};
    GameObject* settings = Dialog(root, "dialogSetting", panelSize, "SETTINGS", HudTone::Purple);
    constexpr float ROW_TOP = 500, ROW_STEP = 120;
    auto rowY = [](int i) { return ROW_TOP - ROW_STEP * static_cast<float>(i); };
    auto caption = [&](const std::string& what, const std::string& text, float y) {
        Picture(settings, "dialogSetting." + what + "Icon",
                [&] {
                    engine::Mesh m = HudArt::RoundButton(HudTone::Blue, 100);
                    engine::Mesh icon = HudArt::Icon(what, 62);
                    m.Append(icon, engine::Affine2::TRS({0, 5}, 0, {1, 1}));  // onto the raised face
                    return m;
                }(),
                {100, 106}, {-355, y});
        Label(settings, "dialogSetting." + what + "Caption", text, 48, {440, 90}, {-70, y}, CREAM_TEXT, false,
              engine::HAlign::Left);
    };
    // A switch: "btn<Cap>Off" (shown while on) and "btn<Cap>On" (shown while off).
    auto flag = [&](const std::string& what, const std::string& text, const std::string& cap, float y) {
        caption(what, text, y);
        Btn(settings, "btn" + cap + "Off", HudTone::Green, {210, 100}, {300, y}, CENTER, "", "ON", 48);
        Btn(settings, "btn" + cap + "On", HudTone::Gray, {210, 100}, {300, y}, CENTER, "", "OFF", 48);
    };
    flag("music", "Music", "Music", rowY(0));
    flag("sound", "Sound", "Sound", rowY(1));
    flag("danger", "Danger marks", "Danger", rowY(2));
    flag("gentle", "Gentle mode", "Gentle", rowY(3));
    flag("vibrate", "Vibration", "Vibration", rowY(4));
    flag("calm", "Calm motion", "Calm", rowY(5));
    caption("text", "Text size", rowY(6));
    Btn(settings, "btnTextSize", HudTone::Blue, {210, 100}, {300, rowY(6)}, CENTER, "", "Normal", 44);

    caption("hand", "Steering", rowY(7));
    SteeringChoice(settings, rowY(7));
    auto* switches = v_.Find("dialogSetting")->AddComponent<SettingManager>();
    switches->dialog = v_.Find("dialogSetting");
    switches->btnMusicOn = v_.FindButton("btnMusicOn");
    switches->btnMusicOff = v_.FindButton("btnMusicOff");
    switches->btnSoundOn = v_.FindButton("btnSoundOn");
    switches->btnSoundOff = v_.FindButton("btnSoundOff");
    auto* choices = v_.Find("dialogSetting")->AddComponent<SettingChoices>();
    auto choice = [&](const std::string& cap, bool (*get)(), void (*set)(bool),
                      bool (*available)() = nullptr) {
        choices->switches.push_back(
            {v_.FindButton("btn" + cap + "On"), v_.FindButton("btn" + cap + "Off"), get, set, available});
    };
    choice("Danger", &Choices::GetDangerCue, &Choices::SetDangerCue);
    choice("Gentle", &Choices::GetGentleMode, &Choices::SetGentleMode);
    choice("Vibration", &Choices::GetVibration, &Choices::SetVibration,
           [] { return engine::Haptics::Current().CanVibrate(); });
    choice("Calm", &Choices::GetCalmMotion, &Choices::SetCalmMotion);
    choices->btnTextSize = v_.FindButton("btnTextSize");
    choices->textSizeCaption = v_.FindText("btnTextSize.caption");
    Btn(settings, "btnReturn", HudTone::Green, {460, 130}, {0, -480}, CENTER, "", "Resume", 60);

    GameObject* offline = Dialog(root, "dialogNoInternet", {800, 640}, "NO CONNECTION", HudTone::Blue);
    Picture(offline, "dialogNoInternet.icon", HudArt::Icon("wifi", 180), {180, 180}, {0, 150});
    Label(offline, "dialogNoInternet.text", "Check your internet connection and try again.", 46, {660, 150},
          {0, -20}, CREAM_TEXT, false);
    Btn(offline, "btnCloseNoInternet", HudTone::Green, {360, 126}, {0, -200}, CENTER, "", "OK", 60);

    GameObject* loading = Full(root, "loadingAds");
    Img(loading, {}, true, Color(0.02f, 0.05f, 0.12f, 0.55f));
    GameObject* pill = Node(loading, "loadingAds.pill", CENTER, {520, 120});
    Img(pill, HudArt::Pill({520, 120}, 0.8f));
    Label(pill, "loadingAds.text", "Loading video...", 52, {480, 90});
    loading->SetActive(false);

    // Flying pearls start in the middle of the screen and land on the pearl panel's icon: the scene's
    // pool of them lives here, on the HUD's canvas.
    GameObject* flying = Full(root, "flyingPearls");
    flying->SetActive(false);  // filled when it wakes, after its template and size are set
    auto* pool = flying->AddComponent<PoolingPearls>();
    auto pearl = std::make_shared<engine::Template>("flyingPearl");
    pearl->Add<ui::RectTransform>([](ui::RectTransform& rt) { rt.SetFixed(CENTER, {60, 60}); });
    pearl->Add<ui::Image>([](ui::Image& img) {
        img.SetMesh(HudArt::Icon("pearl", 60));
        img.raycastTarget = false;
    });
    pool->objectToPool = std::move(pearl);
    pool->amountToPool = HudView::PEARL_POOL;
    flying->SetActive(true);

    // The level transition: a sheet with a fish-shaped window that closes and reopens.
    GameObject* masked = Full(root, "fishMasked");
    auto* cover = masked->AddComponent<FishMaskCover>();
    cover->raycastTarget = true;
    GameObject* mask = Node(masked, "fishMask", CENTER, {10, 10});
    cover->mask = mask;
    v_.fishMask = mask;
    masked->SetActive(false);

    // Screens of the main home and the shop are built by their own screens; they share the names.
    for (const char* name : {"mainHome", "dialogShop", "backgroundShop", "tutorial"})
        Full(root, name)->SetActive(false);
}

void Builder::BuildWorld(GameObject& owner) {
    engine::Scene* scene = owner.scene();
    GameObject* indicator = scene->CreateObject("indicator", &owner);
    indicator->SetActive(false);
    v_.indicator = indicator;
    v_.objects["indicator"] = indicator;

    // The night darkness: a dark sheet with a soft round hole, centred on the fish. It is drawn on
    // the player's layer, above every fish, and scaled up by light scrolls.
    GameObject* vision = scene->CreateObject("vision", &owner);
    auto* dark = vision->AddComponent<engine::SpriteRenderer>();
    dark->SetSortingLayer("Player");
    dark->sortingOrder = 500;
    {
        engine::Mesh m;
        const Color night = Color::Hex(0x020814, 0.94f);
        const int n = 64;
        const float r0 = HudView::NIGHT_CLEAR_RADIUS, r1 = HudView::NIGHT_DARK_RADIUS, r2 = 80.0f;
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / n;
            const Vec2 d{std::cos(a), std::sin(a)};
            m.vertices.push_back({d * r0, night.WithAlpha(0), {}});
            m.vertices.push_back({d * r1, night, {}});
            m.vertices.push_back({d * r2, night, {}});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
            const uint32_t j = (i + 1) % static_cast<uint32_t>(n);
            for (uint32_t k = 0; k < 2; ++k)
                m.indices.insert(m.indices.end(), {3 * i + k, 3 * i + k + 1, 3 * j + k + 1, 3 * i + k,
                                                   3 * j + k + 1, 3 * j + k});
        }
        dark->SetMesh(std::move(m));
    }
    GameObject* child = scene->CreateObject("visionChild", vision);
    vision->SetActive(false);
    v_.vision = vision;
    v_.visionChild = child;
    v_.objects["vision"] = vision;
    v_.objects["visionChild"] = child;
}

}  // namespace

HudView HudView::Build(GameObject& owner) {
    HudView v;
    HudArt::RegisterIcons();
    Builder b(v);
    GameObject* root = owner.scene()->CreateObject("Canvas", &owner);
    v.objects["Canvas"] = root;
    root->AddComponent<ui::RectTransform>();
    v.canvas = root->AddComponent<ui::Canvas>();
    v.canvas->sortingOrder = 10;
    v.scaler = root->AddComponent<CanvasScalerUI>();
    v.root = root;
    b.BuildHud(root);
    b.BuildBanners(root);
    b.BuildWin(root);
    b.BuildLose(root);
    b.BuildDialogs(root);
    b.BuildWorld(owner);
    // The settings and the no-connection note open over the home and the shop too.
    for (const char* name : {"dialogSetting", "dialogNoInternet"})
        if (GameObject* g = v.Find(name)) g->SetParent(root, false);
    RemoteDebugPanel::Build(root, v.Find("dialogSetting.panel"), v.scaler);
    // The pearl counter and its flying pearls show over the win screen; the transition covers all.
    GameObject* overSafe = b.Clear(root, "hudSafeOver");
    if (GameObject* g = v.Find("pearl")) g->SetParent(overSafe, false);
    for (const char* name : {"flyingPearls", "loadingAds", "fishMasked"})
        if (GameObject* g = v.Find(name)) g->SetParent(root, false);
    // Over everything, the transition too: the note that progress cannot be saved.
    SaveNotice::Build(root);
    return v;
}

GameObject* HudView::Find(std::string_view name) const {
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : it->second;
}

ui::Button* HudView::FindButton(std::string_view name) const {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : it->second;
}

ui::Text* HudView::FindText(std::string_view name) const {
    auto it = texts.find(name);
    return it == texts.end() ? nullptr : it->second;
}

}  // namespace reefbite
