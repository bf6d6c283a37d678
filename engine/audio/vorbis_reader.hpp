#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Decodes an OGG Vorbis file held in memory through libvorbisfile. Output is float stereo
// (mono duplicated; for more channels the front left and right are kept). Not thread-safe; one
// reader per user, many readers may share the bytes.
class VorbisReader {
public:
    VorbisReader();
    ~VorbisReader();
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    // The bytes must outlive the reader. False, with `error()` set, when the headers do not decode.
    bool open(std::span<const uint8_t> bytes);
    const std::string& error() const { return error_; }

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Frames the file declares (its last granule position).
    int64_t lengthFrames() const { return lengthFrames_; }

    // Decodes up to `maxFrames` frames into `stereo` (2 floats a frame). Returns the frames
    // written, 0 at the end of the data. A damaged stretch that decoding cannot get past ends the
    // data early and sets `damaged()`.
    int64_t read(float* stereo, int64_t maxFrames);
    // Sample-accurate positioning; false when the position cannot be reached.
    bool seek(int64_t frame);
    bool damaged() const { return damaged_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    int sampleRate_ = 0;
    int channels_ = 0;
    int64_t lengthFrames_ = 0;
    bool damaged_ = false;
};

// True when the bytes end with a whole OGG page that closes the stream. A file cut short in
// transfer fails this even though its first part still decodes.
bool oggEndsCleanly(std::span<const uint8_t> bytes);

bool looksLikeOgg(std::span<const uint8_t> bytes);

} // namespace engine
