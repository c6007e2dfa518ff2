/*
 * Simulates playback by timing alone. Start records a clip's length in seconds, Advance adds frame
 * time to the channels that are playing, and a channel that does not loop ends once its elapsed
 * time reaches that length. Channel numbers out of range are ignored or reported as not playing.
 */
#include "engine/audio/HeadlessMixerBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

HeadlessMixerBackend::HeadlessMixerBackend(int channels)
    : channels(static_cast<size_t>(std::max(channels, 0))) {}

bool HeadlessMixerBackend::Start(int channel, const AudioClip& clip, float volume, bool loop) {
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return false;
    Channel& c = channels[static_cast<size_t>(channel)];
    // 22050 frames at 44100 Hz last 0.5 s. A rate below 1 counts as 1, which avoids dividing by
    // zero.
    c.length = static_cast<double>(clip.frames()) / std::max(clip.sampleRate, 1);
    c.elapsed = 0;
    c.loop = loop;
    c.volume = volume;
    // an empty clip is over as soon as it starts, looping or not
    c.playing = c.length > 0;
    return true;
}

void HeadlessMixerBackend::Halt(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return;
    channels[static_cast<size_t>(channel)].playing = false;
}

bool HeadlessMixerBackend::IsPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return false;
    return channels[static_cast<size_t>(channel)].playing;
}

void HeadlessMixerBackend::SetVolume(int channel, float volume) {
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return;
    channels[static_cast<size_t>(channel)].volume = volume;
}

void HeadlessMixerBackend::Advance(float unscaledDt) {
    if (paused || unscaledDt <= 0) return;
    for (Channel& c : channels) {
        if (!c.playing) continue;
        c.elapsed += unscaledDt;
        if (c.loop) {
            // Keeps the overshoot, so a 1 s loop at 0.9 s advanced by 0.3 s lands on 0.2 s. The
            // length is above zero here because Start never marks an empty clip as playing.
            c.elapsed = std::fmod(c.elapsed, c.length);
        } else if (c.elapsed >= c.length) {
            c.playing = false;
        }
    }
}

}  // namespace engine
