// The audio controller on the synthesised clips and the headless mixer.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/GameClips.h"
#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace reefbite {
namespace {

// Gives each test its own in-memory settings, engine and DataGame, while the mixer is the one
// shared through Mixer::Get(). The controller is not created in SetUp: a test calls Make() when
// its settings or recording are ready, because the controller takes these into account as it
// wakes. `sound` is null until then.
class Sound : public ::testing::Test {
protected:
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    std::unique_ptr<engine::Engine> engine;
    MusicsManager* sound = nullptr;

    void SetUp() override {
        // The store becomes current before DataGame is added, so whatever is read through the
        // current store comes from this test's own one.
        engine::KeyValueStore::SetCurrent(store.get());
        engine = std::make_unique<engine::Engine>();
        engine->scene().CreateObject("DataGame")->AddComponent<DataGame>();
    }
    void Make() { sound = engine->scene().CreateObject("MusicsManager")->AddComponent<MusicsManager>(); }
    void TearDown() override {
        // The mixer outlives the fixture, so its sounds are stopped here or they would carry over
        // into the next test. The engine goes while the store is still current, and the pointer is
        // cleared before the store itself is destroyed with the fixture.
        engine::Mixer::Get().StopAll();
        engine.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
    }
    // Moves only the mixer's time, not the scene. The half rounds to the nearest frame: 0.33 s is
    // 19.8 frames and runs as 20.
    static void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine::Mixer::Get().Update(1.0f / 60.0f);
    }
    // Counts the one-shot pool alone; the bubble, count-up and music sources are separate members
    // and do not add to it.
    int BusyPool() const {
        int n = 0;
        for (const engine::AudioSource& s : sound->Sounds) n += s.IsPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(Sound, EveryEffectHasItsSynthesisedClip) {
    Make();
    for (const engine::AudioClip* clip : {sound->seaWave,
                                          sound->win,
                                          sound->bite,
                                          sound->fighting,
                                          sound->confenti,
                                          sound->lose,
                                          sound->chainUnstable,
                                          sound->chainBreak,
                                          sound->mutantEat,
                                          sound->mutantPoof,
                                          sound->pearlCollect,
                                          sound->explode,
                                          sound->blackScrollCharge,
                                          sound->blackScrollHit,
                                          sound->shieldUp,
                                          sound->shieldDown,
                                          sound->rage,
                                          sound->lightUp,
                                          sound->evolve,
                                          sound->pop,
                                          sound->purchased}) {
        // Stops the test on a null clip, since the next line reads through the pointer.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.0f) << clip->name;
    }
    ASSERT_FALSE(sound->Musics.empty());
    EXPECT_NE(sound->Musics[0].GetClip(), nullptr);
}

// The clips are kept for the process: a controller that wakes on a mixer that can be heard gets
// clips it can hear, even when an earlier one, without a device, only needed their lengths.
TEST_F(Sound, AControllerOnARecordingHearsEveryClipAfterOneThatRanSilent) {
    Make();
    engine->scene().Destroy(sound->gameObject());
    // Destroy alone leaves the removal pending; the flush carries it out, so the first controller
    // is gone before the second one is made.
    engine->scene().FlushDestroyed();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("reefbite-hear-clips-" + std::to_string(::getpid()) + ".wav"))
                                 .string();
    std::string error;
    // Recording has to begin before the second Make(), as the controller settles on waking whether
    // its clips must be audible.
    ASSERT_TRUE(engine::Mixer::Get().StartRecording(path, error)) << error;
    Make();
    for (std::string_view name : GameClips::Names())
        EXPECT_TRUE(MusicsManager::Clip(name)->audible()) << name << " would be silent in the recording";
    EXPECT_TRUE(engine::Mixer::Get().StopRecording(error)) << error;
    std::filesystem::remove(path);
}

TEST_F(Sound, OneShotsTakeFreePoolSourcesAndAreDroppedWhenAllAreBusy) {
    Make();
    for (int i = 0; i < MusicsManager::SOUND_POOL; ++i) sound->PlayExplode(true);
    EXPECT_EQ(BusyPool(), MusicsManager::SOUND_POOL);
    sound->PlayBite();  // dropped
    EXPECT_EQ(BusyPool(), MusicsManager::SOUND_POOL);
    sound->PlayExplode(false);
    // All the explosions started at the same moment, so one clip length ends them all; the extra
    // 0.1 s covers the rounding to whole frames.
    Advance(sound->explode->length() + 0.1f);
    EXPECT_EQ(BusyPool(), 0) << "a one-shot frees its source when it ends";
    sound->PlayOneShot(sound->win, SourceAudio::Music, 1);
    sound->PlayOneShot(sound->win, SourceAudio::Effect, 1);
    EXPECT_EQ(BusyPool(), 0) << "music and effect kinds make no sound";
}

TEST_F(Sound, WithSoundOffLoopsDoNotStartAndOneShotsStillTakeASource) {
    // Set before Make(), so the controller picks the switch up as it wakes; the check of `soundOn`
    // below confirms this.
    DataGame::instance->SetSoundOn(false);
    Make();
    EXPECT_EQ(sound->soundOn, 0.0f);
    sound->PlayBubble(true);
    sound->PlayPearlIncrease(true);
    EXPECT_FALSE(sound->bubble.IsPlaying());
    EXPECT_FALSE(sound->pearlIncrease.IsPlaying());
    sound->PlayPop(true);
    EXPECT_EQ(BusyPool(), 1);

    // A loop that was running when sound went off keeps going until stopped.
    sound->soundOn = 1;
    sound->PlayBubble(true);
    sound->soundOn = 0;
    Advance(3);
    EXPECT_TRUE(sound->bubble.IsPlaying());
    sound->PlayBubble(false);
    EXPECT_FALSE(sound->bubble.IsPlaying());
}

TEST_F(Sound, MusicSwitchMutesTheBackgroundMusicThatStillPlays) {
    Make();
    sound->PlayBackgroundMusic(true);
    DataGame::instance->SetMusicOn(false);
    // Changing the setting in DataGame is followed by SetMusic(), which brings the source into
    // line with it. The source is muted rather than stopped, so unmuting needs no new call to
    // play.
    sound->SetMusic();
    EXPECT_TRUE(sound->Musics[0].IsPlaying());
    EXPECT_TRUE(sound->Musics[0].IsMuted());
    DataGame::instance->SetMusicOn(true);
    sound->SetMusic();
    EXPECT_FALSE(sound->Musics[0].IsMuted());
    sound->PlayMusic(5, true);  // no such source: nothing
    sound->PlayMusic(-1, true);
    sound->PlayBackgroundMusic(false);
    EXPECT_FALSE(sound->Musics[0].IsPlaying());
}

TEST_F(Sound, TheCountUpSoundRestartsFromItsBeginning) {
    Make();
    const float length = sound->pearlIncrease.GetClip()->length();
    // Rules out a clip so short that rounding to 1/60 s frames would swamp the fractions of its
    // length used below.
    ASSERT_GT(length, 0.1f);
    sound->PlayPearlIncrease(true);
    Advance(length * 0.7f);
    sound->PlayPearlIncrease(true);
    // For a clip of 1 s, 42 and then 36 frames have passed, 78 since the first start. Without a
    // restart the sound would have ended at 60, but the restarted one is only at 36. The last step
    // adds 30, reaching 66, and so it ends.
    Advance(length * 0.6f);
    EXPECT_TRUE(sound->pearlIncrease.IsPlaying()) << "a restart plays the whole clip again";
    Advance(length * 0.5f);
    EXPECT_FALSE(sound->pearlIncrease.IsPlaying());
}

}  // namespace
}  // namespace reefbite
