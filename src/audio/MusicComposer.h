#pragma once
// The background tune: a gentle underwater loop composed in code and rendered by the synthesiser.
//
// 24 bars at 90 beats a minute (64 s), in three sections: A (I-vi-IV-V twice, mallet melody over
// pads, bass and a shaker), B (IV-V-iii-vi, ii-V-I-V: a flute line, arpeggios and a soft kick enter)
// and A' (the opening progression again with an ornamented melody doubled by the flute, snaps on 2
// and 4). The last bar ends on V and leads back into bar 1. Every note and echo is written into the
// buffer modulo the loop's length, so the tails of the last bars sound over the first ones and the
// join is seamless. Notes that repeat (same instrument, pitch and length) share one sound. The mix is
// made in blocks (twice: once for its loudest sample, once to write the clip), never in whole-track
// buffers, and holds only the sounds playing around the current block: a sound is rendered when it is
// needed and let go when it is not needed again within a few seconds (about 5 MB at 48 kHz instead of
// 28 MB for all of them, for about three times the synthesis time, on the clip worker).
#include <cstddef>
#include <string>

#include "engine/audio/AudioClip.h"

namespace reefbite {

class MusicComposer {
public:
    static constexpr float BPM = 90.0f;
    static constexpr int BARS = 24;
    static constexpr int BEATS_PER_BAR = 4;
    /// Length of one pass of the loop in seconds.
    static constexpr float LoopSeconds() { return BARS * BEATS_PER_BAR * 60.0f / BPM; }
    /// Sample frames in one loop at `sampleRate` (the length of the clip Make gives).
    static size_t Frames(int sampleRate);
    /// Renders the tune as a stereo clip at `sampleRate`, exactly one loop long.
    static engine::AudioClip Make(std::string name, int sampleRate);
};

}  // namespace reefbite
