/*
 * Builds immutable sounds from files, bytes or raw samples. fromFile() and the span overload put
 * their bytes into a shared buffer and hand it to the main fromBytes(), which picks a decoder by
 * content and not by file name. WAV and short OGG data end up as stereo samples, while long OGG
 * data keeps only its compressed bytes. Failures are logged and give null.
 */
#include "engine/audio/sound_data.hpp"

#include "engine/audio/vorbis_reader.hpp"
#include "engine/audio/wav_reader.hpp"
#include "engine/util/log.hpp"

#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::string label(const std::string& name) {
    return name.empty() ? std::string("<memory>") : name;
}

std::shared_ptr<const SoundData> decodeOgg(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                           const std::string& name) {
    VorbisReader reader;
    if (!reader.open(*bytes)) {
        logError("sound " + label(name) + ": cannot decode OGG (" + reader.error() + ")");
        return nullptr;
    }
    // Only a warning: a truncated file is still opened and plays as far as it decodes.
    if (!oggEndsCleanly(*bytes)) {
        logError("sound " + label(name) +
                 ": OGG data ends early (truncated file?); playing the part that decodes");
    }
    SoundData::Parts parts;
    parts.name = name;
    parts.sampleRate = reader.sampleRate();
    double seconds = double(reader.lengthFrames()) / reader.sampleRate();
    // Exactly 10 seconds is still decoded whole: at 44100 Hz that is 441000 frames, and one more
    // frame makes it streamed. A streamed sound keeps the declared length, as nothing has been
    // decoded to check it against.
    if (seconds > SoundData::kStreamAboveSeconds) {
        parts.lengthFrames = reader.lengthFrames();
        parts.compressed = std::move(bytes);
        return std::make_shared<SoundData>(std::move(parts));
    }
    // Decode whole; the declared length may be off for damaged files, so read until the data ends.
    std::vector<float>& pcm = parts.pcm;
    // Two floats a frame, plus one spare block, so that with a correct length the final read that
    // finds the end needs no growth.
    pcm.resize(static_cast<size_t>(reader.lengthFrames() + 4096) * 2);
    int64_t frames = 0;
    while (true) {
        // Each read may write 4096 frames, so that much room must be free beforehand. The buffer
        // starts with at least one block, so a single doubling is enough.
        if (static_cast<size_t>(frames + 4096) * 2 > pcm.size()) {
            pcm.resize(pcm.size() * 2);
        }
        int64_t got = reader.read(pcm.data() + frames * 2, 4096);
        if (got <= 0) {
            break;
        }
        frames += got;
    }
    if (reader.damaged()) {
        logError("sound " + label(name) + ": damaged OGG data after " +
                 std::to_string(frames * 1000 / reader.sampleRate()) + " ms; the rest is dropped");
    }
    // Cut to what was really decoded; the length below comes from the same count, so samples and
    // length agree even when the file declares something else.
    pcm.resize(static_cast<size_t>(frames) * 2);
    pcm.shrink_to_fit();
    parts.lengthFrames = frames;
    return std::make_shared<SoundData>(std::move(parts));
}

} // namespace

SoundData::SoundData(Parts parts)
    : name_(std::move(parts.name)), sampleRate_(parts.sampleRate),
      lengthFrames_(parts.lengthFrames), pcm_(std::move(parts.pcm)),
      compressed_(std::move(parts.compressed)) {}

double SoundData::lengthMs() const {
    return sampleRate_ > 0 ? double(lengthFrames_) * 1000.0 / sampleRate_ : 0.0;
}

std::shared_ptr<const SoundData>
SoundData::fromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name) {
    // Checked first, so the format tests and decoders below get at least one byte.
    if (bytes == nullptr || bytes->empty()) {
        logError("sound " + label(name) + ": no data");
        return nullptr;
    }
    if (looksLikeOgg(*bytes)) {
        return decodeOgg(std::move(bytes), name);
    }
    if (looksLikeWav(*bytes)) {
        DecodedPcm pcm;
        std::string error;
        if (!decodeWav(*bytes, pcm, error)) {
            logError("sound " + label(name) + ": cannot decode WAV (" + error + ")");
            return nullptr;
        }
        Parts parts;
        parts.name = name;
        parts.sampleRate = pcm.sampleRate;
        // The WAV decoder delivers two floats a frame whatever the file's layout, hence the
        // halving.
        parts.lengthFrames = static_cast<int64_t>(pcm.stereo.size() / 2);
        parts.pcm = std::move(pcm.stereo);
        return std::make_shared<SoundData>(std::move(parts));
    }
    logError("sound " + label(name) + ": not an OGG Vorbis or WAV file");
    return nullptr;
}

std::shared_ptr<const SoundData> SoundData::fromBytes(std::span<const uint8_t> bytes,
                                                      const std::string& name) {
    // Copies the bytes, because a streamed sound holds on to them after the caller's span may be
    // gone.
    return fromBytes(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()),
                     name);
}

std::shared_ptr<const SoundData> SoundData::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("sound " + path + ": file not found");
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
    if (in.bad()) {
        logError("sound " + path + ": read error");
        return nullptr;
    }
    // The path becomes the sound's name, which later log messages show.
    return fromBytes(std::shared_ptr<const std::vector<uint8_t>>(std::move(bytes)), path);
}

std::shared_ptr<const SoundData> SoundData::fromPcm(std::span<const float> samples, int channels,
                                                    int sampleRate, const std::string& name) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        logError("sound " + label(name) + ": unsupported sample layout");
        return nullptr;
    }
    Parts parts;
    parts.name = name;
    parts.sampleRate = sampleRate;
    // Rounds down, so a stray last sample of stereo input is dropped: 7 samples make 3 frames. The
    // copy below stops at the same point.
    size_t frames = samples.size() / static_cast<size_t>(channels);
    parts.lengthFrames = static_cast<int64_t>(frames);
    if (channels == 2) {
        parts.pcm.assign(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(frames * 2));
    } else {
        parts.pcm.resize(frames * 2);
        for (size_t i = 0; i < frames; ++i) {
            parts.pcm[2 * i] = parts.pcm[2 * i + 1] = samples[i];
        }
    }
    return std::make_shared<SoundData>(std::move(parts));
}

} // namespace engine
