/*
 * Builds a hidden dialog on the HUD canvas and drives it with button listeners. Build makes the
 * labels and buttons, puts the component on the dialog object itself and hands two value labels to
 * the canvas scaler, which fills them through SetText. Open, Fetch and Update then ask the scaler
 * or the service for values, while the panel writes only its own status line. The static flag
 * `enabled` decides both whether the opening button shows and whether Open may show the dialog.
 */
#include "ui/RemoteDebugPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/CanvasScalerUI.h"
#include "ui/HomeUi.h"

namespace reefbite {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Color DIM{0.02f, 0.05f, 0.12f, 0.7f};
}  // namespace

// Starts from the build type but stays writable, so it can be switched on at run time; that has to
// happen before Build to reveal the opening button.
bool RemoteDebugPanel::enabled = RemoteDebugPanel::IN_DEBUG_BUILD;

// Returns nullptr without a root. A null `settingsPanel` only leaves out the opening button, and a
// null `scaler` only leaves the two values empty.
RemoteDebugPanel* RemoteDebugPanel::Build(GameObject* root, GameObject* settingsPanel,
                                          CanvasScalerUI* scaler) {
    if (!root) return nullptr;
    GameObject* d = HomeUi::Full(root, "dialogRemoteDebug");
    HomeUi::Img(d, {}, true, DIM);
    const Vec2 size{860, 980};
    GameObject* panel = HomeUi::Node(HomeUi::Clear(d, "dialogRemoteDebug.safe"), "dialogRemoteDebug.panel",
                                     HomeUi::CENTER, size);
    panel->GetComponent<ui::RectTransform>()->fitInParent = size + Vec2{40, 120};
    HomeUi::Img(panel, HudArt::Panel(size), true);
    HomeUi::Label(panel, "dialogRemoteDebug.title", "REMOTE CONFIG", 64, {760, 90}, {0, 380});
    // Returns the value label alone, empty at first; the key beside it is fixed text.
    auto row = [&](const std::string& key, const std::string& name, float y) {
        HomeUi::Label(panel, name + ".key", key, 42, {420, 70}, {-170, y}, HomeUi::CREAM_TEXT, false);
        return HomeUi::Label(panel, name, "", 50, {300, 70}, {230, y}, HomeUi::INK, false);
    };
    ui::Text* capping = row("cappingtimeinter", "remoteCappingTimeInter", 220);
    ui::Text* ads = row("isturnonads", "remoteIsTurnOnAds", 120);
    ui::Text* status = HomeUi::Label(panel, "remoteFetchStatus", "Values as the game reads them", 36,
                                     {760, 60}, {0, 20}, HomeUi::CREAM_TEXT, false);
    ui::Button* show = HomeUi::Btn(panel, "btnRemoteShow", HudTone::Blue, {520, 120}, {0, -90},
                                   HomeUi::CENTER, "", "Show values", 50);
    ui::Button* fetch = HomeUi::Btn(panel, "btnRemoteFetch", HudTone::Orange, {520, 120}, {0, -225},
                                    HomeUi::CENTER, "", "Fetch now", 50);
    ui::Button* close = HomeUi::Btn(panel, "btnCloseRemoteDebug", HudTone::Green, {360, 110}, {0, -355},
                                    HomeUi::CENTER, "", "Close", 50);
    d->SetActive(false);

    auto* p = d->AddComponent<RemoteDebugPanel>();
    p->dialog = d;
    p->scaler = scaler;
    p->status = status;
    p->settings = settingsPanel;
    // The order matters: `txt` belongs to the capping row and `txt2` to the ads row, so swapping
    // them would show each value under the wrong key.
    if (scaler) {
        scaler->txt = capping;
        scaler->txt2 = ads;
    }
    // The listeners hold a Ref instead of the raw pointer, and each one checks it before use,
    // because a button may outlive the component.
    engine::Ref<RemoteDebugPanel> self = p->ref<RemoteDebugPanel>();
    show->AddListener([self] {
        if (RemoteDebugPanel* q = self.get(); q && q->scaler) q->scaler->SetText();
    });
    fetch->AddListener([self] {
        if (RemoteDebugPanel* q = self.get()) q->Fetch();
    });
    close->AddListener([self] {
        if (RemoteDebugPanel* q = self.get()) q->Open(false);
    });
    if (settingsPanel) {
        // Under the settings panel, small: a tool for testers, not a setting.
        ui::Button* open = HomeUi::Btn(settingsPanel, "btnRemoteDebug", HudTone::Gray, {420, 96}, {0, -600},
                                       HomeUi::CENTER, "", "Remote config", 40);
        open->AddListener([self] {
            if (RemoteDebugPanel* q = self.get()) q->Open(true);
        });
        p->openButton = open->gameObject();
        // The button is created even when the panel is off, and merely hidden.
        p->openButton->SetActive(enabled);
    }
    return p;
}

void RemoteDebugPanel::Awake() {
    instance = this;
}

void RemoteDebugPanel::OnDestroy() {
    // Clears the pointer only if it is still this panel's, so a newer panel that has registered
    // itself stays reachable.
    if (instance == this) instance = nullptr;
}

bool RemoteDebugPanel::IsShown() const {
    return dialog && dialog->activeInHierarchy();
}

void RemoteDebugPanel::Open(bool isOpen) {
    if (!dialog) return;
    // With `enabled` off, a request to open hides the dialog instead; closing works either way.
    dialog->SetActive(isOpen && enabled);
    if (IsShown() && scaler) scaler->SetText();
}

void RemoteDebugPanel::Fetch() {
    CanvasScalerUI::FetchNow();
    ++fetches;
    // The count makes repeated presses visible: the second one reads "Fetch asked (2)".
    if (status) status->SetText("Fetch asked (" + std::to_string(fetches) + "): values show once activated");
}

void RemoteDebugPanel::Update() {
    // The panel belongs to the settings: it goes when they close.
    if (settings && !settings->activeInHierarchy()) {
        // The dialog hangs under the HUD root, not under the settings, so hiding the settings
        // would not hide it.
        if (dialog) dialog->SetActive(false);
        return;
    }
    // A fetch finishes on its own time: the values follow it while the panel shows.
    if (scaler) scaler->SetText();
}

}  // namespace reefbite
