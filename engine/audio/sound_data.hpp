#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One loaded sound, shared and never changed after it is made, so any thread may build it and
// any number of voices may play it. Short sounds hold their samples decoded; long OGG files keep
// their compressed bytes and are decoded while they play. Samples are float, interleaved stereo,
// at the file's own rate (the mixer resamples to the device).
class SoundData {
public:
    // Sounds up to this length are decoded whole; longer OGG files are streamed.
    static constexpr double kStreamAboveSeconds = 10.0;

    // Detects OGG Vorbis or WAV from the bytes. Undecodable input logs an error naming `name`
    // and gives null.
    static std::shared_ptr<const SoundData>
    fromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name);
    static std::shared_ptr<const SoundData> fromBytes(std::span<const uint8_t> bytes,
                                                      const std::string& name);
    // Reads the file whole, then as fromBytes. A missing file logs and gives null.
    static std::shared_ptr<const SoundData> fromFile(const std::string& path);
    // Already decoded samples, `channels` 1 (duplicated to both sides) or 2, interleaved.
    static std::shared_ptr<const SoundData> fromPcm(std::span<const float> samples, int channels,
                                                    int sampleRate, const std::string& name = "");

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int64_t lengthFrames() const { return lengthFrames_; }
    double lengthMs() const;
    bool streamed() const { return compressed_ != nullptr; }
    // Decoded stereo samples (empty when streamed).
    const std::vector<float>& pcm() const { return pcm_; }
    // The OGG file of a streamed sound.
    const std::shared_ptr<const std::vector<uint8_t>>& compressed() const { return compressed_; }

    struct Parts {
        std::string name;
        int sampleRate = 0;
        int64_t lengthFrames = 0;
        std::vector<float> pcm;
        std::shared_ptr<const std::vector<uint8_t>> compressed;
    };
    explicit SoundData(Parts parts);

private:
    std::string name_;
    int sampleRate_;
    int64_t lengthFrames_;
    std::vector<float> pcm_;
    std::shared_ptr<const std::vector<uint8_t>> compressed_;
};

} // namespace engine
