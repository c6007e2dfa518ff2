#pragma once
// Fixed values of the build (the game does not read them).
#include <string>

namespace reefbite {

class Config {
public:
    static constexpr const char* settingLogo = "GAME_ICON";
    static constexpr int EventID = 1;
    static inline int versionCode = 1;
    static inline std::string versionName = " 1.0";
    static inline int settingVersionCode = 1;
    static inline std::string settingVersionName = "1.0";
};

}  // namespace reefbite
