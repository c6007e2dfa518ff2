/*
 * Mixes the playing voices into a WAV file at the pace of the frame loop, with no device. A clock
 * keeps the playing state of each channel, while a parallel list of voices keeps the clip, read
 * position and volume. Advance turns the frame time into output frames, mixes, limits and writes
 * them, then moves the clock and clears the voices it has ended.
 */
#include "engine/audio/RecordingMixerBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int16_t Add(int16_t mixed, int sample, int volume) {
    // A volume of 64 steps adds half the sample: 20000 adds 10000. The sum is clamped because
    // enough loud voices can still pass 16 bits.
    const int v = mixed + sample * volume / 128;
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

RecordingMixerBackend::RecordingMixerBackend(int channels, WavWriter& out)
    : clock(channels), out(out), voices(static_cast<size_t>(std::max(channels, 0))) {}

bool RecordingMixerBackend::Start(int channel, const AudioClip& clip, float volume, bool loop) {
    // The clock goes first, so a refused start leaves the voice list as it was.
    if (!clock.Start(channel, clip, volume, loop)) return false;
    // a clip known by its length alone plays silently for that long, as it would on a device
    voices[static_cast<size_t>(channel)] =
        Voice{clip.audible() && clip.channels > 0 && clip.sampleRate > 0 ? &clip : nullptr, 0.0,
              MasterBus::VoiceSteps(volume), loop};
    return true;
}

void RecordingMixerBackend::Halt(int channel) {
    clock.Halt(channel);
    if (channel >= 0 && channel < static_cast<int>(voices.size()))
        voices[static_cast<size_t>(channel)] = Voice{};
}

void RecordingMixerBackend::SetVolume(int channel, float volume) {
    clock.SetVolume(channel, volume);
    if (channel >= 0 && channel < static_cast<int>(voices.size()))
        voices[static_cast<size_t>(channel)].volume = MasterBus::VoiceSteps(volume);
}

void RecordingMixerBackend::SetPaused(bool p) {
    paused = p;
    clock.SetPaused(p);
}

void RecordingMixerBackend::Forget(const AudioClip& clip) {
    for (size_t ch = 0; ch < voices.size(); ++ch) {
        if (voices[ch].clip == &clip) Halt(static_cast<int>(ch));
    }
}

void RecordingMixerBackend::Mix(int16_t* stereo, size_t frames) {
    std::fill(stereo, stereo + frames * 2, int16_t{0});
    // The silence is still written, so a pause takes up its real time in the file while positions
    // stand still.
    if (paused) return;
    for (Voice& v : voices) {
        if (v.clip == nullptr) continue;
        const AudioClip& clip = *v.clip;
        const size_t length = clip.frames();
        // A 22,050 Hz clip moves 0.5 per output frame at 44,100 Hz, so each of its frames is used
        // twice, without interpolation.
        const double step = static_cast<double>(clip.sampleRate) / RATE;
        const bool stereoClip = clip.channels >= 2;
        for (size_t f = 0; f < frames; ++f) {
            size_t at = static_cast<size_t>(v.position);
            if (at >= length) {
                if (!v.loop || length == 0) {
                    v.clip = nullptr;
                    break;
                }
                // Keeps the fraction across the loop point: in a clip of 100 frames, position
                // 100.5 becomes 0.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
                at = static_cast<size_t>(v.position);
            }
            const size_t i = at * static_cast<size_t>(clip.channels);
            const int left = clip.pcm[i];
            const int right = stereoClip ? clip.pcm[i + 1] : left;
            stereo[2 * f] = Add(stereo[2 * f], left, v.volume);
            stereo[2 * f + 1] = Add(stereo[2 * f + 1], right, v.volume);
            v.position += step;
        }
    }
    bus.Process(stereo, frames * 2);
}

void RecordingMixerBackend::Advance(float unscaledDt) {
    if (unscaledDt > 0) {
        // The fraction of a frame is carried over so the file does not fall behind: steps of 1/64
        // s owe 689.0625 frames each, so 689 are written and every sixteenth step writes 690.
        owed += static_cast<double>(unscaledDt) * RATE;
        const auto frames = static_cast<size_t>(owed);
        owed -= static_cast<double>(frames);
        block.resize(frames * 2);
        Mix(block.data(), frames);
        out.Write(block.data(), frames);
    }
    clock.Advance(unscaledDt);
    // the clock decides when a sound is over; a voice it ended is not heard past that
    for (size_t ch = 0; ch < voices.size(); ++ch) {
        if (!clock.IsPlaying(static_cast<int>(ch))) voices[ch] = Voice{};
    }
}

}  // namespace engine
