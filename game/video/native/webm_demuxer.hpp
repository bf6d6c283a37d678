#pragma once

#include "engine/gfx/image_header.hpp"
#include "game/video/native/byte_source.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace webm {
class WebmParser;
}

namespace video_native {

enum class VideoCodec { Vp8, Vp9 };

// What the headers say of the video track. Times are in seconds.
struct StreamInfo {
    int width = 0;
    int height = 0;
    // Frames per second: from the track's frame duration, else from the first frames' spacing;
    // 0 when neither is known.
    double frameRate = 0;
    double duration = 0;
    VideoCodec codec = VideoCodec::Vp8;
};

// One compressed frame of the video track.
struct EncodedFrame {
    double time = 0;
    bool key = false;
    std::vector<uint8_t> bytes;
};

// Reads a WebM file's video track frame by frame with libwebm's callback parser, through the
// callbacks only. Damage of any kind (a bad header, an element larger than the file, a frame cut
// short) ends the stream with failed() set; nothing is thrown.
class WebmDemuxer {
public:
    // The largest picture the demuxer accepts; larger ones count as damage.
    static constexpr int kMaxDimension = engine::kMaxImageSide;

    explicit WebmDemuxer(IoCallbacks io);
    ~WebmDemuxer();
    WebmDemuxer(const WebmDemuxer&) = delete;
    WebmDemuxer& operator=(const WebmDemuxer&) = delete;

    // Reads the headers up to the first frame. False (and error()) when the file holds no VP8 or
    // VP9 video track that can be read.
    bool open();
    const StreamInfo& info() const { return info_; }

    // The next frame in file order; empty at the end of the stream or when the file is damaged.
    std::optional<EncodedFrame> nextFrame();
    // Reads the file again from its first frame.
    bool rewind();

    bool ended() const { return ended_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    class Events;
    std::optional<EncodedFrame> pull();
    // The parser stopped for want of data but moved on: feed it again.
    bool madeProgress(const webm::Status& status, std::uint64_t before) const;
    // Says why the parser stopped: damage it saw, a failed read, or `otherwise`.
    void failOn(const webm::Status& status, const std::string& otherwise);
    void fail(const std::string& why);

    CallbackReader reader_;
    std::unique_ptr<Events> events_;
    std::unique_ptr<webm::WebmParser> parser_;
    StreamInfo info_;
    std::deque<EncodedFrame> lookahead_;
    bool opened_ = false;
    bool ended_ = false;
    std::string error_;
};

} // namespace video_native
