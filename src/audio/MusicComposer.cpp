#include "audio/MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace reefbite {
namespace {

using namespace engine::synth;
using engine::AudioClip;

// Written in C major, played in B-flat: lower and warmer.
constexpr int TRANSPOSE = -2;

// Pad is a whole chord (its midi field indexes CHORDS); it is mixed from PadTone notes.
enum class Instrument { Mallet, Flute, Pad, PadTone, Bass, Pluck, Kick, Shaker, Snap, Bubble };

struct Note {
    float beat;   // from the start of the loop
    float beats;  // held for
    int midi;
    float gain;
    float pan;  // -1 left .. 1 right
    Instrument instrument;
    int variant = 0;  // pads: 0 left voice, 1 right voice; bubbles: a seed
};

// ---- the score ----------------------------------------------------------------------------------

int ParsePitch(std::string_view s) {
    static constexpr int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int pc = STEPS[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') ++pc, ++i;
    if (i < s.size() && s[i] == 'b') --pc, ++i;
    int octave = s[i] - '0';
    return 12 * (octave + 1) + pc;
}

/// Appends a line written as "E5:1.5 G5:.5 r:1 ..." (pitch or rest, then length in beats).
float AddLine(std::vector<Note>& out, float beat, std::string_view line, Instrument inst, float gain,
              float pan, int octaveShift = 0) {
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) break;
        size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        std::string_view token = line.substr(pos, end - pos);
        size_t colon = token.find(':');
        float beats = std::stof(std::string(token.substr(colon + 1)));
        if (token[0] != 'r')
            out.push_back(
                {beat, beats, ParsePitch(token.substr(0, colon)) + 12 * octaveShift, gain, pan, inst});
        beat += beats;
        pos = end;
    }
    return beat;
}

struct Chord {
    int bass;
    int tones[4];
};
// Pad voicings around middle C and the bass root below them.
constexpr Chord CHORDS[] = {
    {48, {60, 64, 67, 71}},  // Cmaj7
    {45, {57, 60, 64, 67}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {43, {55, 59, 62, 69}},  // G add9
    {40, {52, 55, 59, 62}},  // Em7
    {50, {53, 57, 60, 62}},  // Dm7 (F A C D over D)
};
enum ChordName { I, VI, IV, V, III, II };

constexpr int PROGRESSION[MusicComposer::BARS] = {
    I,  VI, IV,  V,  I,  VI, IV, V,  // A
    IV, V,  III, VI, II, V,  I,  V,  // B
    I,  VI, IV,  V,  I,  VI, IV, V,  // A'
};

// The melody, four bars a line.
constexpr std::string_view MELODY_A =
    "E5:1.5 G5:.5 C6:1 B5:.5 G5:.5  A5:1.5 E5:.5 C5:1 E5:1  F5:1 A5:1 C6:1 A5:.5 G5:.5  D5:1.5 G5:.5 B4:2 "
    "E5:1.5 G5:.5 C6:1 D6:.5 E6:.5  C6:1.5 B5:.5 A5:1 E5:1  F5:.5 A5:.5 C6:1 E6:1 D6:.5 C6:.5  B5:1 G5:1 "
    "D5:1 r:1";
constexpr std::string_view MELODY_B =
    "A5:2 C6:1 A5:1  B5:2 D6:1 B5:1  G5:1.5 B5:.5 E6:1 D6:1  C6:3 r:1 "
    "D6:1 C6:.5 A5:.5 F5:1 A5:1  G5:1 B5:1 D6:1.5 C6:.5  E6:2 D6:1 C6:1  D6:3 r:1";
constexpr std::string_view MELODY_A2 =
    "E5:1 G5:.5 A5:.5 C6:1 B5:.5 G5:.5  A5:1 C6:.5 A5:.5 E5:1 G5:1  F5:.5 G5:.5 A5:1 C6:1 A5:.5 G5:.5  "
    "D5:1 G5:.5 A5:.5 B5:2 "
    "C6:1 E6:.5 D6:.5 C6:1 G5:1  A5:1.5 C6:.5 E6:1 C6:1  F6:1 E6:.5 C6:.5 A5:1 C6:1  B5:1 A5:.5 G5:.5 D5:1 "
    "r:1";

std::vector<Note> Compose() {
    std::vector<Note> notes;
    const float bar = MusicComposer::BEATS_PER_BAR;

    AddLine(notes, 0, MELODY_A, Instrument::Mallet, 0.32f, 0.05f);
    AddLine(notes, 8 * bar, MELODY_B, Instrument::Flute, 0.26f, -0.05f);
    AddLine(notes, 8 * bar, MELODY_B, Instrument::Mallet, 0.12f, 0.2f);
    AddLine(notes, 16 * bar, MELODY_A2, Instrument::Mallet, 0.3f, 0.05f);
    AddLine(notes, 16 * bar, MELODY_A2, Instrument::Flute, 0.12f, -0.15f, -1);

    for (int b = 0; b < MusicComposer::BARS; ++b) {
        const Chord& c = CHORDS[PROGRESSION[b]];
        const Chord& next = CHORDS[PROGRESSION[(b + 1) % MusicComposer::BARS]];
        const float at = static_cast<float>(b) * bar;
        const bool sectionB = b >= 8 && b < 16, sectionA2 = b >= 16;

        // pads: the chord on each side, the two sides detuned against each other
        notes.push_back({at, bar, PROGRESSION[b], 0.075f, -1, Instrument::Pad, 0});
        notes.push_back({at, bar, PROGRESSION[b], 0.075f, 1, Instrument::Pad, 1});

        // bass: root, fifth and octave; B holds longer; the last bar of each four walks to the next root
        const int root = c.bass, fifth = c.bass + 7;
        if (sectionB) {
            notes.push_back({at, 2.5f, root, 0.4f, 0, Instrument::Bass});
            notes.push_back({at + 2.5f, 0.5f, fifth, 0.3f, 0, Instrument::Bass});
            notes.push_back({at + 3, 1, root + 12, 0.28f, 0, Instrument::Bass});
        } else {
            notes.push_back({at, 1.5f, root, 0.4f, 0, Instrument::Bass});
            notes.push_back({at + 1.5f, 0.5f, root, 0.26f, 0, Instrument::Bass});
            notes.push_back({at + 2, 1.5f, fifth, 0.32f, 0, Instrument::Bass});
            int lead = b % 4 == 3 ? next.bass + (next.bass > root ? -1 : 2) : root + 12;
            notes.push_back({at + 3.5f, 0.5f, lead, 0.26f, 0, Instrument::Bass});
        }

        // arpeggios in the second half of the tune
        if (sectionB || sectionA2) {
            static constexpr int ORDER[] = {0, 1, 2, 3, 2, 1, 3, 1};
            for (int i = 0; i < 8; ++i) {
                float g = (i % 2 == 0 ? 0.11f : 0.08f) * (sectionA2 ? 0.8f : 1.0f);
                notes.push_back({at + 0.5f * static_cast<float>(i), 0.5f, c.tones[ORDER[i]] + 12, g,
                                 i % 2 == 0 ? -0.55f : 0.55f, Instrument::Pluck});
            }
        }

        // percussion, growing section by section
        notes.push_back({at, 1, 0, 0.5f, 0, Instrument::Kick});
        if (sectionB || sectionA2) notes.push_back({at + 2, 1, 0, 0.42f, 0, Instrument::Kick});
        if (sectionA2) notes.push_back({at + 2.5f, 1, 0, 0.22f, 0, Instrument::Kick});
        for (int i = 0; i < 8; ++i) {
            bool off = i % 2 == 1;
            if (!off && !(sectionB || sectionA2)) continue;
            notes.push_back({at + 0.5f * static_cast<float>(i), 0.25f, 0, off ? 0.06f : 0.035f, 0.3f,
                             Instrument::Shaker});
        }
        if (sectionA2) {
            notes.push_back({at + 1, 0.25f, 0, 0.13f, -0.1f, Instrument::Snap});
            notes.push_back({at + 3, 0.25f, 0, 0.13f, -0.1f, Instrument::Snap});
        }
    }

    // a few bubbles drifting by, anywhere in the loop
    Noise pick(2024);
    float beat = 1.3f;
    int seed = 0;
    const float total = MusicComposer::BARS * bar;
    while (beat < total) {
        notes.push_back(
            {beat, 0.2f, 0, 0.05f + 0.04f * pick.Unit(), pick.Next() * 0.8f, Instrument::Bubble, seed++ % 6});
        beat += 1.5f + 4.0f * pick.Unit();
    }
    return notes;
}

// ---- the instruments ----------------------------------------------------------------------------

const Wavetable& PadWave() {
    static const Wavetable t{1.0f, 0.45f, 0.28f, 0.16f, 0.1f, 0.06f, 0.04f};
    return t;
}
const Wavetable& BassWave() {
    static const Wavetable t{1.0f, 0.55f, 0.25f, 0.12f, 0.05f};
    return t;
}
const Wavetable& FluteWave() {
    static const Wavetable t{1.0f, 0.22f, 0.07f, 0.03f};
    return t;
}

/// Renders one note (mono) for `hold` seconds plus the instrument's release.
std::vector<float> RenderNote(Instrument inst, int midi, float hold, int variant, int rate) {
    const float sr = static_cast<float>(rate);
    const float hz = MidiToHz(static_cast<float>(midi + TRANSPOSE));
    const Wavetable& sine = Wavetable::Sine();
    switch (inst) {
        case Instrument::Mallet: {
            // soft FM mallet: a marimba-like knock that settles into a round tone
            Phase car, mod;
            const float release = 0.35f;
            PluckEnvelope env(0.003f, 0.9f, sr);
            Decay knock(0.05f, sr, 1.4f / TAU);
            return Render(hold + release, rate, [&](float t, int) {
                float m = sine.Sample(mod.Next(hz, sr)) * (0.25f / TAU + knock.Next());
                float gate = t < hold ? 1.0f : 1.0f - (t - hold) / release;
                return sine.Sample(car.Next(hz, sr) + m) * env.Next() * gate;
            });
        }
        case Instrument::Flute: {
            Phase ph;
            const Wavetable& flute = FluteWave();
            Noise breath(static_cast<uint32_t>(midi) * 31u + 7u);
            StateVariableFilter bf;
            bf.SetCutoff(hz * 2, sr, 1.5f);
            const float release = 0.2f;
            AdsrEnvelope env(hold, 0.07f, 0.2f, 0.8f, release, sr);
            Phase vibrato;
            return Render(hold + release, rate, [&](float t, int) {
                float vib = 1.0f + 0.004f * sine.Sample(vibrato.Next(5.2f, sr)) *
                                       std::clamp((t - 0.25f) / 0.3f, 0.0f, 1.0f);
                return (flute.Sample(ph.Next(hz * vib, sr)) + 0.08f * bf.Process(breath.Next()).band) *
                       env.Next();
            });
        }
        case Instrument::Pad:  // mixed from its tones by the caller
            return {};
        case Instrument::PadTone: {
            const float detune = variant == 0 ? 0.996f : 1.004f;
            Phase a, b;
            OnePole lp;
            lp.SetCutoff(1400, sr);
            const float release = 1.1f;
            AdsrEnvelope env(hold, 0.6f, 0.8f, 0.8f, release, sr);
            const Wavetable& pad = PadWave();
            return Render(hold + release, rate, [&](float, int) {
                float s = pad.Sample(a.Next(hz * detune, sr)) + 0.35f * sine.Sample(b.Next(hz * 0.5f, sr));
                return lp.Lowpass(s) * env.Next();
            });
        }
        case Instrument::Bass: {
            Phase ph;
            OnePole lp;
            lp.SetCutoff(900, sr);
            const float release = 0.12f;
            PluckEnvelope pluck(0.006f, 0.8f, sr);
            const Wavetable& bass = BassWave();
            return Render(hold + release, rate, [&](float t, int) {
                float env = pluck.Next() * (t < hold ? 1.0f : 1.0f - (t - hold) / release);
                return lp.Lowpass(bass.Sample(ph.Next(hz, sr))) * env;
            });
        }
        case Instrument::Pluck: {
            // a glassy pluck: sine plus a touch of its twelfth, quick decay
            Phase a, b;
            PluckEnvelope env(0.002f, 0.16f, sr);
            Decay twelfth(0.05f, sr, 0.2f);
            return Render(0.7f, rate, [&](float, int) {
                return (sine.Sample(a.Next(hz, sr)) + sine.Sample(b.Next(hz * 3, sr)) * twelfth.Next()) *
                       env.Next();
            });
        }
        case Instrument::Kick: {
            Phase ph;
            return Render(0.5f, rate, [&](float t, int) {
                float f = 48 + 70 * FastExp(-t / 0.03f);
                return Sin(ph.Next(f, sr)) * Pluck(t, 0.002f, 0.13f);
            });
        }
        case Instrument::Shaker: {
            Noise n(5);
            StateVariableFilter f;
            f.SetCutoff(7000, sr, 0.9f);
            return Render(0.12f, rate,
                          [&](float t, int) { return f.Process(n.Next()).high * Pluck(t, 0.004f, 0.02f); });
        }
        case Instrument::Snap: {
            Noise n(6);
            StateVariableFilter f;
            f.SetCutoff(1900, sr, 1.4f);
            Phase body;
            return Render(0.3f, rate, [&](float t, int) {
                return f.Process(n.Next()).band * Pluck(t, 0.001f, 0.045f) +
                       0.3f * Sin(body.Next(210, sr)) * Pluck(t, 0.001f, 0.03f);
            });
        }
        case Instrument::Bubble: {
            Noise pick(static_cast<uint32_t>(variant) * 97u + 13u);
            Phase ph;
            float f0 = 900 + 1400 * pick.Unit(), life = 0.04f + 0.04f * pick.Unit();
            return Render(life * 3, rate, [&](float t, int) {
                float f = f0 * Pow(2.0f, std::min(t / life, 1.0f));
                return Sin(ph.Next(f, sr)) * Pluck(t, 0.003f, life * 0.6f);
            });
        }
    }
    return {};
}

/// A ping-pong echo of a dotted eighth, fed one sample at a time. It is run over the last seconds of
/// the loop first (Warm), so its state at the join is the state the loop itself leaves: the echoes of
/// the last bars land on the first ones.
class PingPong {
public:
    explicit PingPong(int rate)
        : delay(static_cast<size_t>(0.75f * 60.0f / MusicComposer::BPM * static_cast<float>(rate))),
          lineL(delay, 0.0f),
          lineR(delay, 0.0f) {
        dampL.SetCutoff(2800, static_cast<float>(rate));
        dampR.SetCutoff(2800, static_cast<float>(rate));
    }
    /// Takes one sample of the send; gives what comes back on each side.
    void Next(float send, float& outL, float& outR) {
        const float l = lineL[w], r = lineR[w];
        lineL[w] = send + dampR.Lowpass(r) * FEEDBACK;  // what comes back right goes left, and over
        lineR[w] = dampL.Lowpass(l) * FEEDBACK;
        if (++w == delay) w = 0;
        outL = l;
        outR = r;
    }

private:
    static constexpr float FEEDBACK = 0.4f;
    size_t delay;
    std::vector<float> lineL, lineR;
    OnePole dampL, dampR;
    size_t w = 0;
};

/// A sound the loop uses (one instrument, pitch, length and variant), however often it is placed.
struct SoundKey {
    Instrument instrument;
    int midi;
    int holdFrames;
    int variant;
    auto operator<=>(const SoundKey&) const = default;
};

/// Renders a sound; a pad chord is the sum of its tones.
std::vector<float> RenderSound(const SoundKey& key, int rate) {
    if (key.instrument != Instrument::Pad)
        return RenderNote(key.instrument, key.midi,
                          static_cast<float>(key.holdFrames) / static_cast<float>(rate), key.variant, rate);
    std::vector<float> out;
    for (int tone : CHORDS[key.midi].tones) {
        const std::vector<float> t =
            RenderSound({Instrument::PadTone, tone, key.holdFrames, key.variant}, rate);
        if (out.empty()) out.assign(t.size(), 0.0f);
        for (size_t i = 0; i < t.size(); ++i) out[i] += t[i];
    }
    return out;
}

/// One note placed in the loop: which sound, and where and how loud it goes.
struct Placed {
    size_t sound;
    long at;
    float gainL, gainR, gainSend;  // 0: not on that bus
};

/// The part of a sound of `size` samples placed at `at` in a loop of `n` frames (wrapping) that falls
/// in the block [b0, b1): calls add(first, last, frame of `first`) for each piece, source samples
/// [first, last). Sample i lands on frame (pos + i) mod n; pass k covers i in [k n - pos, (k + 1) n - pos).
template <class Add>
void ForEachPiece(size_t b0, size_t b1, size_t n, long size, long at, Add&& add) {
    const long ln = static_cast<long>(n);
    const long pos = ((at % ln) + ln) % ln;
    for (long k = 0; k * ln - pos < size; ++k) {
        const long first = std::max<long>(static_cast<long>(b0) + k * ln - pos, 0);
        const long last = std::min<long>(static_cast<long>(b1) + k * ln - pos, size);
        if (first < last) add(first, last, first + pos - k * ln);
    }
}

/// Adds the part of `src` placed at `at` that falls in the block [b0, b0 + out.size()). Per sample
/// the same sum, in the same order, as adding the whole note.
void AddToBlock(std::vector<float>& out, size_t b0, size_t n, const std::vector<float>& src, long at,
                float gain) {
    if (gain == 0.0f || src.empty()) return;
    ForEachPiece(b0, b0 + out.size(), n, static_cast<long>(src.size()), at,
                 [&](long first, long last, long frame) {
                     float* d = out.data() + (frame - static_cast<long>(b0));
                     const float* sp = src.data() + first;
                     for (long j = 0; j < last - first; ++j) d[j] += sp[j] * gain;
                 });
}

/// The blocks a pass over the loop mixes, in order: the last seconds first (they warm the echo up,
/// see PingPong), then the loop from its start.
struct PassBlocks {
    static constexpr size_t BLOCK = 8192;
    struct Block {
        size_t b0, count;
        bool warm;
    };
    static std::vector<Block> Of(size_t n, int rate) {
        std::vector<Block> out;
        const size_t warm = std::min(n, static_cast<size_t>(rate) * 5);
        for (size_t b0 = n - warm; b0 < n; b0 += BLOCK) out.push_back({b0, std::min(BLOCK, n - b0), true});
        for (size_t b0 = 0; b0 < n; b0 += BLOCK) out.push_back({b0, std::min(BLOCK, n - b0), false});
        return out;
    }
};

/// The loop's sounds while a pass mixes it. A sound is rendered when a block first needs it and let go
/// when no block needs it again within a few seconds, so only the sounds playing around the current
/// block are held (a few megabytes) instead of every sound of the tune (about thirty). Rendering is
/// deterministic: a sound made again is the same sound.
class SoundStore {
public:
    SoundStore(std::vector<SoundKey> keys, const std::vector<Placed>& notes, size_t n, int rate)
        : keys_(std::move(keys)), rate_(rate), sounds_(keys_.size()), blocks_(PassBlocks::Of(n, rate)) {
        // Each sound's length, then the notes that sound in each block, then how long a sound is held.
        std::vector<long> length(keys_.size());
        for (size_t s = 0; s < keys_.size(); ++s)
            length[s] = static_cast<long>(RenderSound(keys_[s], rate).size());
        playing_.resize(blocks_.size());
        std::vector<std::vector<size_t>> uses(keys_.size());
        for (size_t k = 0; k < blocks_.size(); ++k)
            for (size_t i = 0; i < notes.size(); ++i) {
                const Placed& p = notes[i];
                bool sounds = false;
                ForEachPiece(blocks_[k].b0, blocks_[k].b0 + blocks_[k].count, n, length[p.sound], p.at,
                             [&](long, long, long) { sounds = true; });
                if (!sounds) continue;
                playing_[k].push_back(i);
                if (uses[p.sound].empty() || uses[p.sound].back() != k) uses[p.sound].push_back(k);
            }
        const size_t gap =
            (static_cast<size_t>(rate) * KEEP_SECONDS + PassBlocks::BLOCK - 1) / PassBlocks::BLOCK;
        releaseAfter_.resize(blocks_.size());
        for (size_t s = 0; s < keys_.size(); ++s)
            for (size_t i = 0; i < uses[s].size(); ++i)
                if (i + 1 == uses[s].size() || uses[s][i + 1] - uses[s][i] > gap)
                    releaseAfter_[uses[s][i]].push_back(s);
    }
    const std::vector<PassBlocks::Block>& blocks() const { return blocks_; }
    /// The notes (indices, in order) that sound in block k.
    const std::vector<size_t>& Playing(size_t k) const { return playing_[k]; }
    /// The sound, rendered if it is not held.
    const std::vector<float>& Get(size_t s) {
        if (sounds_[s].empty()) sounds_[s] = RenderSound(keys_[s], rate_);
        return sounds_[s];
    }
    /// Block k (of blocks()) is mixed: lets go of the sounds not needed again soon.
    void Mixed(size_t k) {
        for (size_t s : releaseAfter_[k]) std::vector<float>().swap(sounds_[s]);
    }

private:
    static constexpr size_t KEEP_SECONDS = 3;
    std::vector<SoundKey> keys_;
    int rate_;
    std::vector<std::vector<float>> sounds_;
    std::vector<PassBlocks::Block> blocks_;
    std::vector<std::vector<size_t>> playing_;
    std::vector<std::vector<size_t>> releaseAfter_;
};

/// One pass over the loop, block by block: the dry mix of both sides, the echo send and the echo.
/// Next mixes the pass's next block into left() and right(), the warm-up blocks first (into the echo
/// only); it returns the block mixed, or nullptr at the end.
class LoopMixer {
public:
    LoopMixer(const std::vector<Placed>& notes, SoundStore& sounds, size_t frames, int rate)
        : notes(notes), sounds(sounds), n(frames), echo(rate) {}
    const PassBlocks::Block* Next() {
        const auto& blocks = sounds.blocks();
        float l, r;
        for (; k < blocks.size(); ++k) {
            const PassBlocks::Block& b = blocks[k];
            Mix(k);
            sounds.Mixed(k);
            if (b.warm) {  // the echo's state at the join: fed the last seconds of the loop's send
                for (size_t i = 0; i < send.size(); ++i) echo.Next(send[i], l, r);
                continue;
            }
            for (size_t i = 0; i < b.count; ++i) {
                echo.Next(send[i], l, r);
                left[i] += l;
                right[i] += r;
            }
            return &blocks[k++];
        }
        return nullptr;
    }
    const std::vector<float>& Left() const { return left; }
    const std::vector<float>& Right() const { return right; }

private:
    void Mix(size_t k) {
        const PassBlocks::Block& b = sounds.blocks()[k];
        left.assign(b.count, 0.0f);
        right.assign(b.count, 0.0f);
        send.assign(b.count, 0.0f);
        for (size_t i : sounds.Playing(k)) {
            const Placed& p = notes[i];
            const std::vector<float>& sound = sounds.Get(p.sound);
            if (!b.warm) {
                AddToBlock(left, b.b0, n, sound, p.at, p.gainL);
                AddToBlock(right, b.b0, n, sound, p.at, p.gainR);
            }
            AddToBlock(send, b.b0, n, sound, p.at, p.gainSend);
        }
    }
    const std::vector<Placed>& notes;
    SoundStore& sounds;
    size_t n;
    PingPong echo;
    std::vector<float> left, right, send;
    size_t k = 0;
};

}  // namespace

size_t MusicComposer::Frames(int sampleRate) {
    return static_cast<size_t>(std::lround(LoopSeconds() * static_cast<float>(sampleRate)));
}

engine::AudioClip MusicComposer::Make(std::string name, int sampleRate) {
    const float secondsPerBeat = 60.0f / BPM;
    const size_t frames = Frames(sampleRate);

    // Notes that repeat (same instrument, pitch, length and variant) share one sound.
    std::map<SoundKey, size_t> index;
    std::vector<SoundKey> keys;
    std::vector<Placed> placed;
    for (const Note& note : Compose()) {
        const int holdFrames = static_cast<int>(note.beats * secondsPerBeat * static_cast<float>(sampleRate));
        const SoundKey key{note.instrument, note.midi, holdFrames, note.variant};
        const auto [it, added] = index.try_emplace(key, keys.size());
        if (added) keys.push_back(key);
        const size_t sound = it->second;
        const long at = std::lround(note.beat * secondsPerBeat * static_cast<float>(sampleRate));
        // equal-power pan
        const float angle = (note.pan + 1) * 0.25f * 3.14159265f;
        const float gl = std::cos(angle) * 1.41421356f * note.gain,
                    gr = std::sin(angle) * 1.41421356f * note.gain;
        if (note.instrument == Instrument::Pad) {
            placed.push_back({sound, at, note.variant == 0 ? note.gain : 0.0f,
                              note.variant == 0 ? 0.0f : note.gain, 0.0f});
            continue;
        }
        const bool echoed = note.instrument == Instrument::Mallet || note.instrument == Instrument::Pluck;
        placed.push_back({sound, at, gl, gr, echoed ? note.gain * 0.35f : 0.0f});
    }
    SoundStore sounds(std::move(keys), placed, frames, sampleRate);

    // The loop is made in blocks, never as whole-track float buffers: once to find its loudest
    // sample, then again to write the clip at the gain that puts that sample at the clip's peak.
    float peak = 0;
    {
        LoopMixer mixer(placed, sounds, frames, sampleRate);
        while (const PassBlocks::Block* b = mixer.Next())
            for (size_t i = 0; i < b->count; ++i)
                peak = std::max({peak, std::fabs(mixer.Left()[i]), std::fabs(mixer.Right()[i])});
    }
    constexpr float PEAK = 0.75f;
    const float gain = peak > 1e-9f ? PEAK / peak : 0.0f;
    engine::AudioClip clip;
    clip.name = std::move(name);
    clip.channels = 2;
    clip.sampleRate = sampleRate;
    clip.pcm.resize(frames * 2);
    LoopMixer mixer(placed, sounds, frames, sampleRate);
    while (const PassBlocks::Block* b = mixer.Next())
        for (size_t i = 0; i < b->count; ++i) {  // a loop: no fade at the join
            clip.pcm[2 * (b->b0 + i)] = ToPcm(mixer.Left()[i], gain);
            clip.pcm[2 * (b->b0 + i) + 1] = ToPcm(mixer.Right()[i], gain);
        }
    return clip;
}

}  // namespace reefbite
