// synthdump: writes every clip the game synthesises as a WAV file, to listen to them.
//   synthdump OUT_DIR [--rate HZ]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio/GameClips.h"
#include "engine/audio/AudioClipLibrary.h"

namespace {

// Shifts and masks put the low byte first whatever the host's byte order, as WAV requires: 44100
// (0xAC44) goes out as 44 AC.
void Put16(std::FILE* f, uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
                          static_cast<uint8_t>((v >> 16) & 0xFF), static_cast<uint8_t>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

// Sizes are computed from clip.pcm before anything is written, so the header goes out in one pass
// with no seeking back. Returns false if the file can't be opened or closed.
bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (f == nullptr) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // This size leaves out the 8 bytes up to and including itself: 4 for WAVE, 24 for the fmt
    // chunk and 8 for the data header make 36, plus the samples.
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, static_cast<uint16_t>(clip.channels));
    Put32(f, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second, e.g. 44100 Hz in stereo gives 176400; the next field is the bytes per
    // frame, 4 in that case.
    Put32(f, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
    Put16(f, static_cast<uint16_t>(clip.channels * 2));
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    for (int16_t s : clip.pcm) Put16(f, static_cast<uint16_t>(s));  // little-endian on every host
    // fclose flushes what is still buffered, so a failure of that last write is reported too.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: synthdump OUT_DIR [--rate HZ]\n");
        return 2;
    }
    int rate = 44100;
    for (int i = 2; i < argc; ++i) {
        // A trailing --rate with no value fails this test and is rejected as unknown.
        if (std::strcmp(argv[i], "--rate") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that isn't a number, which the range check below turns away.
            rate = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "synthdump: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    if (rate < 8000 || rate > 192000) {
        std::fprintf(stderr, "synthdump: --rate must be between 8000 and 192000\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error_code overload doesn't throw on a filesystem error; a directory that couldn't be
    // made shows up as failed opens in WriteWav.
    std::filesystem::create_directories(dir, ec);
    engine::AudioClipLibrary library;
    reefbite::GameClips::Synthesize(library, rate);
    int failures = 0;
    for (const std::string& name : library.Names()) {
        const engine::AudioClip* clip = library.Get(name);
        const auto path = dir / (name + ".wav");
        if (!WriteWav(path, *clip)) {
            std::fprintf(stderr, "synthdump: cannot write %s\n", path.string().c_str());
            // One failed clip doesn't stop the rest; it only turns the exit status to 1, while bad
            // arguments give 2.
            ++failures;
            continue;
        }
        std::printf("%-20s %6.2f s  %s\n", name.c_str(), clip->length(), path.string().c_str());
    }
    return failures == 0 ? 0 : 1;
}
