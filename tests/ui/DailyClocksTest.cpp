/*
 * Checks the day countdown and the play timer by running small engine scenes frame by frame and
 * reading the label, the saved record and the static counters. The countdown tests replace the
 * wall clock with a number they move themselves, and keep one in-memory store across engine
 * restarts, so closing the game and coming back later takes no real waiting. The play timer test
 * changes the engine's time scale instead. The log switch, the current store and the clock hook
 * are global, so the tests put them back when they end.
 */
#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/DataGame.h"
#include "data/DayRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/play/TimeCountManager.h"
#include "ui/CountDownDaily.h"

namespace reefbite::testing {
namespace {

TEST(DayLabel, ShowsTheDayAndWholeHoursMinutesSecondsLeft) {
    struct Case {
        int day;
        float left;
        const char* text;
    };
    // 47099 is 13 * 3600 + 4 * 60 + 59, hence 13:04:59. The last row shows that a full day reads
    // 24:00:00 and does not wrap to zero.
    const Case cases[] = {
        {0, 47099.0f, "Day 0: 13:04:59"},
        {3, 3600 + 120 + 5.6f, "Day 3: 01:02:05"},  // seconds are cut, not rounded
        {12, 59.99f, "Day 12: 00:00:59"},
        {1, 0, "Day 1: 00:00:00"},
        {1, -250, "Day 1: 00:00:00"},  // an overdue day shows nothing left
        {2, 86400, "Day 2: 24:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountDownDaily::Format(c.day, c.left), c.text) << c.left;
}

// A day label on its own with a clock the test moves.
class DailyCountdown : public ::testing::Test {
protected:
    // Outlives each engine a test builds, so a second Start() finds what the first run saved.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    std::unique_ptr<engine::Engine> engine;
    CountDownDaily* countdown = nullptr;
    // Seconds since the epoch, read afresh at each call of the clock hook, so changing it moves
    // the game's clock at once.
    int64_t now = 0;
    int64_t midnight = 0;

    // The clock starts at 18:30 local time on 10 June 2026 (tm_mon counts from 0), which leaves 5
    // h 30 min to the next midnight, the 05:30:00 the tests expect. A tm_isdst of -1 lets mktime
    // work out summer time, so the tests hold in the machine's own zone.
    void SetUp() override {
        engine::Debug::logEnabled = false;
        engine::KeyValueStore::SetCurrent(store.get());
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 5;
        t.tm_mday = 10;
        t.tm_hour = 18;
        t.tm_min = 30;
        t.tm_isdst = -1;
        now = static_cast<int64_t>(std::mktime(&t));
        midnight = DayRecord::LocalMidnight(now);
        DayRecord::Now = [this] { return now; };
    }
    // Stands for launching the game. Reset the old engine before calling it again: the assignment
    // builds the new engine first, so two would be alive at once. The label's text is attached
    // before any frame runs.
    void Start() {
        engine = std::make_unique<engine::Engine>();
        engine->scene().CreateObject("DataGame")->AddComponent<DataGame>();
        engine::GameObject* label = engine->scene().CreateObject("timerText");
        countdown = label->AddComponent<CountDownDaily>();
        countdown->timerText = label->AddComponent<engine::ui::Text>();
    }
    // The engine goes first, while the store and clock it may use are still in place. The hook
    // captures this fixture, so it must not outlast it.
    void TearDown() override {
        engine.reset();
        DayRecord::Now = nullptr;
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Debug::logEnabled = true;
    }
    std::string Label() const { return countdown->timerText->text; }
};

TEST_F(DailyCountdown, FirstStartIsDayZeroEndingAtNextMidnight) {
    Start();
    engine->Step(2);  // the first frame starts the day, the next shows it
    EXPECT_EQ(DataGame::CURRENT_DAY, 0);
    EXPECT_EQ(store->GetInt(DataGame::DAY), 0);
    EXPECT_EQ(store->GetString(DayRecord::DAY_TIME), std::to_string(midnight));
    EXPECT_EQ(Label(), "Day 0: 05:30:00");
    // 65 seconds off 05:30:00 leaves 05:28:55, and one frame is enough to show and save it.
    now += 65;
    engine->Step(1);
    EXPECT_EQ(Label(), "Day 0: 05:28:55");
    EXPECT_FLOAT_EQ(store->GetFloat(DayRecord::DAY_TIME_LEFT), 5 * 3600 + 28 * 60 + 55);
}

TEST_F(DailyCountdown, DaysAwayAdvanceTheCounterByOneAndStartTodayAtMidnight) {
    Start();
    engine->Step(2);
    // Closes the game but keeps the store, so the next launch meets a record five days old. The
    // counter then goes from 0 to 1, not to 5.
    engine.reset();
    now += 5 * 86400;  // away for five days
    Start();
    engine->Step(1);
    EXPECT_EQ(Label(), "Day 0: 00:00:00") << "the overdue day shows nothing left for a frame";
    engine->Step(2);
    EXPECT_EQ(DataGame::CURRENT_DAY, 1);
    EXPECT_EQ(store->GetString(DayRecord::DAY_TIME), std::to_string(DayRecord::LocalMidnight(now)));
    EXPECT_EQ(Label(), "Day 1: 05:30:00");
}

TEST_F(DailyCountdown, ClockSetBackOrDamagedDayRecordRestartsTheDayWithoutCountingOne) {
    struct Case {
        const char* what;
        std::string dayTime;
        int64_t clockShift;
    };
    // An empty `dayTime` leaves the saved record alone, so only the clock moves. 17000x begins
    // with valid digits, so it catches a reader that stops at the first bad character.
    const Case cases[] = {
        {"clock set back two days", "", -2 * 86400},
        {"day start not a number", "yesterday", 0},
        {"day start with trailing junk", "17000x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, and without this the second would start from the first one's
        // record.
        store->DeleteAll();
        Start();
        engine->Step(2);
        ASSERT_EQ(DataGame::CURRENT_DAY, 0);
        if (!c.dayTime.empty()) store->SetString(DayRecord::DAY_TIME, c.dayTime);
        now += c.clockShift;
        ::testing::internal::CaptureStderr();
        engine->Step(2);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // A damaged record is told, naming the key and what it held; a clock set back is not damage.
        if (c.dayTime.empty())
            EXPECT_EQ(said.find("is not a day"), std::string::npos) << said;
        else
            EXPECT_NE(said.find("reefbite: saved DayTime_ \"" + c.dayTime + "\""), std::string::npos) << said;
        EXPECT_EQ(DataGame::CURRENT_DAY, 0);
        // `now` is still shifted here, so after the clock is set back the record must hold the
        // earlier day's midnight.
        EXPECT_EQ(store->GetString(DayRecord::DAY_TIME), std::to_string(DayRecord::LocalMidnight(now)));
        EXPECT_EQ(Label(), "Day 0: 05:30:00");
        // Undone so that the next case starts at 18:30 on the same day again.
        now -= c.clockShift;
        engine.reset();
    }
}

TEST(PlayTimer, CountsRealSecondsThroughPauseAndSlowMotion) {
    engine::Debug::logEnabled = false;
    {
        engine::Engine engine;
        engine.scene().CreateObject("TimeCountManager")->AddComponent<TimeCountManager>();
        EXPECT_EQ(TimeCountManager::GetTime(), 0);
        engine.Step(60);
        engine::Time::Current().timeScale = 0;  // settings open
        engine.Step(120);
        engine::Time::Current().timeScale = 0.1f;  // mutation
        engine.Step(60);
        // 60 + 120 + 60 frames at 60 a second make 4 real seconds. Scaled time would come to only
        // 1.1 (1 + 0 + 0.1), so a timer that followed timeScale would fail here.
        EXPECT_EQ(TimeCountManager::GetTime(), 4);
        engine::Time::Current().timeScale = 1;
        // The player fish restarts the routine when it is enabled; the count carries on.
        engine.Step(30);
        // Called half a second into a count. The 5 below fits whether that half is kept or
        // dropped, but a count begun again from 0 would read 1.
        TimeCountManager::StartTimeCount();
        engine.Step(60);
        EXPECT_EQ(TimeCountManager::GetTime(), 5);
    }
    // Checked outside the block because the engine must be destroyed first, taking the manager
    // with it; a pointer left behind would dangle into later tests.
    EXPECT_EQ(TimeCountManager::instance, nullptr);
    engine::Debug::logEnabled = true;
}

}  // namespace
}  // namespace reefbite::testing
