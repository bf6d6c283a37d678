/*
 * Checks how encoded bytes become playable sound: short OGG files are decoded whole, long ones are
 * streamed, and WAV data goes through SDL. Streamed output is compared with a single full decode,
 * while bad, cut or damaged input must still give a sound that can be used and that comes to an
 * end. Audio moves only through frame(), which mixes and then runs the sound update, and the
 * completion counts are read after it. Loops that wait for the end are capped, so a sound that
 * never finishes fails the test.
 */
#include "audio_fixture.hpp"
#include "ogg_encode.hpp"

#include "engine/audio/sound_cache.hpp"
#include "engine/audio/vorbis_reader.hpp"

#include <filesystem>
#include <fstream>
#include <random>

using namespace audio_test;
namespace G = engine::G;
using engine::SoundData;
using engine::SoundSource;

namespace {

std::shared_ptr<const std::vector<uint8_t>> shared(std::vector<uint8_t> bytes) {
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

// The whole file decoded in one pass, as the reference for what playback must produce.
std::vector<float> decodeAll(const std::vector<uint8_t>& ogg) {
    engine::VorbisReader reader;
    EXPECT_TRUE(reader.open(ogg));
    std::vector<float> out(static_cast<size_t>(reader.lengthFrames()) * 2);
    int64_t got = reader.read(out.data(), reader.lengthFrames());
    // The buffer is sized from the length the file claims; trimming it to the frames really read
    // keeps unread zeros out of the reference.
    out.resize(static_cast<size_t>(got) * 2);
    return out;
}

using DecodingTest = NullDeviceTest;

TEST_F(DecodingTest, ShortOggIsDecodedWholeAndLongOggIsStreamed) {
    auto shortOgg = SoundData::fromBytes(shared(toneOgg(2.0, 44100, 1)), "short");
    ASSERT_NE(shortOgg, nullptr);
    EXPECT_FALSE(shortOgg->streamed());
    EXPECT_EQ(shortOgg->sampleRate(), 44100);
    // 2 seconds at 44100 Hz are 88200 frames. The mono source is stored as stereo, so pcm() holds
    // twice as many floats.
    EXPECT_EQ(shortOgg->lengthFrames(), 88200);
    EXPECT_EQ(shortOgg->pcm().size(), 88200u * 2);
    EXPECT_EQ(shortOgg->pcm()[2 * 5000], shortOgg->pcm()[2 * 5000 + 1]) << "mono on both sides";

    auto longOgg = SoundData::fromBytes(shared(toneOgg(12.0, 22050, 2, 0.0f)), "long");
    ASSERT_NE(longOgg, nullptr);
    EXPECT_TRUE(longOgg->streamed());
    EXPECT_NEAR(longOgg->lengthMs(), 12000, 0.1);
    // A streamed sound keeps no decoded samples, so code that reads pcm() has to check streamed()
    // first.
    EXPECT_TRUE(longOgg->pcm().empty());
}

TEST_F(DecodingTest, StreamPlaysAndSeeksExactlyLikeAWholeDecode) {
    // The song has the device's own rate, so no resampling comes between the decoder and the
    // output and the samples can be compared exactly.
    auto ogg = toneOgg(14.0, kRate, 2, 0.0f);
    auto reference = decodeAll(ogg);
    auto data = SoundData::fromBytes(shared(ogg), "stream");
    ASSERT_TRUE(data->streamed());
    auto sound = loadedSound(data);
    G::sound().update(0);
    sound->play();
    std::vector<float> out;
    frame(30000, &out);
    ASSERT_EQ(out.size(), 60000u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), reference.begin()));

    // The seeks go forward, back, close to the end and back to the start. 1234.5 ms is frame
    // 59256, and 13990 ms is frame 671520, which leaves 480 of the 672000 frames. The 300 mixed
    // there do not reach the end, so the sound is still playing for the last seek.
    for (double ms : {9000.0, 1234.5, 13990.0, 0.0}) {
        sound->setTime(ms);
        int64_t first = std::llround(ms * 48);
        out.clear();
        frame(300, &out);
        // Keeps the comparison inside the reference in case fewer than 300 frames remain after the
        // seek.
        int64_t frames = std::min<int64_t>(300, int64_t(reference.size() / 2) - first);
        EXPECT_TRUE(
            std::equal(out.begin(), out.begin() + frames * 2, reference.begin() + first * 2))
            << "after a seek to " << ms << " ms";
    }
}

TEST_F(DecodingTest, UndecodableDataGivesASilentUsableSound) {
    std::mt19937 random(7);
    std::vector<uint8_t> garbage(5000);
    for (auto& b : garbage) {
        b = static_cast<uint8_t>(random());
    }
    std::vector<uint8_t> fakeOgg = garbage;
    // The OGG capture pattern gets the bytes past the format check, so this case fails in the
    // decoder and not as an unknown format.
    std::copy_n("OggS", 4, fakeOgg.begin());
    auto ogg = toneOgg(3.0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "no data"},
        {"garbage", garbage, "not an OGG Vorbis or WAV file"},
        {"capture pattern then garbage", fakeOgg, "cannot decode OGG"},
        {"cut inside the headers", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 1000),
         "cannot decode OGG"},
        {"fake wav",
         {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 1, 2, 3},
         "cannot decode WAV"},
    };
    for (const auto& c : cases) {
        // The lines of the previous row are dropped so that its message cannot satisfy this one.
        logLines.clear();
        captureLog();
        auto sound = std::make_shared<engine::Sound>();
        sound->loadEmbedded(SoundSource::fromBytes(c.bytes, c.name));
        EXPECT_TRUE(logged(c.message)) << c.name;
        EXPECT_TRUE(logged(c.name)) << "names the sound: " << c.name;
        EXPECT_FALSE(sound->loaded());
        // Calls on a sound that did not load must do nothing: it does not start, keeps length 0
        // and adds nothing to the mix.
        sound->play();
        sound->setTime(500);
        EXPECT_FALSE(sound->playing()) << c.name;
        EXPECT_EQ(sound->length(), 0) << c.name;
        std::vector<float> out;
        frame(1000, &out);
        EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f) << c.name;
    }
}

TEST_F(DecodingTest, TruncatedOggPlaysWhatDecodesAndSaysSo) {
    // The 16 second file is longer than the 12 second one that is streamed above, so a cut stream
    // is covered as well as a cut short file.
    for (double seconds : {4.0, 16.0}) {
        auto ogg = toneOgg(seconds, kRate, 2, 0.0f);
        ogg.resize(ogg.size() * 6 / 10);
        captureLog();
        logLines.clear();
        auto sound = std::make_shared<engine::Sound>();
        int completions = 0;
        sound->loadEmbedded(SoundSource::fromBytes(ogg, "cut.ogg"), false, false,
                            [&] { ++completions; });
        EXPECT_TRUE(logged("cut.ogg: OGG data ends early")) << seconds;
        ASSERT_TRUE(sound->loaded());
        // 60% of the bytes is not exactly 60% of the time, so the range is wide: for 4 seconds,
        // between 800 and 3200 ms.
        EXPECT_GT(sound->length(), seconds * 1000 * 0.2);
        EXPECT_LT(sound->length(), seconds * 1000 * 0.8);
        G::sound().update(0);
        sound->play();
        // At most 30 seconds are mixed, well above the 12.8 seconds the longer file may last.
        for (int i = 0; i < 30 && sound->playing(); ++i) {
            frame(kRate);
        }
        EXPECT_FALSE(sound->playing()) << seconds;
        EXPECT_EQ(completions, 1) << seconds;
    }
}

TEST_F(DecodingTest, DamagedMiddleOfAStreamNeitherCrashesNorHangs) {
    auto ogg = toneOgg(15.0, kRate, 2, 0.0f);
    std::mt19937 random(3);
    // Starting a third of the way in leaves the headers intact, so the sound loads and the damage
    // is met during playback. The file has to be at least 30000 bytes long for the loop to stay
    // inside it.
    for (size_t i = ogg.size() / 3; i < ogg.size() / 3 + 20000; ++i) {
        ogg[i] = static_cast<uint8_t>(random());
    }
    captureLog();
    auto sound = std::make_shared<engine::Sound>();
    int completions = 0;
    sound->loadEmbedded(SoundSource::fromBytes(ogg, "damaged.ogg"), false, false,
                        [&] { ++completions; });
    ASSERT_TRUE(sound->loaded());
    G::sound().update(0);
    sound->play();
    for (int i = 0; i < 20 && sound->playing(); ++i) {
        frame(kRate);
    }
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(completions, 1);
}

// Builds a 16-bit PCM WAV file in memory: a 44 byte header followed by the samples, which are
// interleaved if there is more than one channel.
std::vector<uint8_t> wavBytes(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    // WAV numbers are little-endian whatever the host is; 22050, or 0x5622, becomes 22 56 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44. For 2205 samples the
    // data is 4410 bytes and this field is 4446.
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 and 2 for mono at 22050 Hz.
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (int16_t s : samples) {
        put16(static_cast<uint16_t>(s));
    }
    return out;
}

TEST_F(DecodingTest, WavFromMemoryDecodesThroughSdl) {
    std::vector<int16_t> samples(2205);
    for (size_t i = 0; i < samples.size(); ++i) {
        // A sawtooth from -30000 to 29700, which fits in 16 bits. Sample 150 is 50 * 300 = 15000,
        // about 0.458 once decoded to float.
        samples[i] = static_cast<int16_t>((int(i) % 200 - 100) * 300);
    }
    auto data = SoundData::fromBytes(shared(wavBytes(samples, 1, 22050)), "beep.wav");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->sampleRate(), 22050);
    EXPECT_EQ(data->lengthFrames(), 2205);
    EXPECT_NEAR(data->lengthMs(), 100, 1e-9);
    EXPECT_NEAR(data->pcm()[2 * 150], samples[150] / 32768.0, 1e-4);
    EXPECT_EQ(data->pcm()[2 * 150], data->pcm()[2 * 150 + 1]);

    auto sound = loadedSound(data);
    int completions = 0;
    sound->onComplete = [&] { ++completions; };
    G::sound().update(0);
    sound->play();
    // One device frame short of the 4800 that the sound lasts; the next call goes one frame past
    // the end.
    frame(4799);
    EXPECT_EQ(completions, 0);
    frame(2);
    EXPECT_EQ(completions, 1) << "100 ms at 22050 Hz last 4800 device frames";
}

TEST_F(DecodingTest, FilesLoadOnceThroughTheCacheAndMissingOnesWarnOnce) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "audio";
    fs::create_directories(dir);
    std::string path = (dir / "tone.ogg").string();
    {
        auto ogg = toneOgg(1.0);
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the cache reads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
    }
    // The cache is shared by the whole process, so entries left by other tests are dropped first.
    engine::SoundCache::global().clear();
    auto cached = G::sound().cache(path);
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(engine::SoundCache::global().has(path));
    auto sound = std::make_shared<engine::Sound>();
    sound->loadEmbedded(path);
    // Compares pointers: the sound must hold the very object that was cached, not a second decode
    // of the file.
    EXPECT_EQ(sound->data(), cached) << "served from the cache";

    captureLog();
    std::string missing = (dir / "missing.ogg").string();
    // Three loads of one missing path may log it once in total. The file must really be absent
    // from the output folder, which this test does not empty.
    for (int i = 0; i < 3; ++i) {
        auto silent = std::make_shared<engine::Sound>();
        silent->loadEmbedded(missing);
        EXPECT_FALSE(silent->loaded());
    }
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [&](const auto& l) { return l.find(missing) != std::string::npos; }),
              1);
}

} // namespace
