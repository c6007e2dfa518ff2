/*
 * Stores clips by name and fills in late samples made on a background thread. AddLater queues a
 * maker under a fresh ticket, Work runs it and leaves the result in made_, and Poll moves that
 * result into the clip if the ticket is still current. The mutex covers what the worker shares,
 * while the clip map and tickets_ belong to the calling thread alone.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioClipLibrary::~AudioClipLibrary() {
    // The worker has to be joined before worker_ is destroyed, because destroying a joinable
    // std::thread terminates the program.
    StopMaking();
    Clear();
}

AudioClip* AudioClipLibrary::Store(AudioClip clip) {
    auto it = clips.find(clip.name);
    if (it != clips.end()) {
        // Without this, a plain Add over a clip still being made would have its new samples
        // overwritten by the old maker's result at the next Poll.
        Cancel(it->second.get());
        Mixer::Get().Forget(it->second.get());
        *it->second = std::move(clip);  // same address: sources holding the old clip now hold the new one
        return it->second.get();
    }
    // Copied first, since the move on the next line empties the clip that holds the name.
    std::string name = clip.name;
    auto stored = std::make_unique<AudioClip>(std::move(clip));
    AudioClip* result = stored.get();
    clips.emplace(std::move(name), std::move(stored));
    return result;
}

const AudioClip* AudioClipLibrary::Add(AudioClip clip) {
    return Store(std::move(clip));
}

const AudioClip* AudioClipLibrary::AddLater(AudioClip declared, Maker make) {
    declared.pcm.clear();
    AudioClip* clip = Store(std::move(declared));
    const uint64_t ticket = nextTicket_++;
    tickets_[clip] = ticket;
    std::lock_guard<std::mutex> lock(mutex_);
    // Lets making resume after StopMaking, which leaves worker_ joined, so the check below starts
    // a new thread.
    stop_ = false;
    jobs_.push_back(Job{clip, ticket, std::move(make)});
#ifndef REEFBITE_NO_THREADS
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    wake_.notify_one();
#endif
    return clip;
}

void AudioClipLibrary::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        // Runs with the mutex released, so Poll and AddLater do not block for as long as a maker
        // takes.
        std::vector<int16_t> pcm = job.make();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        lock.lock();
        // Clearing busy_ and storing the result under one lock keeps FinishAll from seeing an idle
        // worker whose result is not in made_ yet.
        busy_ = false;
        makingMs_ += ms;
        made_.push_back(Made{job.clip, job.ticket, std::move(pcm)});
#ifdef __GLIBC__
        // the makers' scratch buffers are freed by now: hand the pages back rather than keep the peak
        if (jobs_.empty()) malloc_trim(0);
#endif
        done_.notify_all();
    }
}

size_t AudioClipLibrary::Poll() {
    std::vector<Made> ready;
    size_t waiting = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
#ifdef REEFBITE_NO_THREADS
        if (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            made_.push_back(Made{job.clip, job.ticket, job.make()});
        }
#endif
        ready.swap(made_);
        // The clip in the worker's hands is no longer in jobs_, so two queued and one being made
        // count as 3.
        waiting = jobs_.size() + (busy_ ? 1 : 0);
    }
    for (Made& m : ready) {
        auto it = tickets_.find(m.clip);
        // Until the ticket matches, the pointer serves only as a lookup key, as its clip may be
        // gone. A result with ticket 3 is dropped once the clip holds ticket 4.
        if (it == tickets_.end() || it->second != m.ticket) continue;  // replaced meanwhile
        tickets_.erase(it);
        m.clip->pcm = std::move(m.pcm);
    }
    return waiting;
}

void AudioClipLibrary::FinishAll() {
#ifdef REEFBITE_NO_THREADS
    while (Poll() > 0) {
    }
#else
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return (jobs_.empty() && !busy_) || !worker_.joinable(); });
    }
    Poll();
#endif
}

void AudioClipLibrary::StopMaking() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Joined without holding the mutex, which Work needs to store its last result and see stop_.
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    made_.clear();
    tickets_.clear();
}

double AudioClipLibrary::MakingMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return makingMs_;
}

void AudioClipLibrary::Cancel(const AudioClip* clip) {
    tickets_.erase(clip);
}

const AudioClip* AudioClipLibrary::Get(std::string_view name) const {
    auto it = clips.find(name);
    if (it != clips.end()) return it->second.get();
    Debug::LogOnce("audio.clip." + std::string(name),
                   "AUDIO: there is no clip named '" + std::string(name) + "'; the sound is skipped");
    return nullptr;
}

std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips.size());
    for (const auto& [name, clip] : clips) names.push_back(name);
    return names;
}

void AudioClipLibrary::Clear() {
    for (const auto& [name, clip] : clips) {
        Cancel(clip.get());
        Mixer::Get().Forget(clip.get());
    }
    clips.clear();
}

}  // namespace engine
