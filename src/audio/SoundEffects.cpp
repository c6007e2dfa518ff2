// A long file on purpose: it is the game's book of sound recipes, one short function per effect over
// the same few synthesiser helpers local to this file.
#include "audio/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Synth.h"

// Each recipe builds a float signal at the clip's rate from a few layers placed in time (a thump, a
// noise burst, a bell), then MakeClip normalises it. Seeds are fixed so the sounds never change
// between runs; loops are rendered with their tails wrapped to the start so they join seamlessly.

namespace reefbite {
namespace {

using namespace engine::synth;
using engine::AudioClip;

/// A mono signal being assembled from layers placed at times in seconds.
class Layers {
public:
    // The buffer starts silent at its final length and layers are mixed into it, so `seconds`
    // alone decides how long the result is.
    Layers(float seconds, int rate, bool wrap = false)
        : rate(rate), wrap(wrap), buf(FrameCount(seconds, rate)) {}
    /// Samples in `seconds` of sound at `rate` (at least one).
    static size_t FrameCount(float seconds, int rate) {
        // Truncates to whole samples: 3 s at 44100 Hz gives 132300. SoundEffects::Frames calls
        // this too, which keeps its answer equal to the length of the buffer a recipe builds.
        return static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(rate)));
    }
    /// Adds `src` starting at `at` seconds. Wrapping layers fold their tail onto the start.
    void Add(float at, const std::vector<float>& src, float gain = 1.0f) {
        // Rounds to the nearest sample, so 0.11 s at 48000 Hz lands on 5280.
        long start = std::lround(at * static_cast<float>(rate));
        if (wrap) {
            AddWrapped(buf, src, start, gain);
            return;
        }
        // Without wrapping, whatever falls outside the buffer is dropped, so a layer may be longer
        // than the clip. The first thump in Bite runs 0.27 s in a 0.26 s clip and simply loses its
        // end.
        for (size_t i = 0; i < src.size(); ++i) {
            long j = start + static_cast<long>(i);
            if (j < 0) continue;
            if (j >= static_cast<long>(buf.size())) break;
            buf[static_cast<size_t>(j)] += src[i] * gain;
        }
    }
    /// Runs every sample through fn (filters, saturation).
    template <class Fn>
    void Map(Fn&& fn) {
        // Samples are visited once each and in time order, which fn may rely on: the filters
        // passed in carry state from one sample to the next.
        for (size_t i = 0; i < buf.size(); ++i)
            buf[i] = fn(buf[i], static_cast<float>(i) / static_cast<float>(rate));
    }
    /// Takes the edge off the whole signal: a one-pole low-pass at `hz`.
    void Lowpass(float hz) {
        // The filter is new for each call, so no state leaks in from an earlier pass. Call this
        // after the last Add, because layers added later would stay unfiltered.
        OnePole lp;
        lp.SetCutoff(hz, static_cast<float>(rate));
        Map([&](float x, float) { return lp.Lowpass(x); });
    }
    float Seconds() const { return static_cast<float>(buf.size()) / static_cast<float>(rate); }
    const int rate;
    const bool wrap;
    std::vector<float> buf;
};

// ---- layers -------------------------------------------------------------------------------------

/// A sine whose pitch glides exponentially from f0 to f1 over `glide` seconds, decaying with `tau`.
std::vector<float> Sweep(int rate, float seconds, float f0, float f1, float glide, float attack, float tau) {
    // The glide multiplies the frequency by a constant ratio per sample, so the pitch falls or
    // rises evenly in musical terms. The ratio is the glideSamples-th root of f1 / f0, which needs
    // both frequencies above zero; the minimum of one sample keeps a zero glide from dividing by
    // zero.
    Phase ph;
    const float sr = static_cast<float>(rate);
    const int glideSamples = std::max(1, static_cast<int>(glide * sr));
    const float step = Pow(f1 / f0, 1.0f / static_cast<float>(glideSamples));
    PluckEnvelope env(attack, tau, sr);
    const Wavetable& sine = Wavetable::Sine();
    float hz = f0;
    return Render(seconds, rate, [&](float, int i) {
        // The sample is taken before hz moves, so the first one sounds at f0; once the glide is
        // over hz stays at about f1 while the envelope fades.
        float s = sine.Sample(ph.Next(hz, sr)) * env.Next();
        if (i < glideSamples) hz *= step;
        return s;
    });
}

/// A low body thump: a sine falling from f0 to f1 quickly.
std::vector<float> Thump(int rate, float f0, float f1, float tau) {
    // Length and glide both scale with tau: 0.045 gives a 0.27 s layer whose pitch falls during
    // the first 0.0675 s. Changing tau therefore stretches the whole thump, not just its fade.
    return Sweep(rate, tau * 6, f0, f1, tau * 1.5f, 0.002f, tau);
}

/// Band-passed noise (centre `hz`, width by `q`) with a pluck envelope.
std::vector<float> NoiseHit(int rate, float hz, float q, float attack, float tau, uint32_t seed) {
    // The generator is local, so the same seed gives the same burst on each call; layers that
    // should differ need different seeds.
    Noise noise(seed);
    StateVariableFilter f;
    f.SetCutoff(hz, static_cast<float>(rate), q);
    return Render(attack + tau * 6, rate,
                  [&](float t, int) { return f.Process(noise.Next()).band * Pluck(t, attack, tau); });
}

/// A rumble: low-passed noise whose cutoff falls from `low + span` towards `low` (time constant
/// `fall`, resonance `q`), with a pluck envelope.
std::vector<float> Rumble(int rate, float seconds, uint32_t seed, float low, float span, float fall, float q,
                          float attack, float tau) {
    const float sr = static_cast<float>(rate);
    Noise noise(seed);
    StateVariableFilter f;
    return Render(seconds, rate, [&](float t, int i) {
        // The cutoff is refreshed every 16 samples, sample 0 included, so the filter is set before
        // it first runs. With low 300, span 4000 and fall 0.12 it starts at 4300 Hz and is near
        // 1770 Hz after 0.12 s.
        if (i % 16 == 0) f.SetCutoff(low + span * FastExp(-t / fall), sr, q);
        return f.Process(noise.Next()).low * Pluck(t, attack, tau);
    });
}

/// A struck bell: two-operator FM, the brightness fading faster than the tone.
std::vector<float> Bell(int rate, float hz, float tau, float ratio = 3.5f, float index = 1.6f) {
    const float sr = static_cast<float>(rate);
    const Wavetable& sine = Wavetable::Sine();
    Phase car, mod;
    PluckEnvelope env(0.002f, tau, sr);
    // Phases here count in cycles while the FM index is in radians, hence the division by TAU: an
    // index of 1.6 swings the carrier by about 0.25 of a cycle. Decaying at 0.35 of tau, the
    // overtones fade first and leave a nearly pure sine.
    Decay brightness(tau * 0.35f, sr, index / TAU);
    return Render(tau * 6 + 0.01f, rate, [&](float, int) {
        // The modulator shifts the carrier's phase, not its frequency, so the pitch stays at hz
        // however strong it is. The sum can drop below zero, so the table lookup has to accept
        // negative phases.
        float m = sine.Sample(mod.Next(hz * ratio, sr)) * brightness.Next();
        return sine.Sample(car.Next(hz, sr) + m) * env.Next();
    });
}

/// A short metallic clink: inharmonic partials of a small bar, decaying fast.
std::vector<float> Clink(int rate, float hz, float tau) {
    static constexpr float PARTIALS[] = {1.0f, 2.76f, 5.40f, 8.93f};
    static constexpr float LEVELS[] = {1.0f, 0.6f, 0.35f, 0.2f};
    const float sr = static_cast<float>(rate);
    const Wavetable& sine = Wavetable::Sine();
    Phase phase[4];
    // higher partials die away faster
    Decay decay[4] = {
        {tau, sr, LEVELS[0]}, {tau / 2, sr, LEVELS[1]}, {tau / 3, sr, LEVELS[2]}, {tau / 4, sr, LEVELS[3]}};
    // Counts the partials that stay below 0.45 of the sample rate, since higher ones would alias
    // into false tones. For 3200 Hz at 44100 the limit is 19845 Hz: 8832 and 17280 pass, 28576
    // does not, leaving three. Stopping at the first failure works because PARTIALS is in
    // ascending order.
    int partials = 0;
    while (partials < 4 && hz * PARTIALS[partials] < 0.45f * sr) ++partials;
    return Render(tau * 6, rate, [&](float, int) {
        // The levels add up to 2.15, so this layer can exceed 1; the final normalising in MakeClip
        // brings the mix back into range.
        float s = 0;
        for (int k = 0; k < partials; ++k)
            s += sine.Sample(phase[k].Next(hz * PARTIALS[k], sr)) * decay[k].Next();
        return s;
    });
}

/// A soft square-ish lead (odd harmonics, gently filtered) for fanfares.
const Wavetable& Brass() {
    // Entries are the strengths of harmonics 1 to 9, with zeros at the even ones. The table is
    // built on first use and shared by later calls, so callers keep a reference, not a copy.
    static const Wavetable table{1.0f, 0.0f, 0.33f, 0.0f, 0.18f, 0.0f, 0.1f, 0.0f, 0.05f};
    return table;
}
/// A mellow saw for the sad trombone and the growls.
const Wavetable& Saw() {
    // The strengths follow roughly 1/n, the series of a sawtooth, and stop at the twelfth
    // harmonic: a 440 Hz note has nothing above 5280 Hz, which keeps it mellow.
    static const Wavetable table{1.0f,   0.5f,   0.33f,  0.25f, 0.2f,  0.166f,
                                 0.142f, 0.125f, 0.111f, 0.1f,  0.09f, 0.083f};
    return table;
}

// One note from a wavetable, lasting hold plus release seconds. The decay time is derived from
// hold, so short and long notes keep a similar shape: a hold of 0.1 decays over 0.06 s towards the
// 0.75 sustain level.
std::vector<float> Tone(int rate, const Wavetable& wave, float hz, float hold, float attack, float release,
                        float vibrato = 0) {
    const float sr = static_cast<float>(rate);
    const Wavetable& sine = Wavetable::Sine();
    Phase ph, lfo;
    AdsrEnvelope env(hold, attack, hold * 0.5f + 0.01f, 0.75f, release, sr);
    return Render(hold + release, rate, [&](float t, int) {
        // Vibrato is a fraction of the pitch at 5.5 Hz, so 0.006 moves a 440 Hz note by about 2.6
        // Hz each way. Its depth grows over the first 0.3 s, leaving the note's start steady.
        float vib =
            vibrato > 0 ? 1.0f + vibrato * sine.Sample(lfo.Next(5.5f, sr)) * std::min(t / 0.3f, 1.0f) : 1.0f;
        return wave.Sample(ph.Next(hz * vib, sr)) * env.Next();
    });
}

// ---- recipes ------------------------------------------------------------------------------------

std::vector<float> Pop(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, Sweep(rate, 0.14f, 950, 330, 0.035f, 0.0015f, 0.028f));
    // A 25 ms noise tick on top of the falling sine gives the pop a hard onset.
    l.Add(0, NoiseHit(rate, 2500, 0.8f, 0.0005f, 0.004f, 11), 0.35f);
    return l.buf;
}

std::vector<float> Click(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, Sweep(rate, 0.09f, 1500, 700, 0.012f, 0.001f, 0.014f));
    // Both sweeps halve their pitch over the same glide time, so this one stays an octave above
    // the first. Its shorter decay makes it colour only the very start of the click.
    l.Add(0, Sweep(rate, 0.09f, 3000, 1400, 0.012f, 0.001f, 0.006f), 0.25f);
    return l.buf;
}

/// One crunch of the jaw: gritty band noise chopped into grains over a low thud.
std::vector<float> Crunch(int rate, float hz, float tau, uint32_t seed) {
    // Grain levels come from a generator of their own, seeded differently, so drawing them does
    // not disturb the noise stream.
    Noise noise(seed), grains(seed * 7 + 3);
    StateVariableFilter f;
    f.SetCutoff(hz, static_cast<float>(rate), 1.1f);
    // About 180 grains per second: 245 samples each at 44100 Hz. The modulo below divides by this,
    // so the rate must be at least 180.
    const int grainLen = rate / 180;
    float grainAmp = 1;
    return Render(tau * 5, rate, [&](float t, int i) {
        // A new level between 0.25 and 1 is held for the whole grain, and the steps between grains
        // make the grit. Sample 0 draws one too, so the initial 1 is never heard.
        if (i % grainLen == 0) grainAmp = 0.25f + 0.75f * grains.Unit();
        return f.Process(noise.Next()).band * grainAmp * Pluck(t, 0.001f, tau);
    });
}

std::vector<float> Bite(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, Thump(rate, 210, 70, 0.045f), 0.9f);
    l.Add(0, Crunch(rate, 2300, 0.035f, 5), 1.0f);
    // A second, duller and quieter crunch 75 ms later, paired with its own thump, makes the bite
    // sound like jaws closing twice.
    l.Add(0.075f, Crunch(rate, 1700, 0.03f, 9), 0.65f);
    l.Add(0.075f, Thump(rate, 160, 60, 0.03f), 0.5f);
    return l.buf;
}

std::vector<float> Fighting(int rate, float seconds) {
    Layers l(seconds, rate);
    // One generator supplies the gain, thump pitch and noise pitch of every punch in turn. Adding
    // or removing a draw changes all the punches after it.
    Noise pick(77);
    static constexpr float HITS[] = {0.0f, 0.11f, 0.26f, 0.34f, 0.49f, 0.63f, 0.71f, 0.86f};
    int n = 0;
    for (float at : HITS) {
        float g = 0.6f + 0.4f * pick.Unit();
        l.Add(at, Thump(rate, 170 + 60 * pick.Unit(), 60, 0.035f), g);
        // Seeds run from 100 to 107, so each punch gets a different noise burst.
        l.Add(
            at,
            NoiseHit(rate, 900 + 1800 * pick.Unit(), 1.2f, 0.001f, 0.03f, 100u + static_cast<uint32_t>(n++)),
            g * 0.8f);
    }
    // swishes between the punches
    for (float at : {0.05f, 0.4f, 0.75f}) {
        // The seed is derived from the start time, giving 51, 401 and 751, so moving a swish also
        // changes its noise.
        Noise noise(static_cast<uint32_t>(at * 1000) + 1);
        StateVariableFilter f;
        const float sr = static_cast<float>(rate);
        l.Add(at,
              Render(0.18f, rate,
                     [&](float t, int i) {
                         // The band climbs from 600 to 3600 Hz over the swish.
                         if (i % 32 == 0) f.SetCutoff(600 + 3000 * (t / 0.18f), sr, 1.5f);
                         // Sin takes cycles, so this is half a cycle: the level rises from zero,
                         // peaks at 0.09 s and returns to zero, with no click at either end.
                         return f.Process(noise.Next()).band * Sin(0.5f * t / 0.18f);
                     }),
              0.45f);
    }
    return l.buf;
}

std::vector<float> Confetti(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, Thump(rate, 260, 90, 0.03f), 0.7f);
    l.Add(0, NoiseHit(rate, 3500, 0.7f, 0.0008f, 0.025f, 21), 1.0f);
    Noise pick(33);
    for (int i = 0; i < 22; ++i) {
        // u runs from 0 to just under 1 and shapes both timing and level. Squaring it puts bell
        // 11, halfway through, at about 0.32 s plus jitter, and the last at about 1.02 s. Gain
        // falls from 0.35 to about 0.15 along the way.
        float u = static_cast<float>(i) / 22.0f;
        float at = 0.06f + 1.05f * u * u + 0.03f * pick.Unit();  // dense at first, then sparse
        float hz = 2200 + 3000 * pick.Unit();
        l.Add(at, Bell(rate, hz, 0.05f + 0.05f * pick.Unit(), 2.0f, 1.0f), 0.35f * (1.0f - 0.6f * u));
    }
    return l.buf;
}

std::vector<float> Win(int rate, float seconds) {
    Layers l(seconds, rate);
    static constexpr float ARP[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        float at = 0.11f * static_cast<float>(i);
        // Each note lasts 0.18 s but the next starts after 0.11 s, so the arpeggio overlaps
        // smoothly. The bell doubles it an octave higher.
        l.Add(at, Tone(rate, Brass(), MidiToHz(ARP[i]), 0.1f, 0.006f, 0.08f), 0.5f);
        l.Add(at, Bell(rate, MidiToHz(ARP[i] + 12), 0.15f, 2.0f, 1.2f), 0.25f);
    }
    static constexpr float CHORD[] = {72, 76, 79, 84, 88};
    for (float m : CHORD) {
        // The chord enters 0.13 s after the last arpeggio note and lasts 1.5 s, ending at 1.96 s,
        // inside the 2.1 s the recipe table gives this clip.
        l.Add(0.46f, Tone(rate, Brass(), MidiToHz(m), 0.9f, 0.015f, 0.6f, 0.006f), 0.3f);
    }
    // Six quiet bells step through notes 96, 99 and 102 twice, spread over the start of the chord.
    for (int i = 0; i < 6; ++i)
        l.Add(0.46f + 0.09f * static_cast<float>(i),
              Bell(rate, MidiToHz(96.0f + 3 * static_cast<float>(i % 3)), 0.2f, 2.0f, 1.0f), 0.12f);
    l.Lowpass(6000);  // takes the edge off the square harmonics
    return l.buf;
}

std::vector<float> Lose(int rate, float seconds) {
    Layers l(seconds, rate);
    static constexpr float NOTES[] = {67, 66, 65};  // G4 F#4 F4, then a long E4 that sags
    const float sr = static_cast<float>(rate);
    for (int i = 0; i < 3; ++i) {
        // Hold plus release is 0.38 s, exactly the spacing, so each note ends as the next begins.
        // The fourth starts at 3 * 0.38 = 1.14 s; the mute filter below repeats these times and
        // must change with them.
        l.Add(0.38f * static_cast<float>(i), Tone(rate, Saw(), MidiToHz(NOTES[i]), 0.3f, 0.03f, 0.08f), 0.5f);
    }
    Phase ph;
    l.Add(1.14f,
          Render(1.2f, rate,
                 [&](float t, int) {
                     // Pitch is worked out in fractional MIDI notes, so bend and vibrato are in
                     // semitones. E4 holds for 0.35 s, then sags 1.2 semitones per second, ending
                     // the 1.2 s layer about one semitone flat.
                     float bend = 64.0f - 1.2f * std::max(0.0f, t - 0.35f);
                     float vib = 0.25f * Sin(5.0f * t) * std::min(t / 0.4f, 1.0f);
                     return Saw().Sample(ph.Next(MidiToHz(bend + vib), sr)) *
                            Adsr(t, 0.9f, 0.04f, 0.3f, 0.8f, 0.3f);
                 }),
          0.55f);
    // a "wah" mute: the filter opens at each note start and closes again
    StateVariableFilter f;
    l.Map([&](float x, float t) {
        // Time since the current note began: it restarts every 0.38 s for the short notes and
        // counts from 1.14 s for the long one.
        float local = t < 1.14f ? std::fmod(t, 0.38f) : t - 1.14f;
        // `open` is 1 at each note start, putting the cutoff at 1950 Hz, and decays towards 0,
        // closing it to 350 Hz. The long note closes more slowly, with a time constant of 0.5 s
        // against 0.15 s.
        float open = FastExp(-local / (t < 1.14f ? 0.15f : 0.5f));
        f.SetCutoff(350 + 1600 * open, sr, 2.0f);
        return f.Process(x).low;
    });
    return l.buf;
}

std::vector<float> ChainUnstable(int rate, float seconds) {
    Layers l(seconds, rate);
    Noise pick(41);
    float at = 0;
    while (at < 0.9f) {
        l.Add(at, Clink(rate, 1700 + 1500 * pick.Unit(), 0.02f + 0.02f * pick.Unit()),
              0.4f + 0.5f * pick.Unit());
        // Clinks are 0.03 to 0.08 s apart; the fixed 0.03 guarantees that the loop moves on and
        // ends.
        at += 0.03f + 0.05f * pick.Unit();
    }
    // a low strain underneath: the chain is about to give
    const float sr = static_cast<float>(rate);
    Phase ph;
    l.Add(0, Render(1.0f, rate, [&](float t, int) {
              // Seven wobbles per second shift the 95 Hz saw by up to 4 percent, while the
              // half-cycle Sin in the level swells it in and out over the second.
              float wob = 1.0f + 0.04f * Sin(7 * t);
              return Saw().Sample(ph.Next(95 * wob, sr)) * 0.12f * Sin(0.5f * t);
          }));
    return l.buf;
}

std::vector<float> ChainBreak(int rate, float seconds) {
    Layers l(seconds, rate);
    // The two clinks are not in a simple pitch ratio, so together they read as clashing metal and
    // not as a chord.
    l.Add(0, Clink(rate, 1250, 0.16f), 1.0f);
    l.Add(0, Clink(rate, 1830, 0.1f), 0.6f);
    l.Add(0, NoiseHit(rate, 5000, 0.6f, 0.0005f, 0.018f, 61), 0.9f);
    Noise pick(62);
    for (int i = 0; i < 6; ++i) {  // the pieces fall away
        // Pieces start about 0.1 s apart with a little jitter. Each is on average 200 Hz lower and
        // also quieter than the one before, the gain going from 0.45 to 0.18.
        float at = 0.16f + 0.1f * static_cast<float>(i) + 0.03f * pick.Unit();
        l.Add(at, Clink(rate, 2600 - 200 * static_cast<float>(i) + 300 * pick.Unit(), 0.03f),
              0.45f * (1.0f - 0.12f * static_cast<float>(i)));
    }
    return l.buf;
}

/// A wobbly swallow: a falling formant-ish tone with a fast flutter.
std::vector<float> Gulp(int rate, float f0, float f1, float seconds) {
    const float sr = static_cast<float>(rate);
    Phase ph;
    StateVariableFilter f;
    f.SetCutoff(900, sr, 2.5f);
    return Render(seconds, rate, [&](float t, int) {
        float u = t / seconds;
        // The pitch slides by equal ratios from f0 to f1 while a 17 Hz flutter pushes it up to 22
        // percent either way.
        float hz = f0 * Pow(f1 / f0, u) * (1.0f + 0.22f * Sin(17 * t));
        float s = Saw().Sample(ph.Next(hz, sr));
        // The half-cycle envelope completes at u = 1 / 1.4, about 0.71, and stays at zero after
        // that. A 0.22 s gulp is thus heard for about 0.16 s, which leaves a gap before the second
        // gulp in MutantEat.
        return (f.Process(s).band * 1.6f + s * 0.2f) * Sin(0.5f * std::min(u * 1.4f, 1.0f)) *
               (1.0f - u * 0.5f);
    });
}

std::vector<float> MutantEat(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, Crunch(rate, 1600, 0.035f, 71), 0.8f);
    l.Add(0, Thump(rate, 150, 55, 0.05f), 0.8f);
    l.Add(0.05f, Gulp(rate, 320, 120, 0.22f), 0.7f);
    l.Add(0.3f, Gulp(rate, 260, 90, 0.28f), 0.6f);
    return l.buf;
}

std::vector<float> MutantPoof(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, Rumble(rate, 0.8f, 81, 300, 4000, 0.12f, 0.8f, 0.008f, 0.16f));
    l.Add(0, Thump(rate, 120, 55, 0.07f), 0.7f);
    // A faint tone rising against the falling rumble.
    l.Add(0.05f, Sweep(rate, 0.5f, 900, 2800, 0.35f, 0.04f, 0.15f), 0.2f);
    return l.buf;
}

std::vector<float> PearlCollect(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, Bell(rate, MidiToHz(88), 0.18f, 2.0f, 1.3f), 0.7f);      // E6
    l.Add(0.07f, Bell(rate, MidiToHz(95), 0.25f, 2.0f, 1.3f), 0.7f);  // B6
    Noise pick(91);
    // Seven tiny high bells, 60 ms apart, add glitter around the two main notes.
    for (int i = 0; i < 7; ++i) {
        l.Add(0.03f + 0.06f * static_cast<float>(i), Bell(rate, 4000 + 3000 * pick.Unit(), 0.03f, 1.5f, 0.6f),
              0.18f);
    }
    return l.buf;
}

std::vector<float> Explode(int rate, float seconds) {
    Layers l(seconds, rate);
    const float sr = static_cast<float>(rate);
    Noise crackle(102);
    l.Add(0, Rumble(rate, 1.7f, 101, 150, 1500, 0.25f, 0.9f, 0.003f, 0.35f), 1.4f);
    l.Add(0, Thump(rate, 75, 32, 0.22f), 1.0f);
    // sparse crackles as debris settles
    OnePole hp;
    hp.SetCutoff(2000, sr);
    l.Add(0.02f,
          Render(1.0f, rate,
                 [&](float t, int) {
                     // About 0.4 percent of samples become a spike, roughly 176 a second at 44100
                     // Hz; the rest are zero. The high-pass still runs on the zeros, so each spike
                     // rings out.
                     float c = crackle.Unit() > 0.996f ? crackle.Next() : 0.0f;
                     return hp.Highpass(c) * FastExp(-t / 0.3f);
                 }),
          0.8f);
    // Saturation comes after the last Add so that it squeezes the mix as a whole: where rumble and
    // thump coincide they push each other down.
    l.Map([](float x, float) { return Saturate(x * 1.5f); });
    return l.buf;
}

std::vector<float> BlackScrollCharge(int rate, float seconds) {
    Layers l(seconds, rate);
    const float sr = static_cast<float>(rate);
    // Each oscillator needs its own phase. The two saws differ by 1.2 percent and beat slowly
    // against each other, about 0.7 times a second at 55 Hz.
    Phase a, b, whine;
    StateVariableFilter f;
    l.Add(0, Render(1.35f, rate, [&](float t, int i) {
              float u = t / 1.35f;
              float hz = 55 * Pow(2.0f, u * 1.2f);
              if (i % 16 == 0) f.SetCutoff(200 + 2600 * u * u, sr, 4.0f);
              float s = Saw().Sample(a.Next(hz, sr)) + Saw().Sample(b.Next(hz * 1.012f, sr));
              // The squared term speeds the tremolo up: its rate is 4 + 16t, from 4 Hz at the
              // start to nearly 26 Hz at 1.35 s, which builds the tension.
              float trem = 0.65f + 0.35f * Sin((4 * t + 8 * t * t));
              // Fades in over 0.15 s and out over the last 7 percent. Both branches give 1 at u =
              // 0.93, so the level does not jump there.
              float env = std::min(t / 0.15f, 1.0f) * (u > 0.93f ? (1.0f - u) / 0.07f : 1.0f);
              return f.Process(s).low * trem * env +
                     0.12f * Sin(whine.Next(220 * Pow(4.0f, u), sr)) * env * u;
          }));
    return l.buf;
}

std::vector<float> BlackScrollHit(int rate, float seconds) {
    Layers l(seconds, rate);
    const float sr = static_cast<float>(rate);
    Phase car, mod;
    l.Add(0,
          Render(0.95f, rate,
                 [&](float t, int) {
                     // The FM index falls from 8 with a time constant of 0.08 s: the hit begins
                     // harsh and settles into an 80 Hz sine. As in Bell, dividing by TAU turns
                     // radians into cycles.
                     float idx = 8.0f * FastExp(-t / 0.08f);
                     float m = Sin(mod.Next(113, sr)) * idx;
                     return Sin(car.Next(80, sr) + m / TAU) * Pluck(t, 0.002f, 0.22f);
                 }),
          1.0f);
    l.Add(0, NoiseHit(rate, 1500, 0.9f, 0.0005f, 0.03f, 111), 0.9f);
    l.Add(0, Sweep(rate, 0.35f, 1500, 100, 0.25f, 0.001f, 0.1f), 0.35f);
    l.Map([](float x, float) { return Saturate(x * 1.3f); });
    return l.buf;
}

/// A chorus of three slightly detuned sines gliding between two pitches, with a shimmer.
std::vector<float> ShieldSweep(int rate, float f0, float f1, float seconds, bool rising) {
    const float sr = static_cast<float>(rate);
    Phase p[3];
    static constexpr float DETUNE[] = {1.0f, 1.007f, 0.994f};
    return Render(seconds, rate, [&](float t, int) {
        float u = t / seconds;
        // A rising sweep moves fast first and then settles; a falling one starts slowly and then
        // drops. Halfway through they have covered 0.75 and 0.25 of the glide.
        float glide = rising ? u * (2 - u) : u * u;
        float hz = f0 * Pow(f1 / f0, glide);
        float s = 0;
        for (int k = 0; k < 3; ++k) s += Sin(p[k].Next(hz * DETUNE[k], sr));
        float shimmer = 0.75f + 0.25f * Sin(13 * t);
        // Rising, the level builds until u = 0.6 and fades from 0.75. Falling, it peaks after 5
        // percent and dies away with the square of the time left.
        float env = rising ? std::min(u / 0.6f, 1.0f) * std::min((1 - u) / 0.25f, 1.0f)
                           : std::min(u / 0.05f, 1.0f) * (1 - u) * (1 - u);
        return s * shimmer * env / 3;
    });
}

std::vector<float> ShieldUp(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, ShieldSweep(rate, 300, 1200, 0.6f, true));
    // The bell enters while the sweep is already fading, and the end of the 0.9 s clip trims its
    // tail.
    l.Add(0.5f, Bell(rate, MidiToHz(91), 0.12f, 2.0f, 1.0f), 0.5f);  // G6 ding: the shield is on
    return l.buf;
}

std::vector<float> ShieldDown(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, ShieldSweep(rate, 1100, 220, 0.7f, false));
    Noise noise(121);
    OnePole lp;
    lp.SetCutoff(2500, static_cast<float>(rate));
    l.Add(0.1f,
          Render(0.7f, rate,
                 [&](float t, int) {
                     // About 3 percent of samples carry a grain; the low-pass rounds them into
                     // soft crackles, which thin out linearly to silence.
                     float grit = noise.Unit() > 0.97f ? noise.Next() : 0.0f;
                     return lp.Lowpass(grit) * (1 - t / 0.7f);
                 }),
          1.2f);
    return l.buf;
}

std::vector<float> Rage(int rate, float seconds) {
    Layers l(seconds, rate);
    const float sr = static_cast<float>(rate);
    Phase p[3];
    static constexpr float DETUNE[] = {1.0f, 1.011f, 0.987f};
    Noise noise(131);
    StateVariableFilter f, roar;
    roar.SetCutoff(500, sr, 1.5f);
    l.Add(0, Render(1.2f, rate, [&](float t, int i) {
              float u = t / 1.2f;
              float hz = 70 * Pow(1.6f, u);
              // The cutoff opens from 300 to 2100 Hz, is closed again by u = 1 / 1.3, about 0.77,
              // and stays there, so the roar darkens before it fades.
              if (i % 16 == 0) f.SetCutoff(300 + 1800 * Sin(0.5f * std::min(u * 1.3f, 1.0f)), sr, 2.0f);
              float s = 0;
              for (int k = 0; k < 3; ++k) s += Saw().Sample(p[k].Next(hz * DETUNE[k], sr));
              float growl = 0.6f + 0.4f * Sin(24 * t);
              float env = std::min(t / 0.08f, 1.0f) * std::min((1 - u) / 0.3f, 1.0f);
              // Only the saws are saturated; the noise joins afterwards and stays undistorted. The
              // 24 Hz growl then modulates both.
              return (Saturate(f.Process(s).low * 1.5f) + 0.5f * roar.Process(noise.Next()).band) * growl *
                     env;
          }));
    return l.buf;
}

std::vector<float> LightUp(int rate, float seconds) {
    Layers l(seconds, rate);
    static constexpr float ARP[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int i = 0; i < 4; ++i)
        l.Add(0.08f * static_cast<float>(i), Bell(rate, MidiToHz(ARP[i]), 0.35f, 1.0f, 0.9f), 0.5f);
    const float sr = static_cast<float>(rate);
    Phase a, b;
    l.Add(0.1f,
          Render(1.1f, rate,
                 [&](float t, int) {
                     // A half cycle, squared below, gives a soft swell that starts and ends at
                     // zero under the bells. The two sines are a fifth apart, G5 and D6.
                     float env = Sin(0.5f * t / 1.1f);
                     return (Sin(a.Next(MidiToHz(79), sr)) + Sin(b.Next(MidiToHz(86), sr))) * env * env;
                 }),
          0.18f);
    return l.buf;
}

std::vector<float> Evolve(int rate, float seconds) {
    Layers l(seconds, rate);
    const float sr = static_cast<float>(rate);
    Phase ph;
    StateVariableFilter f;
    l.Add(0,
          Render(0.55f, rate,
                 [&](float t, int i) {
                     // The riser climbs two octaves, 200 to 800 Hz, while the filter opens from
                     // 300 to 3800 Hz. It reaches full level a third of the way in and holds it to
                     // its end at 0.55 s, just after the chord enters at 0.5 s.
                     float u = t / 0.55f;
                     if (i % 16 == 0) f.SetCutoff(300 + 3500 * u, sr, 2.5f);
                     return f.Process(Saw().Sample(ph.Next(200 * Pow(4.0f, u), sr))).low *
                            std::min(u * 3, 1.0f);
                 }),
          0.55f);
    static constexpr float CHORD[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Bells are strummed 30 ms apart over brass notes that start together.
        l.Add(0.5f + 0.03f * static_cast<float>(i), Bell(rate, MidiToHz(CHORD[i]), 0.4f, 1.0f, 1.2f), 0.35f);
        l.Add(0.5f, Tone(rate, Brass(), MidiToHz(CHORD[i]), 0.35f, 0.01f, 0.5f), 0.12f);
    }
    Noise pick(141);
    for (int i = 0; i < 8; ++i) {
        l.Add(0.55f + 0.08f * static_cast<float>(i), Bell(rate, 3000 + 3500 * pick.Unit(), 0.05f, 2.0f, 0.8f),
              0.15f);
    }
    return l.buf;
}

std::vector<float> Purchased(int rate, float seconds) {
    Layers l(seconds, rate);
    l.Add(0, Tone(rate, Brass(), MidiToHz(83), 0.07f, 0.002f, 0.05f), 0.45f);      // B5
    // Starts before the 0.12 s first note has ended, so the two are joined without a gap.
    l.Add(0.08f, Tone(rate, Brass(), MidiToHz(88), 0.25f, 0.002f, 0.45f), 0.45f);  // E6, held
    l.Add(0, Bell(rate, MidiToHz(95), 0.08f, 2.0f, 1.0f), 0.3f);
    l.Add(0.08f, Bell(rate, MidiToHz(100), 0.3f, 2.0f, 1.0f), 0.3f);
    l.Add(0.08f, NoiseHit(rate, 7000, 0.6f, 0.002f, 0.12f, 151), 0.25f);  // the sparkle of coins
    l.Lowpass(7000);
    return l.buf;
}

std::vector<float> SeaWave(int rate, float seconds) {
    Layers l(seconds, rate);
    const float sr = static_cast<float>(rate);
    Noise noise(161), foam(162), gust(163);
    StateVariableFilter body, fizz;
    fizz.SetCutoff(6000, sr, 0.7f);
    float gustLevel = 1, gustTarget = 1;
    l.Add(0, Render(seconds, rate, [&](float t, int i) {
              // the wave swells in, breaks at about 1.2 s and washes out
              float swell = t < 1.2f ? Pow(t / 1.2f, 1.6f) : FastExp(-(t - 1.2f) / 0.7f);
              // Both halves of the swell equal 1 at 1.2 s, so the wave turns without a jump. The
              // cutoff follows it, from 250 Hz up to 2450 Hz at the break.
              if (i % 16 == 0) body.SetCutoff(250 + 2200 * swell, sr, 0.8f);
              if (i % 2000 == 0) gustTarget = 0.6f + 0.4f * gust.Unit();
              // Moves 0.05 percent of the remaining way per sample, covering about 63 percent of a
              // gust step before the next target arrives 2000 samples later. This turns the steps
              // into a slow drift. Both figures count samples, so gusts run faster at higher
              // rates.
              gustLevel += (gustTarget - gustLevel) * 0.0005f;
              float wash = body.Process(noise.Next()).low * swell * gustLevel;
              float foamy = t > 1.0f ? fizz.Process(foam.Next()).high * 0.25f * FastExp(-(t - 1.0f) / 0.9f) *
                                           (0.5f + 0.5f * Sin(3.3f * t))
                                     : 0.0f;
              return wash + foamy;
          }));
    return l.buf;
}

/// Bubbles rising past the fish: a sparse loop of little upward blips over a faint water hush.
std::vector<float> Bubbles(int rate, float seconds) {
    // Wrapping is on, so a blip that starts near the end carries its tail over to the start of the
    // loop.
    Layers l(seconds, rate, true);
    Noise pick(171);
    float at = 0;
    while (at < seconds) {
        float f0 = 450 + 700 * pick.Unit();
        float life = 0.03f + 0.04f * pick.Unit();
        l.Add(at, Sweep(rate, life * 3, f0, f0 * 1.9f, life, 0.002f, life * 0.6f), 0.5f + 0.5f * pick.Unit());
        at += 0.05f + 0.16f * pick.Unit();
    }
    // the hush is a loop too: filtered noise crossfaded over its own join
    const int n = static_cast<int>(l.buf.size()), fade = rate / 10;
    Noise noise(172);
    OnePole lp;
    lp.SetCutoff(700, static_cast<float>(rate));
    std::vector<float> hush(static_cast<size_t>(n + fade));
    for (float& h : hush) h = lp.Lowpass(noise.Next());
    // At i = 0 the weight is 0, so the loop starts with sample n, the one that naturally follows
    // its last sample n - 1. Over the fade it moves back to the original start, so the repeat has
    // no seam.
    for (int i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fade);
        hush[static_cast<size_t>(i)] =
            hush[static_cast<size_t>(i)] * w + hush[static_cast<size_t>(n + i)] * (1 - w);
    }
    hush.resize(static_cast<size_t>(n));
    AddWrapped(l.buf, hush, 0, 0.25f);
    return l.buf;
}

/// The pearl counter running up: quick coin ticks climbing in groups of four.
std::vector<float> PearlIncrease(int rate, float seconds) {
    static constexpr float STEPS[] = {84, 86, 88, 91, 86, 88, 91, 93};  // C6 D6 E6 G6, D6 E6 G6 A6
    // The recipe's length is 8/15 s, so a tick is 1/15 s. Each bell rings for 0.22 s, over three
    // ticks, and the last ones fold onto the start of the loop.
    const float tick = seconds / 8;
    Layers l(seconds, rate, true);
    for (int i = 0; i < 8; ++i) {
        l.Add(tick * static_cast<float>(i), Bell(rate, MidiToHz(STEPS[i]), 0.035f, 2.0f, 1.0f),
              i % 4 == 0 ? 1.0f : 0.75f);
    }
    return l.buf;
}

// One row of the table that names, lengths and synthesis are all read from; a new effect needs a
// function of this signature and a row.
struct Recipe {
    std::string_view name;
    std::vector<float> (*make)(int rate, float seconds);
    // Passed to `make` and also used by Frames, so a recipe has to return a buffer of exactly this
    // length.
    float seconds;  // the clip's length, known without making it
    float peak;
    // Puts the name in LoopNames and turns off the fade-out in Make; the recipe itself must do the
    // wrapping.
    bool loop;
};

// Peaks set the clips' relative loudness: hits and booms near full scale, ticks and loops softer.
const Recipe RECIPES[] = {
    {"seaWave", SeaWave, 3.0f, 0.8f, false},
    {"win", Win, 2.1f, 0.85f, false},
    {"bite", Bite, 0.26f, 0.9f, false},
    {"fighting", Fighting, 1.1f, 0.85f, false},
    {"confenti", Confetti, 1.4f, 0.8f, false},
    {"lose", Lose, 2.4f, 0.8f, false},
    {"chainUnstable", ChainUnstable, 1.0f, 0.75f, false},
    {"chainBreak", ChainBreak, 1.0f, 0.85f, false},
    {"mutantEat", MutantEat, 0.62f, 0.85f, false},
    {"mutantPoof", MutantPoof, 0.8f, 0.8f, false},
    {"pearlCollect", PearlCollect, 0.8f, 0.8f, false},
    {"explode", Explode, 1.7f, 0.92f, false},
    {"blackScrollCharge", BlackScrollCharge, 1.35f, 0.8f, false},
    {"blackScrollHit", BlackScrollHit, 0.95f, 0.9f, false},
    {"shieldUp", ShieldUp, 0.9f, 0.8f, false},
    {"shieldDown", ShieldDown, 0.85f, 0.8f, false},
    {"rage", Rage, 1.2f, 0.85f, false},
    {"lightUp", LightUp, 1.3f, 0.8f, false},
    {"evolve", Evolve, 1.6f, 0.85f, false},
    {"pop", Pop, 0.14f, 0.8f, false},
    {"purchased", Purchased, 1.0f, 0.85f, false},
    {"click", Click, 0.09f, 0.7f, false},
    {"bubble", Bubbles, 2.0f, 0.6f, true},
    {"pearlIncrease", PearlIncrease, 1.0f / 15.0f * 8, 0.6f, true},
};

// Matching is exact and case-sensitive, so "confenti" is found only in that spelling. The result
// points into the static table and must not be freed.
const Recipe* Find(std::string_view name) {
    for (const Recipe& r : RECIPES)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& SoundEffects::Names() {
    // Built once, on the first call, in table order. The views refer to string literals, so they
    // stay valid for the whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Recipe& r : RECIPES) v.push_back(r.name);
        return v;
    }();
    return names;
}

const std::vector<std::string_view>& SoundEffects::LoopNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Recipe& r : RECIPES) {
            if (r.loop) v.push_back(r.name);
        }
        return v;
    }();
    return names;
}

size_t SoundEffects::Frames(std::string_view name, int sampleRate) {
    const Recipe* r = Find(name);
    return r ? Layers::FrameCount(r->seconds, sampleRate) : 0;
}

engine::AudioClip SoundEffects::Make(std::string_view name, int sampleRate) {
    if (const Recipe* r = Find(name)) {
        ClipOptions options;
        options.peak = r->peak;
        // One-shots fade at the end because many layers are cut while still sounding; the sea
        // wave's swell is still near 0.08 at 3 s. Fading a loop would leave a dip at each repeat.
        options.fadeOut = !r->loop;
        return MakeClip(std::string(name), r->make(sampleRate, r->seconds), 1, sampleRate, options);
    }
    // An unknown name still returns its name and rate, with no samples added, so the caller can
    // tell which clip was asked for.
    engine::AudioClip empty;
    empty.name = std::string(name);
    empty.sampleRate = sampleRate;
    return empty;
}

}  // namespace reefbite
