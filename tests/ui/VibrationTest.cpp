// Vibration: a short pulse on a bite, a hit, a win and a loss, through the platform's haptics; nothing
// while the setting is off or the device cannot vibrate.
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "HudGame.h"
#include "data/Choices.h"
#include "engine/platform/Haptics.h"

namespace reefbite::testing {
namespace {

/// A device that records every pulse asked of it.
class RecordingHaptics : public engine::Haptics {
public:
    explicit RecordingHaptics(bool can) : can_(can) { Install(this); }
    ~RecordingHaptics() override { Install(nullptr); }
    bool CanVibrate() const override { return can_; }
    void Vibrate(float seconds, float strength) override { pulses.push_back({seconds, strength}); }
    struct Pulse {
        float seconds, strength;
    };
    std::vector<Pulse> pulses;

private:
    bool can_;
};

struct VibrationCase {
    const char* name;
    bool deviceCan;
    bool settingOn;
    bool felt;
};

class Vibration : public ::testing::TestWithParam<VibrationCase> {};

TEST_P(Vibration, AWonLevelPulsesOnEachBiteAndOnTheWinOnlyWhenOnAndPossible) {
    const VibrationCase& c = GetParam();
    RecordingHaptics device(c.deviceCan);
    auto kv = engine::KeyValueStore::OpenInMemory();
    if (!c.settingOn) kv->SetInt(Choices::VIBRATION, 0);
    HudGame game(Options("play_stay_two.json", 4), std::move(kv));
    ASSERT_TRUE(game.built);
    game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "f1" }, { "t": 4.0, "tapObject": "f2" } ] })");
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogWin(); }, 10));
    game.StepSeconds(0.5);
    if (!c.felt) {
        EXPECT_TRUE(device.pulses.empty());
        return;
    }
    // Two bites (the last fish may be won in a fight: still one bite), then the win's longer pulse.
    ASSERT_EQ(device.pulses.size(), 3u);
    EXPECT_LT(device.pulses[0].seconds, device.pulses[2].seconds);
    for (const auto& p : device.pulses) {
        EXPECT_GT(p.seconds, 0);
        EXPECT_LE(p.seconds, 0.3f) << "short pulses only";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Vibration,
                         ::testing::Values(VibrationCase{"OnWhereTheDeviceCan", true, true, true},
                                           VibrationCase{"SwitchedOff", true, false, false},
                                           VibrationCase{"NoVibratorOnTheDevice", false, true, false}),
                         CaseName::ByName);

TEST(VibrationSetting, IsLockedOffWhereTheDeviceCannotVibrate) {
    RecordingHaptics device(false);
    HudGame game(Options("play_stay_two.json", 4));
    ASSERT_TRUE(game.built);
    game.StepSeconds(1);
    ASSERT_TRUE(game.Press("btnSetting"));
    game.Step();
    EXPECT_TRUE(game.Shown("btnVibrationOn"));
    EXPECT_FALSE(game.Press("btnVibrationOn")) << "nothing to switch on";
    EXPECT_FALSE(game.Dump()["store"].contains(Choices::VIBRATION));
}

TEST(VibrationSetting, ALossPulsesLongerThanAHit) {
    RecordingHaptics device(true);
    HudGame game(Options("hud_lose.json", 2));
    ASSERT_TRUE(game.built);
    game.Script(R"({ "events": [ { "t": 2.0, "tapObject": "big" } ] })");
    ASSERT_TRUE(game.StepUntil([&] { return game.ui().dialogLose(); }, 12));
    ASSERT_GE(device.pulses.size(), 2u);
    EXPECT_GT(device.pulses.back().seconds, device.pulses.front().seconds);
}

}  // namespace
}  // namespace reefbite::testing
