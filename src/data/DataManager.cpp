/*
 * Passes saved-progress reads and writes to the current key-value store. The store is looked up
 * again on each call and no pointer to it is kept, so a store swapped in later is used from the
 * next call.
 */
#include "data/DataManager.h"

#include "engine/storage/KeyValueStore.h"

namespace reefbite {

int DataManager::ReadInt(const std::string& key, int def) {
    auto* store = engine::KeyValueStore::Current();
    return store ? store->GetInt(key, def) : def;
}

void DataManager::WriteInt(const std::string& key, int value) {
    if (auto* store = engine::KeyValueStore::Current()) store->SetInt(key, value);
}

void DataManager::SetCurrentLevel(int value) {
    WriteInt(CURRENT_LEVEL, value);
}
int DataManager::GetCurrentLevel() {
    return ReadInt(CURRENT_LEVEL, 0);
}
void DataManager::SetThemeID(int value) {
    WriteInt(THEME_ID, value);
}
int DataManager::GetThemeID() {
    return ReadInt(THEME_ID, 0);
}

}  // namespace reefbite
