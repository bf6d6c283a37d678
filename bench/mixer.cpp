// Mixing cost: one second of 48 kHz stereo output per iteration, through the sound system on
// the null device, so commands, voices, decoding and resampling all count.

#include "engine/audio/sound_front_end.hpp"
#include "tests/engine/audio/ogg_encode.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRate = 48000;
namespace G = engine::G;

std::shared_ptr<const engine::SoundData> shortSound(int sourceRate, double seconds) {
    auto samples = audio_test::toneSamples(seconds, sourceRate, 2);
    return engine::SoundData::fromPcm(samples, 2, sourceRate, "short");
}

void reportAudioSeconds(benchmark::State& state) {
    state.counters["audio_s_per_s"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

// 32 decoded sounds looping at once; arg 0: at the device rate (copied), 1: at 44.1 kHz
// (resampled), 2: at the device rate with pitch 1.25.
void BM_Mix32Voices(benchmark::State& state) {
    auto& device = G::sound().useNullDevice(kRate, false);
    int sourceRate = state.range(0) == 1 ? 44100 : kRate;
    auto data = shortSound(sourceRate, 2.0);
    std::vector<std::shared_ptr<engine::Sound>> voices;
    for (int i = 0; i < 32; ++i) {
        auto sound = std::make_shared<engine::Sound>();
        sound->loadEmbedded(engine::SoundSource::fromData(data), true);
        sound->setVolume(0.03);
        if (state.range(0) == 2) {
            sound->setPitch(1.25);
        }
        sound->play(false, i * 50.0);
        voices.push_back(sound);
    }
    for (auto _ : state) {
        device.advance(kRate);
        G::sound().update(1.0);
    }
    reportAudioSeconds(state);
    G::sound().reset();
}
BENCHMARK(BM_Mix32Voices)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A song's situation: four streamed OGG tracks at 44.1 kHz (instrumental, vocals, two more)
// and one-shot effects started through the front end, 16 a second, each 0.3 s long.
void BM_FourStreamsAndOneShots(benchmark::State& state) {
    auto& device = G::sound().useNullDevice(kRate, false);
    std::vector<std::shared_ptr<engine::Sound>> streams;
    for (int i = 0; i < 4; ++i) {
        auto bytes =
            std::make_shared<const std::vector<uint8_t>>(audio_test::toneOgg(20.0, 44100, 2, 0.3f));
        auto sound = std::make_shared<engine::Sound>();
        sound->loadEmbedded(engine::SoundSource::fromBytes(bytes, "stream"), true);
        sound->setVolume(0.2);
        sound->play();
        streams.push_back(sound);
    }
    auto hit = shortSound(44100, 0.3);
    constexpr int kFrames = 16;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            G::sound().play(engine::SoundSource::fromData(hit), 0.1);
            device.advance(kRate / kFrames);
            G::sound().update(1.0 / kFrames);
        }
    }
    reportAudioSeconds(state);
    G::sound().reset();
}
BENCHMARK(BM_FourStreamsAndOneShots)->Unit(benchmark::kMillisecond);

} // namespace
