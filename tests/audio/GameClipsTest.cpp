// The game's synthesised clips: every one is made, audible, and the tune is long and varied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/GameClips.h"
#include "audio/MusicComposer.h"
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

// The tune loops for the whole game: where its end meets its start there must be no click, a jump
// larger than the tune itself ever makes from one sample to the next.
TEST(GameClipsTest, TheMusicLoopsWithoutAClick) {
    const AudioClip music = MusicComposer::Make(std::string(GameClips::MUSIC), 44100);
    const size_t frames = music.frames();
    ASSERT_GT(frames, 2u);
    const auto ch = static_cast<size_t>(music.channels);
    for (size_t side = 0; side < ch; ++side) {
        auto at = [&](size_t f) { return static_cast<int>(music.pcm[f * ch + side]); };
        std::vector<int> steps;
        for (size_t f = 1; f < frames; ++f) steps.push_back(std::abs(at(f) - at(f - 1)));
        std::sort(steps.begin(), steps.end());
        const int typical = steps[steps.size() * 999 / 1000];  // what the tune does often
        const int seam = std::abs(at(0) - at(frames - 1));
        EXPECT_LE(seam, typical) << "side " << side << ": the loop's seam jumps by " << seam;
        // and the level does not drop to silence at the seam: the end's last 20 ms and the start's
        // first 20 ms are both the tune
        const size_t edge = 44100 / 50;
        double end = 0, start = 0;
        for (size_t f = 0; f < edge; ++f) end += std::abs(at(frames - 1 - f)), start += std::abs(at(f));
        EXPECT_GT(std::min(end, start), 0.0) << "side " << side;
    }
}

}  // namespace
}  // namespace reefbite
