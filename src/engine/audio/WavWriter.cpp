/*
 * Writes a WAV file in one pass and returns to its start only to correct the header. Open writes a
 * header with a data size of zero, Write appends and counts frames, and Close computes the real
 * sizes from that count. The first failure is kept in error_, which stops further writes, though
 * Close still releases the file.
 */
#include "engine/audio/WavWriter.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Low byte first, whatever the machine: 44,100 (0xAC44) is stored as 44 AC.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

constexpr size_t HEADER = 44;

/// The canonical 44-byte header of a PCM file with `dataBytes` of samples.
void Header(uint8_t (&h)[HEADER], int rate, int channels, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // Counts everything after the first 8 bytes: the other 36 of the header plus the samples.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<uint32_t>(channels));
    Put32(h + 24, static_cast<uint32_t>(rate));
    // Bytes a second, then bytes a frame: 176,400 and 4 for stereo at 44,100.
    Put32(h + 28, static_cast<uint32_t>(rate * channels * 2));
    Put16(h + 32, static_cast<uint32_t>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

WavWriter::~WavWriter() {
    Close();
}

void WavWriter::Fail(const std::string& what) {
    // Reads errno, so call it straight after the failing call.
    if (error_.empty()) error_ = path_ + ": " + what + ": " + std::strerror(errno);
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channelCount) {
    Close();
    path_ = path;
    error_.clear();
    frames = 0;
    channels = channelCount;
    file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        Fail("cannot write the recording");
        return false;
    }
    // kept for Close, which rewrites the sizes
    rate_ = sampleRate;
    uint8_t h[HEADER];
    Header(h, sampleRate, channels, 0);
    if (std::fwrite(h, 1, HEADER, file) != HEADER) Fail("cannot write the recording");
    return error_.empty();
}

void WavWriter::Write(const int16_t* samples, size_t count) {
    if (file == nullptr || !error_.empty() || count == 0) return;
    const size_t n = count * static_cast<size_t>(channels);
    // The header's sizes are 32-bit, so the sum is done in 64 bits. Stereo stops at 1,073,741,814
    // frames.
    if ((static_cast<uint64_t>(frames) + count) * static_cast<uint64_t>(channels) * 2 + 36 >
        std::numeric_limits<uint32_t>::max()) {
        // No library call failed here, so errno is set for Fail to report.
        errno = EFBIG;
        Fail("the recording is longer than a WAV file can hold (about 6 hours)");
        return;
    }
    // WAV is little-endian; so is every machine the game builds for, checked here once
    static_assert(sizeof(int16_t) == 2);
    if (std::fwrite(samples, sizeof(int16_t), n, file) != n) {
        Fail("cannot write the recording");
        return;
    }
    frames += count;
}

bool WavWriter::Close() {
    if (file == nullptr) return error_.empty();
    const uint64_t bytes = static_cast<uint64_t>(frames) * static_cast<uint64_t>(channels) * 2;
    if (error_.empty()) {
        uint8_t h[HEADER];
        Header(h, rate_, channels, static_cast<uint32_t>(bytes));
        if (std::fseek(file, 0, SEEK_SET) != 0 || std::fwrite(h, 1, HEADER, file) != HEADER)
            Fail("cannot finish the recording");
    }
    // Closing flushes buffered samples, so a full disk may show up only now.
    if (std::fclose(file) != 0) Fail("cannot finish the recording");
    file = nullptr;
    return error_.empty();
}

}  // namespace engine
