#pragma once
// Static keys of saved progress that live beside DataGame's: a copy of the current level (read by the
// analytics) and a theme number. Only caches and key names; the values are in the key-value store.
#include <string>

namespace reefbite {

class DataManager {
public:
    /// Key texts, held in static fields named after themselves.
    static inline const std::string CURRENT_LEVEL = "CURRENT_LEVEL";
    static inline const std::string THEME_ID = "THEME_ID";

    /// Written only by DataGame::SetLevel.
    static void SetCurrentLevel(int value);
    static int GetCurrentLevel();
    static void SetThemeID(int value);
    static int GetThemeID();

    /// The int under `key` in the current store, `def` when absent or when there is no store. Every
    /// saved-progress read goes through here.
    static int ReadInt(const std::string& key, int def);
    /// Sets `key` in the current store; dropped when there is none.
    static void WriteInt(const std::string& key, int value);
};

}  // namespace reefbite
