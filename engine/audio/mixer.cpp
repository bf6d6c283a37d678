/*
 * Runs the voices on the mixing thread and trades data with the main thread under one lock. A
 * command goes from post into pending_, is swapped into applying_ when mix starts, and reaches its
 * voice through apply. Once the blocks are mixed, reports are published for takeSnapshot to copy.
 * A destroyed voice passes through dropped_ and retired_ into the snapshot, so its memory is not
 * freed while mixing.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cstring>

namespace engine::mix {

// The catch-up limit is a quarter of a second, 12000 frames at 48000 Hz. Reserving up front spares
// the mixing thread allocations until a list outgrows its reserve.
Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate), maxCatchUp_(sampleRate / 4) {
    pending_.reserve(256);
    applying_.reserve(256);
    voices_.reserve(256);
    published_.reserve(256);
    retired_.reserve(64);
    dropped_.reserve(64);
}

Mixer::~Mixer() = default;

void Mixer::post(Command command) {
    std::lock_guard guard(lock_);
    pending_.push_back(std::move(command));
}

void Mixer::takeSnapshot(Snapshot& out) {
    std::vector<std::unique_ptr<Voice>> retired;
    {
        // Reports and frame count are read under the same lock that mix publishes them under, so
        // they belong together.
        std::lock_guard guard(lock_);
        out.voices = published_;
        out.mixedFrames = mixed_.load(std::memory_order_acquire);
        retired.swap(retired_);
        // The swap gave away the reserved storage, so it is reserved again here rather than grown
        // by the mixing thread.
        retired_.reserve(64);
    }
    for (auto& voice : retired) {
        // Retired voices are appended, unlike the reports, which replace what `out` held.
        out.retired.push_back(std::move(voice));
    }
}

Voice* Mixer::find(uint32_t id) {
    // The binary search relies on voices_ staying in ascending id order.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                               [](const auto& v, uint32_t key) { return v->id() < key; });
    return it != voices_.end() && (*it)->id() == id ? it->get() : nullptr;
}

void Mixer::apply(Command& c) {
    // Lining up is all or nothing: commands too far apart were not meant to go together.
    if (c.epoch != epoch_ || now_ - epochStart_ > maxCatchUp_) {
        epoch_ = c.epoch;
        epochStart_ = now_;
    }
    // If an epoch began at frame 1000 and the limit is 12000, a command of that epoch applied at
    // 1512 still starts from 1000; one applied at 13001 begins a new start point.
    const int64_t runStart = epochStart_;
    // A reference older than the limit is taken as now, and one ahead of the mixer is pulled back
    // to now.
    const int64_t reference =
        now_ - c.reference > maxCatchUp_ ? now_ : std::clamp<int64_t>(c.reference, 0, now_);

    if (c.kind == CommandKind::Create) {
        if (c.created != nullptr) {
            c.created->ackSeq = c.seq;
            // Ids only grow, so appending keeps the list ordered.
            voices_.push_back(std::move(c.created));
        }
        return;
    }
    Voice* voice = find(c.voice);
    // Commands for a voice that is already destroyed are dropped.
    if (voice == nullptr) {
        return;
    }
    voice->ackSeq = c.seq;
    switch (c.kind) {
    case CommandKind::Play:
        voice->play(c.frame, runStart, now_);
        break;
    case CommandKind::Pause:
        voice->pause(c.epoch, reference, now_);
        break;
    case CommandKind::Resume:
        voice->resume(c.epoch, runStart, now_);
        break;
    case CommandKind::Stop:
        voice->stop();
        break;
    case CommandKind::Seek:
        voice->seek(c.frame, reference, now_);
        break;
    case CommandKind::SetGain:
        voice->setGain(static_cast<float>(c.value));
        break;
    case CommandKind::SetLooped:
        voice->setLooped(c.flag, now_);
        break;
    case CommandKind::SetLoopStart:
        voice->setLoopStart(c.frame, now_);
        break;
    case CommandKind::SetPitch:
        voice->setPitch(c.value, now_);
        break;
    case CommandKind::Destroy: {
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [voice](const auto& v) { return v.get() == voice; });
        // Ownership moves out before the erase, which would otherwise free the voice here.
        dropped_.push_back(std::move(*it));
        voices_.erase(it);
        break;
    }
    case CommandKind::Create:
        break;
    }
}

void Mixer::mix(float* out, int frames) {
    {
        std::lock_guard guard(lock_);
        // applying_ was cleared by the previous call, so posting continues into an empty vector
        // that keeps its capacity.
        applying_.swap(pending_);
    }
    now_ = mixed_.load(std::memory_order_relaxed);
    for (auto& command : applying_) {
        apply(command);
    }
    applying_.clear();

    int done = 0;
    while (done < frames) {
        int n = std::min(frames - done, Voice::kMaxBlock);
        float* block = out + done * 2;
        // All voices share this block, so it has to start silent.
        std::memset(block, 0, sizeof(float) * 2 * static_cast<size_t>(n));
        for (auto& voice : voices_) {
            voice->mix(block, n, now_);
        }
        for (int i = 0; i < n * 2; ++i) {
            // Clamping waits until all voices are summed, since several together can exceed full
            // scale.
            block[i] = std::clamp(block[i], -1.0f, 1.0f);
        }
        now_ += n;
        done += n;
    }

    std::lock_guard guard(lock_);
    published_.resize(voices_.size());
    for (size_t i = 0; i < voices_.size(); ++i) {
        published_[i] = voices_[i]->report();
    }
    for (auto& voice : dropped_) {
        retired_.push_back(std::move(voice));
    }
    dropped_.clear();
    mixed_.store(now_, std::memory_order_release);
}

} // namespace engine::mix
