#pragma once

#include <webm/reader.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace video_native {

// How the demuxer reaches a file it does not own: read up to `count` bytes (fewer at the end),
// seek (origin 0 start, 1 current, 2 end) and tell.
struct IoCallbacks {
    std::function<std::vector<uint8_t>(int count)> read;
    std::function<int(double offset, int origin)> seek;
    std::function<double()> tell;
};

// libwebm's reader over the callbacks. The size is measured once at the start, so that skips and
// element sizes can be checked against what the file really holds. A callback that throws counts
// as a failed read; nothing is thrown back into the parser.
class CallbackReader final : public webm::Reader {
public:
    // Status of a read that failed inside a callback (user codes are positive).
    static constexpr int32_t kReadFailed = 100;

    explicit CallbackReader(IoCallbacks io);

    webm::Status Read(std::size_t numToRead, std::uint8_t* buffer,
                      std::uint64_t* numActuallyRead) override;
    webm::Status Skip(std::uint64_t numToSkip, std::uint64_t* numActuallySkipped) override;
    std::uint64_t Position() const override { return position_; }

    std::uint64_t start() const { return start_; }
    std::uint64_t size() const { return size_; }
    std::uint64_t remaining() const { return position_ < size_ ? size_ - position_ : 0; }
    // Moves to an absolute position; false when the callbacks refuse.
    bool seekTo(std::uint64_t position);
    // Why the last read failed, when a callback threw.
    const std::string& failure() const { return failure_; }

private:
    IoCallbacks io_;
    std::uint64_t start_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
    std::string failure_;
};

} // namespace video_native
