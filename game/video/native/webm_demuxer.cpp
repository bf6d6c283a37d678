/*
 * Pulls the compressed frames of one video track out of a WebM file, one per call, by pausing
 * libwebm's parser. Events receives the parser's callbacks and returns a positive status to stop
 * Feed at the first cluster and after each complete video frame. open() feeds until the first
 * stop, checks the headers and may read some frames ahead to measure the rate; nextFrame() hands
 * those out before it calls pull() for more. The parser, Events and the reader's position must
 * stay in step, so rewind() seeks to the start and open() builds the first two anew.
 */
#include "game/video/native/webm_demuxer.hpp"

#include <webm/callback.h>
#include <webm/webm_parser.h>

#include <cmath>
#include <limits>

namespace video_native {

namespace {

// Parser statuses of our own: positive codes pause the parser without failing it.
constexpr int32_t kHeadersDone = 1;
// A complete frame waits in Events::ready and has to be taken before the next Feed.
constexpr int32_t kFrameReady = 2;
// The reason is in Events::damage, which failOn() puts before other explanations.
constexpr int32_t kDamaged = 3;

// Frames read ahead to measure the frame rate when the headers do not give it.
constexpr int kRateSampleFrames = 16;

// A frame larger than this is taken for damage rather than allocated.
constexpr std::uint64_t kMaxFrameBytes = 64u << 20;

bool sizeIsChecked(webm::Id id) {
    // Containers may run past a file cut short; their contents are checked one by one.
    return id != webm::Id::kSegment && id != webm::Id::kCluster;
}

// Digits are put in front from the lowest up: 26 gives A, then 1, so "0x1A". The do-while makes 0
// come out as "0x0".
std::string hex(std::uint64_t value) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), digits[value & 15]);
        value >>= 4;
    } while (value);
    return "0x" + out;
}

} // namespace

// Receives the parser's events: the headers of interest, then the video track's frames one by
// one. Returning a pause status makes the parser call the same method again when fed next, which
// `resuming` answers.
class WebmDemuxer::Events final : public webm::Callback {
public:
    explicit Events(const CallbackReader& reader) : reader_(reader) {}

    webm::Status OnElementBegin(const webm::ElementMetadata& m, webm::Action* action) override {
        *action = webm::Action::kRead;
        if (m.size != webm::kUnknownElementSize && sizeIsChecked(m.id) &&
            m.position != webm::kUnknownElementPosition &&
            m.header_size != webm::kUnknownHeaderSize) {
            const std::uint64_t begin = m.position + m.header_size;
            // Comparing against size() - m.size avoids an overflow in begin + m.size, and the
            // first test keeps that subtraction from wrapping. In a file of 1000 bytes, 100 bytes
            // of content beginning at 905 are damage, since 905 > 900.
            if (m.size > reader_.size() || begin > reader_.size() - m.size) {
                damage = "element " + hex(std::uint64_t(m.id)) + " at byte " +
                         std::to_string(m.position) + " runs past the end of the file";
                return webm::Status(kDamaged);
            }
        }
        return ok();
    }

    webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
        // A scale of 0 would put all frames at time 0, so the default of 1e6 ns, one millisecond
        // per tick, stays.
        if (info.timecode_scale.value() > 0) {
            timecodeScale = double(info.timecode_scale.value());
        }
        if (info.duration.is_present() && std::isfinite(info.duration.value()) &&
            info.duration.value() > 0) {
            durationTicks = info.duration.value();
        }
        return ok();
    }

    webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& t) override {
        // The first VP8 or VP9 video track wins. A video track with another codec is only
        // remembered for the error text, so a usable track after it is still found.
        if (videoTrack || t.track_type.value() != webm::TrackType::kVideo) {
            return ok();
        }
        const std::string& id = t.codec_id.value();
        if (id != "V_VP8" && id != "V_VP9") {
            unsupportedCodec = id;
            return ok();
        }
        videoTrack = t.track_number.value();
        codec = id == "V_VP9" ? VideoCodec::Vp9 : VideoCodec::Vp8;
        // Without video settings the size stays 0x0, which open() refuses.
        if (t.video.is_present()) {
            width = t.video.value().pixel_width.value();
            height = t.video.value().pixel_height.value();
        }
        if (t.default_duration.is_present()) {
            frameDurationNs = double(t.default_duration.value());
        }
        return ok();
    }

    webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                                webm::Action* action) override {
        *action = webm::Action::kRead;
        // This is the repeated call for the first cluster after the kHeadersDone pause; its
        // timecode was stored the first time.
        if (resuming) {
            resuming = false;
            return ok();
        }
        clusterTimecode = double(cluster.timecode.value());
        if (!headersDone) {
            headersDone = true;
            resuming = true;
            return webm::Status(kHeadersDone);
        }
        return ok();
    }

    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                    webm::Action* action) override {
        return beginBlock(block, block.is_key_frame, action);
    }
    webm::Status OnSimpleBlockEnd(const webm::ElementMetadata&, const webm::SimpleBlock&) override {
        return endBlock();
    }
    webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block,
                              webm::Action* action) override {
        // webm::Block carries no key flag, so key = false on a frame from such a block says
        // nothing about the frame.
        return beginBlock(block, false, action);
    }
    webm::Status OnBlockEnd(const webm::ElementMetadata&, const webm::Block&) override {
        return endBlock();
    }

    webm::Status OnFrame(const webm::FrameMetadata& m, webm::Reader* reader,
                         std::uint64_t* bytesRemaining) override {
        // The frame went out with the kFrameReady pause, so this repeated call only lets the
        // parser move on. Without it the same frame would be started a second time.
        if (resuming) {
            resuming = false;
            return ok();
        }
        if (!inVideoBlock) {
            return Skip(reader, bytesRemaining);
        }
        if (!frameStarted) {
            // The size comes from the file, so it is checked before resize() allocates that much.
            // The last test keeps filled from wrapping below zero.
            if (m.size > kMaxFrameBytes || m.size > reader_.size() || *bytesRemaining > m.size) {
                damage = "a frame of " + std::to_string(m.size) + " bytes at byte " +
                         std::to_string(m.position) + " is larger than the file allows";
                return webm::Status(kDamaged);
            }
            frame = EncodedFrame{};
            // Block timecodes count from their cluster's. With cluster 5000, block 40 and a scale
            // of 1e6 the time is 5.04 s; the third frame of a lace (laceIndex 2) at 40 ms per
            // frame gets 5.12 s. Without a frame duration, laced frames share their block's time.
            frame.time = (clusterTimecode + blockTimecode) * timecodeScale / 1e9 +
                         laceIndex * frameDurationNs / 1e9;
            frame.key = blockKey;
            frame.bytes.resize(m.size);
            filled = m.size - *bytesRemaining;
            frameStarted = true;
        }
        while (*bytesRemaining > 0) {
            // Keeps Read inside frame.bytes when the parser's count of remaining bytes does not
            // fit the size given at the frame's start.
            if (filled + *bytesRemaining > frame.bytes.size()) {
                damage = "a frame overflows its block";
                return webm::Status(kDamaged);
            }
            std::uint64_t got = 0;
            webm::Status s = reader->Read(*bytesRemaining, frame.bytes.data() + filled, &got);
            filled += got;
            *bytesRemaining -= got;
            // A read that succeeds with no bytes is turned into an end of file, or this loop would
            // never finish.
            if (!s.ok() || got == 0) {
                return s.ok() ? webm::Status(webm::Status::kEndOfFile) : s;
            }
        }
        // A frame of zero bytes skips the loop and is delivered empty.
        frameStarted = false;
        ++laceIndex;
        ready = std::move(frame);
        resuming = true;
        return webm::Status(kFrameReady);
    }

    // Header values.
    double timecodeScale = 1e6;
    // In units of timecodeScale, not seconds; 0 means the headers gave no usable duration.
    double durationTicks = 0;
    std::optional<std::uint64_t> videoTrack;
    VideoCodec codec = VideoCodec::Vp8;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    double frameDurationNs = 0;
    std::string unsupportedCodec;
    bool headersDone = false;

    // Where the parser stands.
    bool inBlock = false;
    // Holds a single frame: filled by OnFrame, emptied by pull().
    std::optional<EncodedFrame> ready;
    std::string damage;

private:
    static webm::Status ok() { return webm::Status(webm::Status::kOkCompleted); }

    // inBlock is set for blocks of other tracks too, because pull() needs to know whether the data
    // stopped inside any block. Resetting laceIndex and frameStarted keeps one block's state out
    // of the next.
    webm::Status beginBlock(const webm::Block& block, bool key, webm::Action* action) {
        inBlock = true;
        inVideoBlock = videoTrack && block.track_number == *videoTrack;
        *action = inVideoBlock ? webm::Action::kRead : webm::Action::kSkip;
        blockTimecode = block.timecode;
        blockKey = key;
        laceIndex = 0;
        frameStarted = false;
        return ok();
    }
    webm::Status endBlock() {
        inBlock = false;
        inVideoBlock = false;
        return ok();
    }

    // Refers to the demuxer's reader_, which is declared before events_ and so is destroyed after
    // it.
    const CallbackReader& reader_;
    bool resuming = false;
    double clusterTimecode = 0;
    bool inVideoBlock = false;
    double blockTimecode = 0;
    bool blockKey = false;
    int laceIndex = 0;
    bool frameStarted = false;
    EncodedFrame frame;
    std::uint64_t filled = 0;
};

WebmDemuxer::WebmDemuxer(IoCallbacks io) : reader_(std::move(io)) {}

// Defined here because the header only declares Events and WebmParser, and unique_ptr needs the
// full types to delete them.
WebmDemuxer::~WebmDemuxer() = default;

// Parses from wherever reader_ stands, so a second call needs the seek that rewind() does first.
bool WebmDemuxer::open() {
    parser_ = std::make_unique<webm::WebmParser>();
    events_ = std::make_unique<Events>(reader_);
    lookahead_.clear();
    ended_ = false;
    error_.clear();
    if (reader_.size() <= reader_.start()) {
        fail("the file is empty");
        return false;
    }
    for (;;) {
        const std::uint64_t before = reader_.Position();
        webm::Status s = parser_->Feed(events_.get(), &reader_);
        if (s.code == kHeadersDone) {
            break;
        }
        // The file ended without a cluster. The headers are still checked below, so open() can
        // succeed on a stream with no frames.
        if (s.code == webm::Status::kOkCompleted) {
            ended_ = true;
            break;
        }
        if (madeProgress(s, before)) {
            continue;
        }
        failOn(s, "no WebM headers (parser status " + std::to_string(s.code) + ")");
        return false;
    }

    if (!events_->videoTrack) {
        fail(events_->unsupportedCodec.empty()
                 ? "the file has no video track"
                 : "the video track's codec " + events_->unsupportedCodec + " is not VP8 or VP9");
        return false;
    }
    if (events_->width == 0 || events_->height == 0 || events_->width > kMaxDimension ||
        events_->height > kMaxDimension) {
        fail("the video track's picture size " + std::to_string(events_->width) + "x" +
             std::to_string(events_->height) + " cannot be shown");
        return false;
    }
    info_.width = int(events_->width);
    info_.height = int(events_->height);
    info_.codec = events_->codec;
    // Ticks times nanoseconds per tick, then to seconds: 5000 ticks at 1e6 give 5 s.
    info_.duration = events_->durationTicks * events_->timecodeScale / 1e9;
    // A duration too long for a double says nothing: the clip then plays to its last frame.
    if (!std::isfinite(info_.duration)) {
        info_.duration = 0;
    }
    if (events_->frameDurationNs > 0) {
        info_.frameRate = 1e9 / events_->frameDurationNs;
    } else {
        // No frame duration in the headers: the spacing of the first frames tells (times are
        // often rounded to whole milliseconds, so one gap alone is not enough).
        for (int i = 0; i < kRateSampleFrames; ++i) {
            auto frame = pull();
            // Damage met here does not make open() fail: frames already read are still handed out,
            // and failed() is set.
            if (!frame) {
                break;
            }
            lookahead_.push_back(std::move(*frame));
        }
        // Sixteen frames from 0 to 0.5 s have 15 gaps, so 15 / 0.5 = 30 frames per second; a
        // single gap rounded to 33 ms would give 30.3. Equal or backward times leave the rate
        // unset instead of dividing by zero or going negative.
        if (lookahead_.size() >= 2 && lookahead_.back().time > lookahead_.front().time) {
            info_.frameRate =
                double(lookahead_.size() - 1) / (lookahead_.back().time - lookahead_.front().time);
        }
    }
    if (!std::isfinite(info_.frameRate)) {
        info_.frameRate = 0;
    }
    opened_ = true;
    return true;
}

std::optional<EncodedFrame> WebmDemuxer::nextFrame() {
    if (!opened_) {
        return std::nullopt;
    }
    // These frames come before whatever the parser gives next, so file order holds only if they go
    // out first.
    if (!lookahead_.empty()) {
        EncodedFrame frame = std::move(lookahead_.front());
        lookahead_.pop_front();
        return frame;
    }
    return pull();
}

bool WebmDemuxer::rewind() {
    // Cleared first, so that after a failed rewind nextFrame() returns nothing rather than frames
    // from the old position.
    opened_ = false;
    if (!reader_.seekTo(reader_.start())) {
        fail("the file cannot be read again from its start");
        return false;
    }
    return open();
}

std::optional<EncodedFrame> WebmDemuxer::pull() {
    // Once the stream has ended or failed, the parser is not fed again until open() starts over.
    if (ended_ || failed()) {
        return std::nullopt;
    }
    for (;;) {
        const std::uint64_t before = reader_.Position();
        webm::Status s = parser_->Feed(events_.get(), &reader_);
        if (s.code == kFrameReady && events_->ready) {
            EncodedFrame frame = std::move(*events_->ready);
            events_->ready.reset();
            return frame;
        }
        // An end of file counts as a normal end only between blocks and with no bytes left; inside
        // a block it means that the data was cut short.
        if (s.code == webm::Status::kOkCompleted ||
            (s.code == webm::Status::kEndOfFile && !events_->inBlock && reader_.remaining() == 0)) {
            // A file whose last element ends with it has ended, whatever its segment claimed.
            ended_ = true;
            return std::nullopt;
        }
        if (madeProgress(s, before)) {
            continue;
        }
        failOn(s, s.code == webm::Status::kEndOfFile
                      ? std::string("the file ends in the middle of a frame")
                      : "damaged WebM data at byte " + std::to_string(reader_.Position()) +
                            " (parser status " + std::to_string(s.code) + ")");
        return std::nullopt;
    }
}

// The position test prevents an endless loop: a parser that keeps asking for data while the reader
// stands still is treated as failed.
bool WebmDemuxer::madeProgress(const webm::Status& status, std::uint64_t before) const {
    return (status.code == webm::Status::kOkPartial || status.code == webm::Status::kWouldBlock) &&
           reader_.Position() != before;
}

void WebmDemuxer::failOn(const webm::Status& status, const std::string& otherwise) {
    if (!events_->damage.empty()) {
        fail(events_->damage);
    } else if (status.code == CallbackReader::kReadFailed) {
        fail("the file could not be read: " + reader_.failure());
    } else {
        fail(otherwise);
    }
}

void WebmDemuxer::fail(const std::string& why) {
    // The first reason is kept, since later failures are often just its consequences; open()
    // clears it.
    if (error_.empty()) {
        error_ = why;
    }
}

} // namespace video_native
