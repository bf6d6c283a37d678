#pragma once

#include "engine/audio/sound_data.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a sound is loaded from: an id (a path, or an asset id once the asset layer resolves
// them), compressed bytes in memory, or already loaded sound data.
class SoundSource {
public:
    SoundSource() = default; // nothing: gives a silent sound
    SoundSource(std::string id);
    SoundSource(const char* id);

    static SoundSource fromBytes(std::vector<uint8_t> bytes, std::string name = "");
    static SoundSource fromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                 std::string name = "");
    static SoundSource fromData(std::shared_ptr<const SoundData> data);

    // The sound data, through the sound loader for an id; null when it cannot be had (logged).
    // Thread-safe.
    std::shared_ptr<const SoundData> load() const;

    bool isId() const { return kind_ == Kind::Id; }
    // The id, or the name given to the bytes or data.
    const std::string& name() const { return name_; }

private:
    enum class Kind { None, Id, Bytes, Data };
    Kind kind_ = Kind::None;
    std::string name_;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    std::shared_ptr<const SoundData> data_;
};

// Turns a sound id into sound data; must be thread-safe. The default resolves asset ids through
// the asset libraries and reads anything else as a path on disk, once each, keeping the result
// in SoundCache::global(); a missing sound is logged once.
using SoundLoader = std::function<std::shared_ptr<const SoundData>(const std::string& id)>;
void setSoundLoader(SoundLoader loader); // an empty function restores the default
std::shared_ptr<const SoundData> loadSoundById(const std::string& id);
std::shared_ptr<const SoundData> loadSoundFromAssets(const std::string& id);
std::shared_ptr<const SoundData> loadSoundFromDisk(const std::string& path);

} // namespace engine
