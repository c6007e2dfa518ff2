// The recording mixer: what it writes is what the device would play, and it never changes what the
// game sees of its sounds.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/HeadlessMixerBackend.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/RecordingMixerBackend.h"
#include "engine/audio/WavWriter.h"

using namespace engine;

namespace {

// Samples are interleaved, so a stereo clip holds two per frame. With one value throughout, a test
// can compare an output sample without knowing its position in the clip.
AudioClip Constant(int16_t value, size_t frames, int channels = 1) {
    AudioClip c;
    c.name = "c" + std::to_string(value);
    c.channels = channels;
    c.pcm.assign(frames * static_cast<size_t>(channels), value);
    return c;
}

// The process id in the name keeps test runs going on at the same time from writing over each
// other's files.
std::string TempWav(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("reefbite-rec-" + std::to_string(::getpid()) + "-" + name + ".wav"))
        .string();
}

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    uint32_t riffSize = 0, dataSize = 0;
    std::vector<int16_t> samples;
};

// Reads a little-endian number by starting at its highest byte: 44 AC 00 00 becomes 0xAC44, which
// is 44100. There is no bounds check, so the caller must make sure the bytes are there.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// Takes the fields from the fixed places of the plain 44-byte WAV header, so it suits only files
// whose samples follow that header directly. A missing or shorter file gives a Wav with all fields
// zero.
Wav Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (b.size() < 44) return w;
    w.riffSize = Le(b, 4, 4);
    w.channels = static_cast<int>(Le(b, 22, 2));
    w.rate = static_cast<int>(Le(b, 24, 4));
    w.bits = static_cast<int>(Le(b, 34, 2));
    w.dataSize = Le(b, 40, 4);
    // Goes to the end of the file instead of trusting the size in the header, so a test can hold
    // the two against each other. An odd last byte is left out.
    for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(static_cast<int16_t>(Le(b, i, 2)));
    return w;
}

TEST(RecordingMixer, MixesAsTheDeviceDoesVolumeStepsMonoOnBothSidesAndHeldToSixteenBits) {
    WavWriter sink;
    RecordingMixerBackend mixer(4, sink);
    const AudioClip mono = Constant(1000, 100);
    AudioClip stereo = Constant(0, 100, 2);
    // Left samples sit at even places and right ones at odd places.
    for (size_t f = 0; f < 100; ++f) stereo.pcm[2 * f] = 2000, stereo.pcm[2 * f + 1] = -2000;
    const AudioClip loud = Constant(30000, 100);

    struct Case {
        const char* what;
        std::vector<std::pair<const AudioClip*, float>> voices;
        int16_t left, right;
    };
    // Volume becomes a whole number of 128 steps before it is applied: 0.3 gives 38.4, cut to 38,
    // and 1000 * 38 / 128 gives 296 rather than 300. In the last case the sides add separately,
    // 1000 + 2000 on the left and 1000 - 2000 on the right.
    const std::vector<Case> cases = {
        {"mono at full volume on both sides", {{&mono, 1.0f}}, 1000, 1000},
        {"half volume is 64 of 128 steps", {{&mono, 0.5f}}, 500, 500},
        {"a step truncates toward zero", {{&mono, 0.3f}}, 1000 * 38 / 128, 1000 * 38 / 128},
        {"stereo keeps its sides", {{&stereo, 1.0f}}, 2000, -2000},
        {"voices add", {{&mono, 1.0f}, {&stereo, 1.0f}}, 3000, -1000},
    };
    for (const Case& c : cases) {
        // The cases share one mixer, so voices left from the case before would add to this one.
        for (int ch = 0; ch < 4; ++ch) mixer.Halt(ch);
        for (size_t i = 0; i < c.voices.size(); ++i)
            ASSERT_TRUE(mixer.Start(static_cast<int>(i), *c.voices[i].first, c.voices[i].second, false));
        // Ten frames of two samples each; index 18 below is the left side of the last frame.
        std::vector<int16_t> out(2 * 10);
        mixer.Mix(out.data(), 10);
        EXPECT_EQ(out[0], c.left) << c.what;
        EXPECT_EQ(out[1], c.right) << c.what;
        EXPECT_EQ(out[18], c.left) << c.what;
    }
}

// Two loud sounds together bend toward the ceiling instead of clipping; a quiet one passes as it is.
TEST(RecordingMixer, TheMasterBusKeepsLoudSumsBelowTheCeilingAndQuietOnesUntouched) {
    WavWriter sink;
    RecordingMixerBackend mixer(2, sink);
    const AudioClip loud = Constant(30000, 10);
    // Two voices of 30000 add up to 60000, more than a 16-bit sample can hold, so the bus has to
    // bend the sum.
    mixer.Start(0, loud, 1.0f, false);
    mixer.Start(1, loud, 1.0f, false);
    std::vector<int16_t> out(2 * 4);
    mixer.Mix(out.data(), 4);
    EXPECT_LT(out[0], static_cast<int>(MasterBus::CEILING * 32768));
    EXPECT_GT(out[0], static_cast<int>(MasterBus::KNEE * 32768)) << "still loud";
    EXPECT_EQ(out[0], out[1]);
    // the same sum louder than that still comes out below the ceiling, and never lower than a softer one
    mixer.SetMasterGain(4.0f);
    mixer.Start(0, loud, 1.0f, false);
    mixer.Start(1, loud, 1.0f, false);
    std::vector<int16_t> louder(2 * 4);
    mixer.Mix(louder.data(), 4);
    // At four times the gain the result may land on the rounded ceiling itself, so equality is
    // allowed here, unlike in the first mix.
    EXPECT_LE(louder[0], static_cast<int>(std::lround(MasterBus::CEILING * 32768)));
    EXPECT_GE(louder[0], out[0]);
    // below the knee the gain is all there is
    const AudioClip quiet = Constant(1000, 10);
    mixer.SetMasterGain(1.5f);
    // The loud voice on channel 1 still has frames left and would add to the quiet one.
    mixer.Halt(1);
    mixer.Start(0, quiet, 1.0f, false);
    mixer.Mix(out.data(), 1);
    EXPECT_EQ(1500, out[0]);
}

TEST(RecordingMixer, ASoundEndsWithItsClipALoopWrapsAndPausedTimeIsSilent) {
    WavWriter sink;
    RecordingMixerBackend mixer(2, sink);
    // Four frames of 100, 200, 300 and 400, so each output value tells which frame of the clip it
    // came from.
    AudioClip ramp = Constant(0, 4);
    for (int16_t i = 0; i < 4; ++i) ramp.pcm[static_cast<size_t>(i)] = static_cast<int16_t>(100 * (i + 1));
    std::vector<int16_t> out(2 * 6);

    mixer.Start(0, ramp, 1.0f, false);
    mixer.Mix(out.data(), 6);
    // The clip fills four of the six frames and the rest is silence; the loop below fills those
    // two with 100 and 200 again.
    EXPECT_EQ((std::vector<int16_t>{100, 100, 200, 200, 300, 300, 400, 400, 0, 0, 0, 0}), out);

    mixer.Start(0, ramp, 1.0f, true);
    mixer.Mix(out.data(), 6);
    EXPECT_EQ((std::vector<int16_t>{100, 100, 200, 200, 300, 300, 400, 400, 100, 100, 200, 200}), out);

    mixer.SetPaused(true);
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(0, out[0]);
    mixer.SetPaused(false);
    mixer.Mix(out.data(), 1);
    // Six frames of a four-frame loop end after the value 200, so 300 comes next; the two paused
    // frames must not have moved that place on.
    EXPECT_EQ(300, out[0]) << "a pause holds the sound where it was";
}

TEST(RecordingMixer, KeepsTheSamePlayingStateAsTheSilentMixerFrameByFrame) {
    WavWriter sink;
    RecordingMixerBackend recorded(3, sink);
    HeadlessMixerBackend silent(3);
    AudioClip shortClip = Constant(10, 4410);  // 0.1 s
    AudioClip declared;                        // known by its length only
    // Half a second without a single sample: the recorder has nothing to mix here, yet must keep
    // the channel playing as long as the silent mixer does.
    declared.pendingFrames = 22050;
    for (MixerBackend* m : {static_cast<MixerBackend*>(&recorded), static_cast<MixerBackend*>(&silent)}) {
        m->Start(0, shortClip, 1, false);
        m->Start(1, declared, 1, false);
        m->Start(2, shortClip, 1, true);
    }
    // One second outlasts both sounds that end, at about frames 6 and 30, so the comparison covers
    // their ends as well as the loop that goes on.
    for (int frame = 0; frame < 60; ++frame) {
        recorded.Advance(1.0f / 60.0f);
        silent.Advance(1.0f / 60.0f);
        for (int ch = 0; ch < 3; ++ch)
            ASSERT_EQ(silent.IsPlaying(ch), recorded.IsPlaying(ch)) << "channel " << ch << " frame " << frame;
    }
}

TEST(RecordingMixer, TheMixerWritesAWavFileOfTheRunsLengthTheSameEveryTime) {
    const AudioClip clip = Constant(1234, 44100 / 10);
    std::vector<std::vector<int16_t>> runs;
    for (int run = 0; run < 2; ++run) {
        const std::string path = TempWav("run" + std::to_string(run));
        Mixer& mixer = Mixer::Get();
        mixer.Open(true);
        std::string error;
        ASSERT_TRUE(mixer.StartRecording(path, error)) << error;
        EXPECT_TRUE(mixer.IsRecording());
        for (int frame = 0; frame < 60; ++frame) {
            // Played before the update of frame 30, so the clip must begin with the first sample
            // that this update writes.
            if (frame == 30) mixer.Play(&clip, 1.0f, false);
            mixer.Update(1.0f / 60.0f);
        }
        ASSERT_TRUE(mixer.StopRecording(error)) << error;
        mixer.Close();
        const Wav w = Read(path);
        EXPECT_EQ(44100, w.rate);
        EXPECT_EQ(2, w.channels);
        EXPECT_EQ(16, w.bits);
        // The count covers both sides, 88200 for a second; the tolerance of four samples is two
        // frames, for rounding when frame times become samples.
        EXPECT_NEAR(44100.0 * 2, static_cast<double>(w.samples.size()), 2.0 * 2) << "one second of frames";
        EXPECT_EQ(w.samples.size() * 2, w.dataSize);
        // The RIFF size leaves out the first 8 bytes of the file, so 36 of the 44 header bytes are
        // added to the data.
        EXPECT_EQ(w.dataSize + 36, w.riffSize);
        // silent until frame 30, then the clip
        const size_t at = 30 * 735 * 2;
        EXPECT_EQ(0, w.samples[at - 2]);
        EXPECT_EQ(1234, w.samples[at]);
        runs.push_back(w.samples);
        std::filesystem::remove(path);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(RecordingMixer, AFileThatCannotBeWrittenIsRefusedWithItsPath) {
    Mixer& mixer = Mixer::Get();
    mixer.Open(true);
    std::string error;
    const std::string path = "/nonexistent-folder/out.wav";
    EXPECT_FALSE(mixer.StartRecording(path, error));
    EXPECT_NE(std::string::npos, error.find(path)) << error;
    EXPECT_FALSE(mixer.IsRecording());
    mixer.Close();

    // a full disk at the end is reported, not passed as success
    if (std::filesystem::exists("/dev/full")) {
        // This Linux device can be opened, but writing to it fails as on a full disk.
        WavWriter w;
        // Whether opening already fails depends on when the header reaches the device, so both
        // outcomes pass, as long as a failure leaves an error text.
        ASSERT_TRUE(w.Open("/dev/full", 44100, 2) || !w.error().empty());
        std::vector<int16_t> second(44100 * 2, 7);
        w.Write(second.data(), 44100);
        // Buffered writes may fail only when they are flushed, so closing has to report the
        // failure too.
        EXPECT_FALSE(w.Close());
        EXPECT_NE(std::string::npos, w.error().find("/dev/full")) << w.error();
    }
}

}  // namespace
