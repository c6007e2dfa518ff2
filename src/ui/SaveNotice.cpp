/*
 * Polls the current key-value store every frame and, at the first save problem it finds, fills and
 * shows the bar that Build made hidden. From then on said_ keeps Update away from the store, so it
 * only counts left_ down and hides the bar.
 */
#include "ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsUi.h"
#include "ui/HudArt.h"

namespace reefbite {

SaveNotice* SaveNotice::Build(engine::GameObject* parent) {
    engine::GameObject* area = AdsUi::Clear(parent, "saveNoticeArea");
    auto* notice = area->AddComponent<SaveNotice>();
    const engine::Vec2 size{1000, 130};
    // Under the row of top buttons: it covers neither them nor the player's fish low on the screen.
    notice->bar_ = AdsUi::Node(area, "saveNotice", AdsUi::TOP, size, {0, -270});
    AdsUi::Picture(notice->bar_, HudArt::Pill(size, 0.85f));
    notice->text_ = AdsUi::Label(notice->bar_, "saveNotice.text", "", 40, {size.x - 60, size.y - 30});
    notice->bar_->SetActive(false);
    return notice;
}

std::string SaveNotice::Text(const std::string& problem) {
    return "Progress can't be saved right now: " + problem + ". Play on from your saved level.";
}

void SaveNotice::Update() {
    if (said_) {
        // Testing left_ > 0 first means the bar is hidden once, on the frame the countdown reaches
        // zero. Unscaled time keeps it running while the game's time scale is 0.
        if (left_ > 0 && (left_ -= engine::Time::Current().unscaledDeltaTime) <= 0) bar_->SetActive(false);
        return;
    }
    const engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store || store->saveProblem().empty()) return;
    said_ = true;
    left_ = SHOW_SECONDS;
    // Filled in once, so a different problem reported later does not change the line.
    text_->text = Text(store->saveProblem());
    bar_->SetActive(true);
}

bool SaveNotice::shown() const {
    return bar_ && bar_->activeSelf();
}

const std::string& SaveNotice::text() const {
    return text_->text;
}

}  // namespace reefbite
