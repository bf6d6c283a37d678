#pragma once

#include "engine/audio/sound_front_end.hpp"
#include "engine/util/log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace audio_test {

constexpr int kRate = 48000;

// Every test gets a fresh null device that mixes only when the test says so.
class NullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { device = &engine::G::sound().useNullDevice(kRate, false); }
    void TearDown() override {
        engine::G::sound().reset();
        engine::setLogSink({});
    }

    // Mixes `frames` frames, then runs the sound update for that much time.
    void frame(int64_t frames, std::vector<float>* out = nullptr) {
        device->advance(frames, out);
        engine::G::sound().update(double(frames) / kRate);
    }

    void captureLog() {
        engine::setLogSink([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Warn) {
                logLines.emplace_back(text);
            }
        });
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::NullAudioDevice* device = nullptr;
    std::vector<std::string> logLines;
};

// Samples that name their own frame: left = (i + 1) / 2^20, right = -left.
inline std::shared_ptr<const engine::SoundData> rampSound(int64_t frames, int rate = kRate) {
    std::vector<float> pcm(static_cast<size_t>(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        float v = float(i + 1) / float(1 << 20);
        pcm[2 * i] = v;
        pcm[2 * i + 1] = -v;
    }
    return engine::SoundData::fromPcm(pcm, 2, rate, "ramp");
}

// The frame a ramp sample names (-1 for silence).
inline int64_t rampFrame(float left) {
    return std::llround(double(left) * (1 << 20)) - 1;
}

// A steady level, so that the output shows the gain.
inline std::shared_ptr<const engine::SoundData> level(double seconds, float value = 0.5f) {
    std::vector<float> pcm(static_cast<size_t>(seconds * kRate) * 2, value);
    return engine::SoundData::fromPcm(pcm, 2, kRate, "level");
}

inline std::shared_ptr<engine::Sound> loadedSound(std::shared_ptr<const engine::SoundData> data,
                                                  bool looped = false) {
    auto sound = std::make_shared<engine::Sound>();
    sound->loadEmbedded(engine::SoundSource::fromData(std::move(data)), looped);
    return sound;
}

} // namespace audio_test
