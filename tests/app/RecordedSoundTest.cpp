// What a player hears, taken from the recording of a real run: every bite and every button press is
// heard at its moment, and the mix never reaches full scale.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "RecordedSamples.h"
#include "app/Services.h"
#include "engine/audio/Mixer.h"

namespace reefbite::testing {
namespace {

struct RunCase {
    const char* name;
    std::optional<int> level;
    std::string mode;
    double seconds;
    bool ends;  // the bot finishes the level within the run
};

class RecordedSound : public ::testing::TestWithParam<RunCase> {};

TEST_P(RecordedSound, EveryBiteAndButtonIsHeardAtItsMomentAndNothingReachesFullScale) {
    const RunCase run = GetParam();
    const std::string path =
        // one file per process: other checkouts run the same test at the same time
        (std::filesystem::temp_directory_path() /
         (std::string("reefbite-heard-") + run.name + "-" + std::to_string(::getpid()) + ".wav"))
            .string();
    // The music off, so each effect stands out of the quiet; the sound switch stays on.
    auto store = engine::KeyValueStore::OpenInMemory();
    store->SetInt("MUSIC", 0);
    std::string error;
    engine::Mixer::Get().Open(true);
    ASSERT_TRUE(engine::Mixer::Get().StartRecording(path, error)) << error;

    CommandLine options = Options("", run.level);
    // another seed plays another run: REEFBITE_SOUND_SEED=N tries it
    if (const char* seed = std::getenv("REEFBITE_SOUND_SEED")) options.seed = std::stoull(seed);
    options.autoplay = true;
    options.mode = run.mode;
    GameHarness game(options, std::move(store));
    ASSERT_TRUE(game.built) << game.session.error();
    game.session.SetButtonPresser([](const std::string& name) { return Services::PressButton(name); });
    // the settings opened and closed during play: two clicks
    ASSERT_TRUE(game.session.script().Parse(
        R"({ "events": [ { "t": 1.0, "button": "btnSetting" }, { "t": 1.6, "button": "btnReturn" } ] })",
        "buttons", error))
        << error;

    // what happened, from the state a player sees: points that rose (a bite), a won or lost level
    std::vector<double> bites, ends;
    const std::vector<double> presses = {1.0, 1.6};
    long long points = -1;
    double lastGain = -1;
    bool over = false;
    for (int frame = 0; frame < static_cast<int>(run.seconds * 60); ++frame) {
        game.Step();
        engine::Mixer::Get().Update(1.0f / 60.0f);
        const nlohmann::json d = game.Dump();
        const long long now = d["player"].is_object() ? d["player"]["point"].get<long long>() : -1;
        // a burst of gains closer together than a bite sound is heard as one
        if (points >= 0 && now > points) {
            if (frame / 60.0 - lastGain > 0.25) bites.push_back(frame / 60.0);
            lastGain = frame / 60.0;
        }
        points = now;
        const bool ended = d["level"]["isWin"].get<bool>() || d["level"]["isLose"].get<bool>();
        if (ended && !over) ends.push_back(frame / 60.0);
        over = ended;
    }
    ASSERT_TRUE(engine::Mixer::Get().StopRecording(error)) << error;
    engine::Mixer::Get().Close();
    const std::vector<int16_t> s = ReadSamples(path);
    std::filesystem::remove(path);

    ASSERT_FALSE(bites.empty()) << run.name << ": the bot ate nothing, so nothing was checked";
    if (run.ends) {
        EXPECT_FALSE(ends.empty()) << run.name << ": the level never ended, so its sound was not checked";
    }
    const int16_t peak = *std::max_element(s.begin(), s.end(), [](int16_t a, int16_t b) {
        return std::abs(static_cast<int>(a)) < std::abs(static_cast<int>(b));
    });
    EXPECT_LT(std::abs(static_cast<int>(peak)), 32767) << run.name << ": the mix reached full scale";

    // A sound starts near t: within 50 ms of it the level of 15 ms jumps well above the 15 ms before
    // (short windows, so a sound still ringing from just before does not hide a new one).
    auto heard = [&](double t) {
        for (double at = t - 0.05; at <= t + 0.05; at += 0.005)
            if (MeanLevel(s, at, at + 0.015) > 1.5 * MeanLevel(s, at - 0.015, at) + 300) return true;
        return false;
    };
    for (double t : bites) EXPECT_TRUE(heard(t)) << run.name << ": no sound at the bite at " << t << " s";
    for (double t : presses) EXPECT_TRUE(heard(t)) << run.name << ": no click at the press at " << t << " s";
    // a loss by a bite is heard at the bite, a few frames before the level counts as lost
    auto heardNear = [&](double t) {
        for (double at = t - 0.5; at <= t + 0.2; at += 1.0 / 60.0)
            if (heard(at)) return true;
        return false;
    };
    for (double t : ends)
        EXPECT_TRUE(heardNear(t)) << run.name << ": the level ended at " << t << " s unheard";
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedSound,
                         ::testing::Values(RunCase{"level0", 0, "", 30, true},
                                           RunCase{"moveLevel", 3, "", 40, true},
                                           RunCase{"survival", 0, "survival", 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reefbite::testing
