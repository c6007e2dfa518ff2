/*
 * Runs sounds through the shared mixer and checks which of them still play as time goes by, then
 * checks how a clip library replaces and completes its clips. The clips are generated in code, so
 * no sound files are needed. The fixture opens the mixer before a test and closes it after, and
 * mixer time moves only when a test calls Advance, so the results do not hang on the speed of the
 * machine. The library tests work without the mixer, on a library of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

// The sample count is seconds times rate cut to a whole number: 0.5 s at 8000 gives 4000 samples.
// Zero seconds gives an empty clip, which the tests of later-made clips build on.
AudioClip Tone(const std::string& name, float seconds, int rate = 8000) {
    AudioClip c;
    c.name = name;
    c.sampleRate = rate;
    c.pcm.assign(static_cast<size_t>(seconds * static_cast<float>(rate)), 1000);
    return c;
}

// Turns seconds into whole updates of 1/60 s: 0.4 gives 24, 1.1 gives 66. Rounding rather than
// cutting keeps a float product just under a whole number from losing an update.
void Advance(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Mixer::Get().Update(1.0f / 60.0f);
}

class HeadlessMixerTest : public ::testing::Test {
protected:
    void SetUp() override { Mixer::Get().Open(true); }
    void TearDown() override { Mixer::Get().Close(); }
};

TEST_F(HeadlessMixerTest, ASoundPlaysForItsClipsLengthAndALoopUntilStopped) {
    const AudioClip shortClip = Tone("short", 0.5f);
    AudioSource once(&shortClip);
    AudioSource loop(&shortClip, 1.0f, true);
    once.Play();
    loop.Play();
    Advance(0.4f);
    EXPECT_TRUE(once.IsPlaying());
    // 36 updates in all, 0.6 s, which is past the end of the 0.5 s clip.
    Advance(0.2f);
    EXPECT_FALSE(once.IsPlaying());
    Advance(3);
    EXPECT_TRUE(loop.IsPlaying());
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
}

TEST_F(HeadlessMixerTest, OneShotsOverlapAndStopWithTheirSource) {
    const AudioClip bite = Tone("bite", 1.0f);
    AudioSource pool;
    pool.PlayOneShot(&bite, 0.5f);
    pool.PlayOneShot(&bite, 1.0f);
    // The second one-shot of the same clip does not replace the first; both count.
    EXPECT_EQ(Mixer::Get().PlayingCount(), 2);
    EXPECT_TRUE(pool.IsPlaying());
    pool.Stop();
    EXPECT_EQ(Mixer::Get().PlayingCount(), 0);
}

TEST_F(HeadlessMixerTest, MutedSourcesKeepTheirTimingAndPausingHoldsTheClock) {
    const AudioClip clip = Tone("wave", 1.0f);
    AudioSource s(&clip);
    s.SetMute(true);
    s.Play();
    EXPECT_TRUE(s.IsPlaying()) << "muted, not stopped";
    Mixer::Get().SetPaused(true);
    Advance(5);
    EXPECT_TRUE(s.IsPlaying()) << "a paused mixer does not run its sounds out";
    Mixer::Get().SetPaused(false);
    // The five paused seconds must not count, so the sound still needs its full second; the extra
    // 0.1 s leaves room for rounding in the summed frame times.
    Advance(1.1f);
    EXPECT_FALSE(s.IsPlaying());
}

// A hold (another app's sound over ours) and the background pause each stand the voices still; the
// end of one does not let them go while the other lasts. One-shots asked for under a hold are dropped,
// a loop waits for its end.
TEST_F(HeadlessMixerTest, AHoldStandsTheVoicesStillDropsOneShotsAndOutlastsTheBackgroundPause) {
    const AudioClip clip = Tone("tune", 1.0f);
    AudioSource music(&clip, 1.0f, true);
    AudioSource effect(&clip);
    effect.Play();
    Mixer::Get().SetHeld(true);
    Mixer::Get().SetPaused(true);
    Mixer::Get().SetPaused(false);
    Advance(3);
    EXPECT_TRUE(effect.IsPlaying()) << "held where it was, not run out";
    AudioSource late(&clip);
    late.Play();
    EXPECT_FALSE(late.IsPlaying()) << "a one-shot under the hold is not played";
    music.Play();
    EXPECT_TRUE(music.IsPlaying()) << "a loop starts, held";
    // The pause starts before the hold ends, so there is no moment between them in which the
    // voices could run.
    Mixer::Get().SetPaused(true);
    Mixer::Get().SetHeld(false);
    Advance(3);
    EXPECT_TRUE(effect.IsPlaying()) << "still paused for the background";
    Mixer::Get().SetPaused(false);
    // The effect has not run at all so far, so it takes its whole second now, while the loop goes
    // on.
    Advance(1.1f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(HeadlessMixerTest, EmptyOrMissingClipsPlayNothingAndNeverCrash) {
    AudioClip empty;
    EXPECT_EQ(Mixer::Get().Play(&empty, 1, false), -1);
    EXPECT_EQ(Mixer::Get().Play(nullptr, 1, false), -1);
    AudioSource none;
    none.Play();
    EXPECT_FALSE(none.IsPlaying());
    Mixer::Get().Stop(12345);  // stale handles are ignored
}

TEST_F(HeadlessMixerTest, StaleVoiceHandlesNeverReadAsALaterSound) {
    const AudioClip clip = Tone("pop", 0.1f);
    const int first = Mixer::Get().Play(&clip, 1, false);
    Advance(0.2f);
    // The first sound is over by now, so its place may be used again; the new handle must differ
    // all the same.
    const int second = Mixer::Get().Play(&clip, 1, false);
    EXPECT_NE(first, second);
    EXPECT_FALSE(Mixer::Get().IsPlaying(first));
    EXPECT_TRUE(Mixer::Get().IsPlaying(second));
}

TEST(AudioClipLibraryTest, ReplacingAClipKeepsItsAddressSoHoldersPlayTheNewSound) {
    AudioClipLibrary library;
    const AudioClip* first = library.Add(Tone("wave", 0.5f));
    const AudioClip* second = library.Add(Tone("wave", 2.0f));
    EXPECT_EQ(first, second);
    EXPECT_NEAR(library.Get("wave")->length(), 2.0f, 1e-3f);
    EXPECT_EQ(library.Count(), 1u);
}

TEST(AudioClipLibraryTest, ClipsMadeLaterArriveOnPollUnlessReplacedMeanwhile) {
    AudioClipLibrary library;
    AudioClip declared = Tone("late", 0.0f);
    // With no samples yet, the clip takes its length from this count until the making function has
    // delivered.
    declared.pendingFrames = 800;
    const AudioClip* late = library.AddLater(declared, [] { return std::vector<int16_t>(800, 7); });
    AudioClip other = Tone("replaced", 0.0f);
    other.pendingFrames = 400;
    library.AddLater(other, [] { return std::vector<int16_t>(400, 9); });
    // 0.25 s at 8000 gives the 2000 samples of value 1000 checked below; the 400 samples of value
    // 9 must not overwrite them.
    const AudioClip* replaced = library.Add(Tone("replaced", 0.25f));  // a newer clip of that name wins
    EXPECT_EQ(late->frames(), 800u) << "its length is known at once";
    EXPECT_FALSE(late->audible());
    // The checks that follow need the made samples in place when this returns.
    library.FinishAll();
    EXPECT_TRUE(late->audible());
    EXPECT_EQ(late->pcm.front(), 7);
    EXPECT_EQ(replaced->pcm.size(), 2000u);
    EXPECT_EQ(replaced->pcm.front(), 1000);
    library.StopMaking();
}

TEST(AudioClipLibraryTest, UnknownClipNamesReadAsNone) {
    AudioClipLibrary library;
    EXPECT_EQ(library.Get("noSuchClip"), nullptr);
}

}  // namespace
