#pragma once
// Streams signed 16-bit PCM into a WAV file: the header is written at open with sizes to be filled
// in, the samples as they come, and Close puts the real sizes in place. A failed write (a full disk)
// is remembered with its reason and every later call does nothing, so the caller reports it once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Creates (or truncates) `path`; false with error() set when it cannot be written.
    bool Open(const std::string& path, int sampleRate, int channels);
    /// Appends `frames` sample frames of interleaved samples.
    void Write(const int16_t* samples, size_t frames);
    /// Fills in the header and closes the file; false with error() set when any write failed.
    bool Close();

    bool IsOpen() const { return file != nullptr; }
    size_t FramesWritten() const { return frames; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    void Fail(const std::string& what);

    std::FILE* file = nullptr;
    std::string path_;
    std::string error_;
    int channels = 2;
    int rate_ = 44100;
    size_t frames = 0;
};

}  // namespace engine
