/*
 * Reads and writes the player's settings through DataManager, with the getters checking what they
 * read against the range of the setting. A value out of range gives the default but stays in the
 * store until a setter writes over it. Text size takes one more step: saving it leaves the drawn
 * scale alone until ApplyTextSize hands it to TextCache.
 */
#include "data/Choices.h"

#include "data/DataGame.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/render/TextCache.h"

namespace reefbite {

namespace {

struct Range {
    const std::string* key;
    int lo, hi, def;
};

int ReadChoice(const std::string& key, int def, int lo, int hi) {
    const int v = DataManager::ReadInt(key, def);
    return v >= lo && v <= hi ? v : def;
}

// A saved 2 or -1 gives def instead of counting as on or off.
bool ReadFlag(const std::string& key, bool def) {
    return ReadChoice(key, def ? 1 : 0, 0, 1) == 1;
}

}  // namespace

void Choices::CheckSaved() {
    // These ranges and defaults repeat those in the getters below; change both together, or the
    // report names a default the game does not use.
    const Range ranges[] = {{&DANGER_CUE, 0, 1, 1},
                            {&GENTLE_MODE, 0, 1, 0},
                            {&TEXT_SIZE, 0, 2, 0},
                            {&VIBRATION, 0, 1, 1},
                            {&CALM_MOTION, 0, 1, calmMotionDefault ? 1 : 0}};
    for (const Range& r : ranges) {
        const int v = DataManager::ReadInt(*r.key, r.def);
        if (v < r.lo || v > r.hi)
            engine::Debug::Report("save: key \"" + *r.key + "\" holds " + std::to_string(v) + ", not " +
                                  std::to_string(r.lo) + " to " + std::to_string(r.hi) + "; it reads as " +
                                  std::to_string(r.def));
    }
}

bool Choices::GetDangerCue() {
    return ReadFlag(DANGER_CUE, true);
}
void Choices::SetDangerCue(bool on) {
    DataManager::WriteInt(DANGER_CUE, on ? 1 : 0);
}

bool Choices::GetGentleMode() {
    return ReadFlag(GENTLE_MODE, false);
}
void Choices::SetGentleMode(bool on) {
    DataManager::WriteInt(GENTLE_MODE, on ? 1 : 0);
}
bool Choices::IsGentlePlay() {
    return DataGame::GetGameMode() == GameMode::Normal && GetGentleMode();
}

// The upper limit of 2 also keeps TextScale inside its table of three: a saved 3 reads as 0, scale
// 1.0.
TextSize Choices::GetTextSize() {
    return static_cast<TextSize>(ReadChoice(TEXT_SIZE, 0, 0, 2));
}
void Choices::SetTextSize(TextSize size) {
    DataManager::WriteInt(TEXT_SIZE, static_cast<int>(size));
}
void Choices::ApplyTextSize() {
    engine::TextCache::textScale = TextScale();
}

bool Choices::GetVibration() {
    return ReadFlag(VIBRATION, true);
}
void Choices::SetVibration(bool on) {
    DataManager::WriteInt(VIBRATION, on ? 1 : 0);
}

bool Choices::GetCalmMotion() {
    return ReadFlag(CALM_MOTION, calmMotionDefault);
}
void Choices::SetCalmMotion(bool on) {
    DataManager::WriteInt(CALM_MOTION, on ? 1 : 0);
}

}  // namespace reefbite
