#pragma once
// Clips by name, kept at fixed addresses so that sources and voices can hold them while the library
// grows. The mixer is told to let go of a clip before the library replaces or frees it.
//
// A clip can be added before its samples exist (AddLater): it is known by its length at once and plays
// silently until a worker thread has made it and Poll has put the samples in place. Without threads
// (REEFBITE_NO_THREADS) Poll makes one such clip per call on the calling thread instead.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    AudioClipLibrary() = default;
    /// Makes the samples of one clip (on a worker thread: it must touch nothing shared).
    using Maker = std::function<std::vector<int16_t>()>;

    /// Stops making clips (waiting for the one being made), then frees the clips after telling the
    /// mixer to let go of them.
    ~AudioClipLibrary();
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    /// Adds a clip under its name (replacing, and forgetting, an older one); returns the stored clip.
    const AudioClip* Add(AudioClip clip);
    /// Adds `declared` (name, rate, channels and pendingFrames; no samples) at once and queues `make`
    /// for the worker; makers run one at a time in the order they were added. Returns the stored clip.
    const AudioClip* AddLater(AudioClip declared, Maker make);
    /// Puts the samples made since the last call into their clips (main thread, e.g. once a frame).
    /// Returns the number of clips still waiting.
    size_t Poll();
    /// Waits until every queued clip is made and in place (main thread).
    void FinishAll();
    /// Drops the clips not made yet (they stay silent) and joins the worker; the clip being made is
    /// finished first. Call before exit.
    void StopMaking();
    /// Milliseconds the worker has spent making clips so far.
    double MakingMs() const;

    /// The clip of that name, or nullptr (logged once per name) when there is none.
    const AudioClip* Get(std::string_view name) const;
    bool Has(std::string_view name) const { return clips.find(name) != clips.end(); }
    /// Names of all clips, sorted.
    std::vector<std::string> Names() const;
    size_t Count() const { return clips.size(); }
    /// Removes every clip (the mixer stops them first).
    void Clear();

private:
    struct Job {
        AudioClip* clip;
        uint64_t ticket;
        Maker make;
    };
    struct Made {
        AudioClip* clip;
        uint64_t ticket;
        std::vector<int16_t> pcm;
    };
    AudioClip* Store(AudioClip clip);
    void Work();
    /// Forgets the queued or made samples of `clip` (it is being replaced or freed).
    void Cancel(const AudioClip* clip);

    // unique_ptr: clip addresses stay put as the map grows, sources and voices hold them
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;

    // Background making. The worker touches only jobs_, made_, stop_ and makingMs_ (under mutex_);
    // clips are written by Poll on the main thread. tickets_ (main thread) says which result is current.
    std::map<const AudioClip*, uint64_t> tickets_;
    uint64_t nextTicket_ = 1;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::vector<Made> made_;
    bool busy_ = false;
    bool stop_ = false;
    double makingMs_ = 0;
    std::thread worker_;
};

}  // namespace engine
