// The game's synthesised clips: every one is made, audible, and the tune is long and varied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/GameClips.h"
#include "engine/audio/AudioClipLibrary.h"

namespace reefbite {
namespace {

using engine::AudioClip;
using engine::AudioClipLibrary;

TEST(GameClipsTest, EveryGameClipIsSynthesisedAndTheMusicIsALongTune) {
    AudioClipLibrary library;
    GameClips::Synthesize(library, 11025);
    for (std::string_view name : GameClips::Names()) {
        const AudioClip* clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        const bool audible =
            std::any_of(clip->pcm.begin(), clip->pcm.end(), [](int16_t v) { return std::abs(v) > 200; });
        EXPECT_TRUE(audible) << name << " is silent";
    }
    const AudioClip* music = library.Get(GameClips::MUSIC);
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 60.0f);
    // Not one held tone: the tune's loudness varies from bar to bar.
    const size_t bar = static_cast<size_t>(music->sampleRate) * static_cast<size_t>(music->channels) * 2;
    double lo = 1e18, hi = 0;
    for (size_t start = 0; start + bar <= music->pcm.size(); start += bar) {
        double energy = 0;
        for (size_t i = start; i < start + bar; i += 7)
            energy += std::abs(static_cast<double>(music->pcm[i]));
        lo = std::min(lo, energy);
        hi = std::max(hi, energy);
    }
    EXPECT_GT(hi, lo * 1.2);
}

// Headless runs only declare the clips: their lengths must be the synthesised ones to the sample, or
// the silent mixer's playing state (which decides which pool source a sound takes) would drift.
TEST(GameClipsTest, DeclaredAndBackgroundMadeClipsAgreeWithTheSynthesisedOnes) {
    constexpr int RATE = 8000;
    AudioClipLibrary made, declared, later;
    GameClips::Synthesize(made, RATE);
    GameClips::Declare(declared, RATE);
    GameClips::MakeInBackground(later, RATE);
    for (std::string_view name : GameClips::Names()) {
        const AudioClip* d = declared.Get(name);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_FALSE(d->audible()) << name;
        EXPECT_EQ(d->frames(), made.Get(name)->frames()) << name;
        EXPECT_EQ(d->channels, made.Get(name)->channels) << name;
        EXPECT_EQ(later.Get(name)->frames(), made.Get(name)->frames())
            << name << " is known before it is made";
    }
    later.FinishAll();
    EXPECT_EQ(later.Poll(), 0u);
    for (std::string_view name : GameClips::Names())
        EXPECT_EQ(later.Get(name)->pcm, made.Get(name)->pcm) << name << " differs when made on the worker";
}

}  // namespace
}  // namespace reefbite
