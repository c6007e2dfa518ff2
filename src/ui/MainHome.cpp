/*
 * Builds the home screen in code and runs it: background, avatar, play and mode buttons, map
 * chooser and the wave that hides the change between home and play. Awake prepares the background
 * meshes and lays out the tree, which needs a CanvasManager to exist by then; Start attaches the
 * listeners and fills in the current state. OpenMainHome runs two coroutines side by side, one for
 * the home or level content and one for the wave, and their waits are matched so that changes fall
 * while the screen is covered. The level, mode and chosen map live in DataGame, so the pictures
 * and buttons are refreshed from there.
 */
#include "ui/MainHome.h"

#include <cmath>
#include <memory>

#include "art/BackgroundArt.h"
#include "art/FishArt.h"
#include "audio/MusicsManager.h"
#include "data/Choices.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
#include "engine/util/TesselUtils.h"
#include "game/play/GameManager.h"
#include "game/player/PlayerController.h"
#include "services/ads/Ads.h"
#include "services/ads/FullScreenAds.h"
#include "ui/BackgroundAnim.h"
#include "ui/CanvasManager.h"
#include "ui/CountDownDaily.h"
#include "ui/FishIcon.h"
#include "ui/HomeUi.h"
#include "ui/HudView.h"
#include "ui/MainHomeNotice.h"
#include "ui/MapItem.h"
#include "ui/MapManager.h"
#include "ui/ShopDoor.h"
#include "ui/TutorMainHome.h"
#include "ui/TutorSurvivalMode.h"

namespace reefbite {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Shared by the avatar's stage, its touch square and the fish icon built in SetAvatar, so that the
// three stay the same size.
constexpr float AVATAR_SIZE = 640;
constexpr int MAP_COUNT = DataGame::MAP_COUNT;
// Indexed by map number, in the same order as the background meshes. Raising MAP_COUNT without
// adding a name still compiles but leaves null entries at the end, and BuildMapDialog passes these
// entries on as label text.
const char* const MAP_NAMES[MAP_COUNT] = {"Sunny Reef", "Deep Blue", "Kelp Forest"};

// May be null, so callers test the result before using it.
CanvasManager* Canvas() {
    return CanvasManager::instance;
}

/// The wave cover: deep water with a foamy wave crest along its top edge.
engine::Mesh WaveMesh(Vec2 size) {
    engine::Mesh m;
    // 48 strips need 49 columns, and a column has three vertices: foam on top, water surface,
    // bottom.
    const int n = 48;
    const Color top = Color::Hex(0x4fc3f7), bottom = Color::Hex(0x0d3b8c), foam = Color::Hex(0xe8f8ff);
    // The crest's middle line lies 90 below the mesh's top edge. For the 2600 high cover y0 is
    // 1210 and y1 is -1300.
    const float half = size.x * 0.5f, y0 = size.y * 0.5f - 90, y1 = -size.y * 0.5f;
    auto crest = [&](float x) {
        // Three full waves across the width plus a shorter ripple of about 203 units (2 pi /
        // 0.031), so the crest does not look regular. Together they swing at most 60 either way:
        // between 1150 and 1270 for a height of 2600.
        return y0 + 40 * std::sin(x / size.x * 6.2831853f * 3) + 20 * std::sin(x * 0.031f);
    };
    for (int i = 0; i <= n; ++i) {
        const float x = -half + size.x * static_cast<float>(i) / n;
        const float c = crest(x);
        m.vertices.push_back({{x, c + 34}, foam, {}});
        m.vertices.push_back({{x, c}, top, {}});
        m.vertices.push_back({{x, y1}, bottom, {}});
    }
    // Column i starts at vertex 3 * i. k = 0 joins foam to surface and k = 1 joins surface to
    // bottom, two triangles a quad; the first quad is 0, 1, 4 and 0, 4, 3.
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i)
        for (uint32_t k = 0; k < 2; ++k)
            m.indices.insert(m.indices.end(), {3 * i + k, 3 * i + k + 1, 3 * (i + 1) + k + 1, 3 * i + k,
                                               3 * (i + 1) + k + 1, 3 * (i + 1) + k});
    // Rising bubbles in the water.
    for (int b = 0; b < 26; ++b) {
        // The fractional parts scatter the bubbles without a random generator, so the picture is
        // the same on each build. Bubble 3 on a 1400x2600 cover gets fractions 0.66 and 0.06,
        // which puts it near (224, -1157) with radius 31.
        const float bx = -half + size.x * std::fmod(0.37f * static_cast<float>(b * b) + 0.11f * b, 1.0f);
        // Centres stay at least 120 below the crest's middle line. With the largest radius, 38, a
        // bubble reaches up to 82 below it, still under the deepest trough at 60.
        const float by = y1 + (y0 - y1 - 120) * std::fmod(0.61f * static_cast<float>(b) + 0.23f, 1.0f);
        const float r = 10 + static_cast<float>(b % 5) * 7;
        // Read before the centre is pushed, so base is the centre's own index and the rim takes
        // base + 1 to base + 16. The modulo below closes the fan by joining the last rim vertex to
        // the first.
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{bx, by}, Color(1, 1, 1, 0.10f), {}});
        for (int k = 0; k < 16; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 16;
            m.vertices.push_back({{bx + r * std::cos(a), by + r * std::sin(a)}, Color(1, 1, 1, 0.45f), {}});
        }
        for (uint32_t k = 0; k < 16; ++k)
            m.indices.insert(m.indices.end(), {base, base + 1 + k, base + 1 + (k + 1) % 16});
    }
    return m;
}

}  // namespace

// Keeps the label short: 999 is written as it is, 1000 and above become "999+".
std::string MainHome::LevelText(int level) {
    return level >= 1000 ? "999+" : std::to_string(level);
}

void MainHome::Awake() {
    instance = this;
    // Building at least MAP_COUNT meshes keeps the later indexing in range: Build takes the first
    // one and BuildMapDialog uses one for each map card. That is why this loop has to run before
    // Build.
    for (int theme = 0; theme < std::max(MAP_COUNT, BackgroundArt::ThemeCount()); ++theme)
        mainhomeMaps.push_back(
            std::make_shared<const engine::Mesh>(BackgroundArt::Build(theme, false, {10, 17.8f})));
    // Every ten levels the home shows the next sea: a background number of 1 keeps the first picture.
    for (int level = 0; level < 60; ++level) levelBackgroundNums.push_back(1 + (level / 10) % MAP_COUNT);
    Build();
    if (CanvasManager* c = Canvas()) {
        engine::Ref<MainHome> self = ref<MainHome>();
        // The opener holds a handle instead of a bare pointer and resolves it when called, so a
        // call that comes after this object is gone does nothing.
        c->SetMainHomeOpener([self](bool isOpen) {
            if (MainHome* h = self.get()) h->OpenMainHome(isOpen);
        });
    }
}

void MainHome::OnDestroy() {
    // Cleared only when it still points here, so that destroying an old home does not wipe out a
    // newer one that has already registered itself.
    if (instance == this) instance = nullptr;
    avatarScale.Kill();
}

// Listeners are added here once; running BindButtons a second time would make a press act twice.
// The lock is built active, so a player who is already at MAP_LEVEL sees it shrink away at
// startup.
void MainHome::Start() {
    BindButtons();
    if (textMainHomeLevel) textMainHomeLevel->SetText(LevelText(DataGame::CURRENT_LEVEL));
    CheckButtonMode();
    SetAvatar();
    SetMainHomeMap();
    if ((mapLock && mapLock->activeSelf()) && DataGame::CURRENT_LEVEL >= MAP_LEVEL) {
        engine::Debug::Log("Unlock");
        UnlockMap();
    }
}

void MainHome::Update() {
    // In the shop the controller's pearl counter shows the balance.
    if (CanvasManager* c = Canvas(); c && textHomePearl)
        ui::SetShown(textHomePearl->gameObject()->parent(), !c->dialogShop());
    // The formatted strings are compared, not the balances, so a change too small to show in the
    // shortened form does not set the text again.
    if (textHomePearl && DataGame::instance) {
        // Written as play and the shop write it ("123.45M").
        const std::string pearls = engine::TesselUtils::FormatCoin(DataGame::instance->GetCurrentPearl());
        if (textHomePearl->text != pearls) textHomePearl->SetText(pearls);
    }
}

// --- building ------------------------------------------------------------------------------------

void MainHome::Build() {
    CanvasManager* c = Canvas();
    mainHome = c ? c->Ui("mainHome") : nullptr;
    GameObject* canvasRoot = c ? c->Ui("Canvas") : nullptr;
    // Without both roots nothing is created and the member pointers stay unset. BindButtons skips
    // buttons that do not exist, and openWaveScreen ends at once without its cover.
    if (!mainHome || !canvasRoot) return;

    GameObject* map = HomeUi::Full(mainHome, "mainhomeMap");
    mainhomeMap = HomeUi::Img(map, {}, true);  // takes every touch the buttons leave
    mainhomeMap->SetMesh(mainhomeMaps.front());
    BuildBackgroundFish(map);
    // The controls keep clear of the notch, the gesture bar and the banner.
    GameObject* safe = HomeUi::Clear(mainHome, "mainHome.safe");

    // Top bar: settings at the left, pearls at the right, the level in the middle.
    btnSettingHome = HomeUi::Btn(safe, "btnSettingHome", HudTone::Blue, {124, 128}, {92, -104},
                                 HomeUi::TOP_LEFT, "settings");
    GameObject* pearl = HomeUi::Node(safe, "homePearl", HomeUi::TOP_RIGHT, {280, 96}, {-170, -104});
    HomeUi::Img(pearl, HudArt::Pill({280, 96}, 0.6f));
    HomeUi::Picture(pearl, "homePearl.icon", HudArt::Icon("pearl", 80), {80, 80}, {-96, 0});
    textHomePearl = HomeUi::Label(pearl, "textHomePearl", "0", 52, {170, 76}, {40, 0});

    // The day and the time left in it, between the settings and the pearls.
    GameObject* day = HomeUi::Node(safe, "dayTimer", HomeUi::TOP, {420, 76}, {0, -104});
    HomeUi::Img(day, HudArt::Pill({420, 76}, 0.45f));
    countDownDaily = day->AddComponent<CountDownDaily>();
    countDownDaily->timerText = HomeUi::Label(day, "timerText", "", 40, {400, 64});
    countDownDaily->ShowTime();

    GameObject* level = HomeUi::Node(safe, "homeLevel", HomeUi::TOP, {420, 230}, {0, -330});
    HomeUi::Img(level, HudArt::Ribbon({420, 150}, HudArt::ToneColor(HudTone::Yellow)));
    HomeUi::Label(level, "homeLevel.caption", "LEVEL", 44, {300, 56}, {0, 36});
    textMainHomeLevel = HomeUi::Label(level, "textMainHomeLevel", "1", 92, {320, 100}, {0, -34});

    // The avatar: a tappable fish in the band between the level ribbon and the mode button, its
    // speech bubble above it; on a short screen the fish gives way.
    GameObject* middle = HomeUi::Band(safe, "avatarBand", 715, 445);
    GameObject* stage = HomeUi::Node(middle, "avatarStage", HomeUi::CENTER, {AVATAR_SIZE, AVATAR_SIZE});
    stage->GetComponent<ui::RectTransform>()->fitInParent = {AVATAR_SIZE, 560};
    HomeUi::Picture(stage, "avatarShadow", HudArt::SoftShadow({460, 80}, 0.45f), {460, 80}, {0, -210});
    avatar = HomeUi::Node(stage, "avatar", HomeUi::CENTER, {AVATAR_SIZE, AVATAR_SIZE});
    // An invisible square that takes the taps. The fish itself is a child that SetAvatar replaces,
    // so the button survives a change of fish.
    HomeUi::Img(avatar, {}, true, Color(1, 1, 1, 0));
    btnAvatar = avatar->AddComponent<ui::Button>();
    // The button must not scale itself on press, because ScaleUpAvatar animates the scale of this
    // same object.
    btnAvatar->pressedScale = 1;

    // The speech bubble floats between the level ribbon and the fish, clear of both.
    GameObject* bubble = HomeUi::Node(middle, "mainHomeNotice", HomeUi::TOP, {640, 150}, {60, -110});
    HomeUi::Img(bubble, HudArt::Panel({640, 150}));
    mainHomeNotice = bubble->AddComponent<MainHomeNotice>();
    mainHomeNotice->canvasGroup = bubble->AddComponent<ui::CanvasGroup>();
    mainHomeNotice->canvasGroup->alpha = 0;
    // The bubble hangs in the avatar's band, so touches have to pass through it to the fish.
    mainHomeNotice->canvasGroup->blocksRaycasts = false;
    mainHomeNotice->noticeText =
        HomeUi::Label(bubble, "noticeText", "", 46, {580, 110}, {}, HomeUi::CREAM_TEXT, false);

    // Mode switch, the big play button, and the shop and map at the bottom.
    btnNormalMode = HomeUi::Btn(safe, "btnNormalMode", HudTone::Blue, {560, 130}, {0, 640}, HomeUi::BOTTOM,
                                "fish", "Normal mode", 50);
    // Same place as btnNormalMode: CheckButtonMode hides one of the two when it shows the other.
    btnSurviveMode = HomeUi::Btn(safe, "btnSurviveMode", HudTone::Purple, {560, 130}, {0, 640},
                                 HomeUi::BOTTOM, "survival", "Survival mode", 50);
    // Gentle play is the normal mode's choice: its switch sits beside that mode's button.
    btnGentleHomeOn = HomeUi::Btn(safe, "btnGentleHomeOn", HudTone::Gray, {200, 120}, {400, 640},
                                  HomeUi::BOTTOM, "", "Gentle", 44);
    // The pair shares one spot as the mode buttons do. The mode button's right edge is at 280 and
    // this one's left edge at 400 - 100 = 300, so a gap of 20 remains.
    btnGentleHomeOff = HomeUi::Btn(safe, "btnGentleHomeOff", HudTone::Green, {200, 120}, {400, 640},
                                   HomeUi::BOTTOM, "", "Gentle", 44);
    HomeUi::Picture(btnGentleHomeOff->gameObject(), "btnGentleHomeOff.tick", HudArt::Icon("check", 60),
                    {60, 60}, {88, 52});
    btnPlay = HomeUi::Btn(safe, "btnPlay", HudTone::Green, {640, 210}, {0, 425}, HomeUi::BOTTOM, "play",
                          "PLAY", 100);
    btnShop =
        HomeUi::Btn(safe, "btnShop", HudTone::Orange, {250, 230}, {-300, 170}, HomeUi::BOTTOM, "shop", "");
    HomeUi::Label(btnShop->gameObject(), "btnShop.caption", "SHOP", 44, {220, 56}, {0, -122});
    btnMap = HomeUi::Btn(safe, "btnMap", HudTone::Blue, {250, 230}, {300, 170}, HomeUi::BOTTOM, "map", "");
    HomeUi::Label(btnMap->gameObject(), "btnMap.caption", "MAPS", 44, {220, 56}, {0, -122});
    // Its active state doubles as the locked flag: the map button's listener, Start and
    // openWaveScreen read it to tell whether the maps are still closed.
    mapLock = HomeUi::Node(btnMap->gameObject(), "mapLock", HomeUi::CENTER, {250, 230});
    HomeUi::Img(mapLock, HudArt::Pill({230, 210}, 0.55f));
    HomeUi::Picture(mapLock, "mapLock.icon", HudArt::Icon("lock", 110), {110, 110}, {0, 10});
    // Plain text that is not derived from MAP_LEVEL, the constant the unlocking checks use; change
    // the two together.
    HomeUi::Label(mapLock, "mapLock.text", "Lv 50", 38, {200, 46}, {0, -52});

    // The one-time guide after the first fish bought spotlights the play button.
    TutorMainHome::Build(gameObject(), mainHome, btnPlay);
    // The survival guide leads through the mode button, then play.
    tutorSurvivalMode = TutorSurvivalMode::Build(gameObject(), mainHome, btnNormalMode, btnPlay);

    // The chooser is a dialog of its own over the home (its controller starts with the scene).
    BuildMapDialog(canvasRoot);

    // The wave cover sits above every screen, the level transition included.
    waveScreen = HomeUi::Node(canvasRoot, "waveScreen", HomeUi::CENTER, {1400, 2600});
    // The cover takes touches, so the buttons under it cannot be pressed while it hides the
    // screen.
    HomeUi::Img(waveScreen, WaveMesh({1400, 2600}), true);
    waveScreen->SetActive(false);
}

void MainHome::BuildMapDialog(GameObject* root) {
    dialogMap = HomeUi::Full(root, "dialogMap");
    HomeUi::Img(dialogMap, {}, true, Color(0.02f, 0.05f, 0.12f, 0.62f));
    // Hidden by transparency and not switched off, which lets the MapManager added below start
    // with the scene and not at the first opening.
    dialogMap->AddComponent<ui::CanvasGroup>()->alpha = 0;
    const Vec2 panelSize{900, 1280};
    GameObject* panel = HomeUi::Node(HomeUi::Clear(dialogMap, "dialogMap.safe"), "dialogMap.panel",
                                     HomeUi::CENTER, panelSize, {0, 20});
    // The margins make room for what sticks out of the panel. The ribbon is 60 wider, inside the
    // 80 allowed, and rises 85 above the top edge; with the panel's offset of 20 that makes 105,
    // inside the 130 that half of 260 gives.
    panel->GetComponent<ui::RectTransform>()->fitInParent = {panelSize.x + 80, panelSize.y + 260};
    HomeUi::Img(panel, HudArt::Panel(panelSize), true);
    GameObject* ribbon = HomeUi::Node(panel, "dialogMap.ribbon", HomeUi::CENTER, {panelSize.x + 60, 170},
                                      {0, panelSize.y * 0.5f});
    HomeUi::Img(ribbon, HudArt::Ribbon({panelSize.x + 60, 170}, HudArt::ToneColor(HudTone::Blue)));
    HomeUi::Label(ribbon, "dialogMap.title", "CHOOSE A SEA", 72, {panelSize.x - 120, 110}, {0, 20});

    auto* maps = dialogMap->AddComponent<MapManager>();
    for (int i = 0; i < MAP_COUNT; ++i) {
        // Cards sit at 330, 10 and -310: 280 high at steps of 320, so 40 apart. The third ends at
        // -450 and the OK button begins at -495, which leaves no room for a fourth at this
        // spacing.
        const float y = 330 - 320.0f * static_cast<float>(i);
        const std::string name = "mapItem" + std::to_string(i);
        GameObject* card = HomeUi::Node(panel, name, HomeUi::CENTER, {760, 280}, {0, y});
        HomeUi::Img(card, HudArt::Button(HudTone::Gray, {760, 280}), true);
        auto* item = card->AddComponent<MapItem>();
        item->mapNum = i;
        item->btnChoose = card->AddComponent<ui::Button>();
        item->btnChoose->disabledDim = 1;  // the chosen sea keeps its colours
        GameObject* preview = HomeUi::Node(card, name + ".preview", HomeUi::CENTER, {300, 220}, {-200, 8});
        // The preview shares the home background's mesh, so the card shows the same picture the
        // home will get.
        HomeUi::Img(preview, {})->SetMesh(mainhomeMaps[static_cast<size_t>(i)]);
        HomeUi::Label(card, name + ".name", MAP_NAMES[i], 54, {380, 80}, {160, 8});
        // Ten units larger than the card on each side, so the frame surrounds it.
        item->choosen = HomeUi::Node(card, name + ".choosen", HomeUi::CENTER, {780, 300});
        HomeUi::Img(item->choosen, HudArt::Frame({780, 300}, Color::Hex(0xfff36b), 14));
        HomeUi::Picture(item->choosen, name + ".tick", HudArt::Icon("check", 96), {96, 96}, {330, 100});
        item->choosen->SetActive(false);
        maps->mapItems.push_back(item);
    }
    btnCloseMap = HomeUi::Btn(panel, "btnCloseMap", HudTone::Green, {420, 130}, {0, -560}, HomeUi::CENTER, "",
                              "OK", 60);
}

void MainHome::BindButtons() {
    struct Action {
        ui::Button* button;
        void (*fn)(MainHome&);
    };
    // These lambdas capture nothing, which lets them convert to plain function pointers; the home
    // they act on is passed in when the button is pressed.
    const Action actions[] = {
        {btnPlay,
         [](MainHome& h) {
             DataGame::IS_PRESS_PLAY = true;
             h.OpenMainHome(false);
         }},
        {btnNormalMode,
         [](MainHome& h) {
             // The visible button names the mode in force, and pressing it switches to the other.
             // So this one, shown under GameMode::Normal, stores Testing, and btnSurviveMode
             // stores Normal.
             DataGame::SetGameMode(GameMode::Testing);
             h.CheckButtonMode();
         }},
        {btnSurviveMode,
         [](MainHome& h) {
             DataGame::SetGameMode(GameMode::Normal);
             h.CheckButtonMode();
         }},
        {btnGentleHomeOn,
         [](MainHome& h) {
             Choices::SetGentleMode(true);
             h.CheckButtonMode();
         }},
        {btnGentleHomeOff,
         [](MainHome& h) {
             Choices::SetGentleMode(false);
             h.CheckButtonMode();
         }},
        {btnShop, [](MainHome& h) { h.OpenShop(); }},
        {btnMap,
         [](MainHome& h) {
             // The lock stays active until UnlockMap's shrink ends, so a tap during those 0.4
             // seconds still gets the locked notice.
             if ((h.mapLock && h.mapLock->activeSelf())) {
                 if (h.mainHomeNotice) h.mainHomeNotice->Notice("MapLocked");
                 return;
             }
             h.OpenMap(true);
         }},
        {btnCloseMap, [](MainHome& h) { h.OpenMap(false); }},
        {btnSettingHome,
         [](MainHome&) {
             if (CanvasManager* c = Canvas()) c->OpenSetting(true);
         }},
        {btnAvatar, [](MainHome& h) { h.ScaleUpAvatar(); }},
    };
    engine::Ref<MainHome> self = ref<MainHome>();
    for (const Action& a : actions) {
        if (!a.button) continue;
        // Copied out because the table is local to this function, while the listener lives on with
        // the button.
        auto fn = a.fn;
        a.button->AddListener([self, fn] {
            if (MainHome* h = self.get()) fn(*h);
        });
    }
}

// --- opening and closing ----------------------------------------------------------------------------

void MainHome::OpenMainHome(bool isOpen) {
    // A new request replaces the one in progress, so a pending level start does not run after the
    // home has been asked to open again.
    StopCoroutine(openMainHomeIE);
    openMainHomeIE = StartCoroutine(openMainHome(isOpen));
}

engine::Routine MainHome::openMainHome(bool isOpen) {
    if (isOpen) Ads::ShowInterstitial(AdPlacement::Home);
    OpenWaveScreen(isOpen);
    if (isOpen) {
        if (textMainHomeLevel) textMainHomeLevel->SetText(LevelText(DataGame::CURRENT_LEVEL));
        // The wave needs 0.8 seconds to roll in and the home is shown after two, so the picture is
        // exchanged behind the cover.
        co_await engine::WaitForSeconds(1);
        SetMainHomeMap();
        co_return;
    }
    // The same two seconds the wave waits before its switch, so the level is set up around the
    // moment the home is taken away.
    co_await engine::WaitForSeconds(2);
    if (GameManager* gm = GameManager::instance) gm->Init();
}

void MainHome::OpenWaveScreen(bool isOpen) {
    // A stopped run never reaches its own SetPlay(true). The new run switches play off again and
    // back on at its end, so the two calls still balance.
    StopCoroutine(waveScreenIE);
    waveScreenIE = StartCoroutine(openWaveScreen(isOpen));
}

engine::Routine MainHome::openWaveScreen(bool isOpen) {
    if (!waveScreen) co_return;
    engine::Transform& wave = waveScreen->transform();
    // Ends a tween left by an interrupted run, which would otherwise pull the wave away from its
    // new start.
    engine::DOKill(wave);
    // Centred at 2700 and 2600 high, the cover has its lower edge at 1400, above the 960 where a
    // 1920 high canvas ends. At 0 even its lowest trough, 1150, lies above that edge.
    wave.SetLocalPosition({0, 2700, 0});
    ui::Show(waveScreen);
    if (MusicsManager* m = MusicsManager::instance) m->PlaySeaWave(true);
    if (GameManager* gm = GameManager::instance) gm->SetPlay(false);
    // The wave rolls in from the top and covers the screen well before the switch.
    engine::DOLocalMoveY(wave, 0, 0.8f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    // Real time (the game may be paused), but not the time under an ad that came with the home.
    co_await FullScreenAds::WaitRealtime(2);

    // The switch itself, made while the wave covers the screen: what follows in either branch is
    // not seen happening.
    if (CanvasManager* c = Canvas()) c->ShowMainHome(isOpen);
    if (isOpen) {
        // The level left behind the home stops until play builds the next one.
        if (GameManager* gm = GameManager::instance; gm && gm->level) gm->level->SetActive(false);
        if (CanvasManager* c = Canvas()) c->OpenSetting(false);
        SetAvatar();
        CheckButtonMode();
        if (DataGame::GetGameMode() == GameMode::Normal && DataGame::GetTutorEndlessMode() == 0 &&
            tutorSurvivalMode)
            tutorSurvivalMode->StartTutor();
        if (DataGame::CURRENT_LEVEL >= MAP_LEVEL && (mapLock && mapLock->activeSelf())) UnlockMap();
        if (mainHomeNotice) mainHomeNotice->RandomEmo();
    } else {
        if (mainHomeNotice) mainHomeNotice->StopEmo();
        // A guide still up when the home closes (play pressed some other way) does not come back with it.
        if (tutorSurvivalMode && tutorSurvivalMode->IsShown()) tutorSurvivalMode->StopTutor();
        if (TutorMainHome* guide = TutorMainHome::instace; guide && guide->IsShown()) guide->StopTutor();
    }

    // Shared with the tween's callback, which may run after this coroutine has been stopped; a
    // plain local would be gone by then.
    auto done = std::make_shared<bool>(false);
    engine::DOLocalMoveY(wave, -4500, 1).SetUpdate(true).OnComplete([done] { *done = true; });
    engine::WaitUntil waveGone([done] { return *done; });  // named: see the note in Routine.h
    co_await waveGone;
    ui::Hide(waveScreen);
    if (GameManager* gm = GameManager::instance) gm->SetPlay(true);
    if (MusicsManager* m = MusicsManager::instance) m->PlaySounds(false);
}

void MainHome::UnlockMap() {
    if (!mapLock) return;
    engine::Transform& t = mapLock->transform();
    engine::DOKill(t);
    // The callback needs only the lock object, so it captures that and not the home.
    GameObject* lock = mapLock;
    engine::DOScale(t, 0.0f, 0.4f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([lock] {
        ui::Hide(lock);
    });
}

// --- pictures and the avatar ----------------------------------------------------------------------

int MainHome::GetBackgroundNum() const {
    // Levels 0 to 59 read the table directly and later ones wrap around it: level 75 reads entry
    // 15, which is 2 with three maps. A negative level falls into the error branch and gives 0,
    // which SetMainHomeMap treats as no change.
    const int L = DataGame::CURRENT_LEVEL;
    const int n = static_cast<int>(levelBackgroundNums.size());
    if (L >= 0 && L < n) return levelBackgroundNums[static_cast<size_t>(L)];
    if (L < static_cast<int>(mainhomeMaps.size())) {
        engine::Debug::LogError("Invalid number " + std::to_string(L));
        return 0;
    }
    return n > 0 ? levelBackgroundNums[static_cast<size_t>(L % n)] : 0;
}

void MainHome::BuildBackgroundFish(GameObject* map) {
    // Faint far-off fish at their own depths and paces, drawn over the picture and under the rest.
    struct Swimmer {
        int fish;
        float y, size, speed;
        BackgroundAnim::Direction direction;
    };
    static constexpr Swimmer kSwimmers[] = {
        {4, 560, 230, 140, BackgroundAnim::Direction::Right},
        {12, 300, 150, 95, BackgroundAnim::Direction::Left},
        {18, -80, 260, 120, BackgroundAnim::Direction::Left},
        {16, -520, 140, 80, BackgroundAnim::Direction::Right},
        {21, 760, 180, 60, BackgroundAnim::Direction::Left},
    };
    // A tiny node at the centre, so the y values in the table count from the middle of the screen:
    // 760 is near the top and -520 well below the middle.
    GameObject* school = HomeUi::Node(mainHome, "backgroundFish", HomeUi::CENTER, {1, 1});
    school->SetActive(false);  // it wakes, with its fish listed, when it is switched on below
    auto* anim = school->AddComponent<BackgroundAnim>();
    anim->background = map;
    int n = 0;
    for (const Swimmer& s : kSwimmers) {
        GameObject* g = FishIcon::Graphic(school, "fishBackground" + std::to_string(n++), s.fish, s.size,
                                          Color(0.05f, 0.2f, 0.38f, 0.3f), "move", 0)  // far away in the blue
                            ->gameObject();
        g->transform().SetLocalPosition({0, s.y, 0});
        if (s.direction == BackgroundAnim::Direction::Left)
            g->transform().SetLocalScale({-1, 1, 1});  // faces left
        auto* swim = g->AddComponent<FishBackground>();
        // The same table entry decides the mirroring above and the direction of travel here, so a
        // fish does not swim backwards.
        swim->direction = s.direction;
        swim->speed = s.speed;
        anim->fishes.push_back(swim);
    }
    school->SetActive(true);
}

void MainHome::SetMainHomeMap() {
    if (!mainhomeMap) return;
    const int count = static_cast<int>(mainhomeMaps.size());
    // -1 means keep the picture that is up. From MAP_LEVEL on the player's chosen map decides, and
    // a stored number out of range changes nothing. Below it the level decides: level 25 has
    // background number 3, so index 2.
    int map = -1;
    if (DataGame::CURRENT_LEVEL >= MAP_LEVEL) {
        map = DataGame::instance ? DataGame::instance->GetCurrentMap() : 0;
        if (map < 0 || map >= count) map = -1;
    } else if (const int n = GetBackgroundNum() - 1; n >= 1 && n < count) {
        map = n;
    }
    if (map < 0) return;
    shownMap = map;
    mainhomeMap->SetMesh(mainhomeMaps[static_cast<size_t>(map)]);
}

void MainHome::SetAvatar() {
    if (!avatar) return;
    if (avatar->childCount() > 0) {
        GameObject* old = avatar->GetChild(0);
        old->SetActive(false);
        // Detached first, so that the avatar has no child left when the new icon is added,
        // whenever the destruction takes effect.
        old->SetParent(nullptr, false);
        engine::Destroy(old);
    }
    const int fish = DataGame::instance ? DataGame::instance->GetWornFish() : 0;
    const int hat = DataGame::instance ? DataGame::instance->GetCurrentHat() : 0;
    GameObject* icon = FishIcon::Build(avatar, fish, hat, AVATAR_SIZE);
    // Relies on the order in which FishIcon::Build adds its children: the first is the one
    // searched for the animated fish, the second is switched off.
    fishMainhome =
        icon->childCount() > 0 ? icon->GetChild(0)->GetComponent<engine::SkeletonGraphic>() : nullptr;
    if (icon->childCount() > 1) icon->GetChild(1)->SetActive(false);
    if (fishMainhome) {
        // Starts from a numbered skin because NextSkin reads the current skin's name as a number.
        fishMainhome->initialSkinName = "1";
        fishMainhome->Initialize();
    }
}

void MainHome::ScaleUpAvatar() {
    // Taps during the pop are ignored. The target is taken from the present scale, so starting
    // again halfway would leave the avatar a little larger after the tween.
    if (avatarScale.IsActive() || !avatar) return;
    if (engine::Random::value() < 0.1f && mainHomeNotice) mainHomeNotice->Notice("Angry");
    if (MusicsManager* m = MusicsManager::instance) m->PlayPop(true);
    engine::Transform& t = avatar->transform();
    engine::Ref<MainHome> self = ref<MainHome>();
    // Two yoyo loops go up 5% and back in 0.2 seconds; the skin changes only after that, and
    // clearing the handle marks the pop as finished.
    avatarScale = engine::DOScale(t, t.localScale().x * 1.05f, 0.1f)
                      .SetLoops(2, engine::LoopType::Yoyo)
                      .SetUpdate(true)
                      .OnComplete([self] {
                          if (MainHome* h = self.get()) {
                              h->NextSkin();
                              h->avatarScale = {};
                          }
                      });
}

void MainHome::NextSkin() {
    if (!fishMainhome || !fishMainhome->valid() || !fishMainhome->skeletonData) return;
    engine::Skeleton& sk = *fishMainhome->skeleton();
    int n = fishMainhome->skeletonData->skinCount();
    // With four skins n becomes 3, so the skins go 1, 2, 3 and then 4 % 3 = 1 again.
    if (n > 3) --n;
    int current = 0;
    try {
        // std::stoi throws on a name that does not begin with a number; the fish then keeps its
        // skin.
        current = std::stoi(sk.skinName());
    } catch (...) {
        engine::Debug::LogError("The main home fish's skin \"" + sk.skinName() + "\" is not a number");
        return;
    }
    int next = current + 1;
    if (next > n && n > 0) next %= n;
    const std::string name = std::to_string(next);
    if (name == "default") {
        sk.SetSkin("");
    } else if (!sk.SetSkin(name)) {
        return;
    }
    // Slots keep the old skin's attachments until they are reset, and ApplyNow then brings the
    // pose up to date at once.
    sk.SetSlotsToSetupPose();
    fishMainhome->ApplyNow();
}

// --- map, modes and the shop frame ----------------------------------------------------------------

void MainHome::OpenMap(bool isOpen) {
    // The cards are brought up to date before the dialog appears. Closing only hides it; the
    // home's picture is changed by SetMainHomeMap.
    if (isOpen && MapManager::instance) MapManager::instance->ChooseMap();
    ui::SetShown(dialogMap, isOpen);
}

void MainHome::CheckButtonMode() {
    switch (DataGame::GetGameMode()) {
        case GameMode::Normal:
            ui::Show(btnNormalMode);
            ui::Hide(btnSurviveMode);
            break;
        case GameMode::Testing:
            ui::Hide(btnNormalMode);
            ui::Show(btnSurviveMode);
            break;
    }
    // Both switches stay hidden outside GameMode::Normal. Within it exactly one shows: the "On"
    // button while gentle play is off, the "Off" button while it is on.
    const bool normal = DataGame::GetGameMode() == GameMode::Normal, gentle = Choices::GetGentleMode();
    ui::SetShown(btnGentleHomeOn, normal && !gentle);
    ui::SetShown(btnGentleHomeOff, normal && gentle);
}

void MainHome::OpenShop() {
    // The shop does not open while the player's fish has isMove set. The canvas and shop are also
    // checked before anything changes, so a refusal leaves the screen as it was.
    if (const GameManager* gm = GameManager::instance; gm && gm->player && gm->player->isMove) return;
    CanvasManager* c = Canvas();
    ShopDoor* shop = ShopDoor::current;
    if (!c || !shop) return;
    c->ShowShop(true);
    PlacePearlPanel(true);
    shop->OpenLastPage();
    ui::Show(c->Ui("backgroundShop"));
    shop->CheckButton();
    Ads::ShowInterstitial(AdPlacement::Shop);
}

// Called in pairs by OpenShop and CloseShop. The panel keeps its size and only its corner and
// offset change; Update hides the home's own pearl counter meanwhile, so the balance does not
// appear twice.
void MainHome::PlacePearlPanel(bool inShop) {
    // In play the balance sits under the replay and skip buttons; in the shop, whose close button
    // and tabs take the top right, it moves to the top left, over the home's settings button.
    CanvasManager* c = Canvas();
    GameObject* panel = c ? c->Ui("pearl") : nullptr;
    auto* rt = panel ? panel->GetComponent<ui::RectTransform>() : nullptr;
    if (!rt) return;
    if (inShop)
        rt->SetFixed(HomeUi::TOP_LEFT, rt->sizeDelta, {170, -104});
    else
        rt->SetFixed(HudView::PEARL_CORNER, rt->sizeDelta, HudView::PEARL_POS);
}

void MainHome::CloseShop() {
    CanvasManager* c = Canvas();
    if (c) {
        c->ShowShop(false);
        PlacePearlPanel(false);
        ui::Hide(c->Ui("backgroundShop"));
    }
    // Done even without a canvas, since the shop's notice does not depend on the screens above.
    if (ShopDoor* shop = ShopDoor::current) shop->NoticeShop();
}

}  // namespace reefbite
