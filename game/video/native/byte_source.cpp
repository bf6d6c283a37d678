/*
 * Gives libwebm's parser a bounded byte stream over the read, seek and tell callbacks. The
 * constructor measures where the data starts and ends, and later calls to Read and Skip are cut to
 * what remains before that end. Read goes on from wherever the source stands without seeking
 * first, so position_ has to match the source's own position and nothing else may move the source
 * between calls.
 */
#include "game/video/native/byte_source.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>

namespace video_native {

namespace {

// One callback read never asks for more than this; larger reads loop.
constexpr std::uint64_t kReadChunk = 1 << 20;

// NaN, infinity and negative values become 0 and values from 2^63 up are capped, since converting
// a double outside the integer's range is undefined.
std::uint64_t toPosition(double value) {
    if (!std::isfinite(value) || value < 0) {
        return 0;
    }
    if (value >= double(std::numeric_limits<std::int64_t>::max())) {
        return std::uint64_t(std::numeric_limits<std::int64_t>::max());
    }
    return std::uint64_t(value);
}

} // namespace

CallbackReader::CallbackReader(IoCallbacks io) : io_(std::move(io)) {
    try {
        if (io_.tell) {
            start_ = toPosition(io_.tell());
        }
        // Without both callbacks, or when one of them throws, size_ ends up equal to start_, so
        // remaining() is 0 and reads report the end of the file.
        if (io_.seek && io_.tell) {
            io_.seek(0, 2);
            size_ = toPosition(io_.tell());
            io_.seek(double(start_), 0);
        }
    } catch (const std::exception& e) {
        failure_ = e.what();
        size_ = 0;
    }
    position_ = start_;
    size_ = std::max(size_, start_);
}

webm::Status CallbackReader::Read(std::size_t numToRead, std::uint8_t* buffer,
                                  std::uint64_t* numActuallyRead) {
    *numActuallyRead = 0;
    const std::uint64_t wanted = std::min<std::uint64_t>(numToRead, remaining());
    if (wanted == 0 || !io_.read) {
        return webm::Status(webm::Status::kEndOfFile);
    }
    std::uint64_t got = 0;
    try {
        while (got < wanted) {
            const auto ask = int(std::min(wanted - got, kReadChunk));
            std::vector<uint8_t> bytes = io_.read(ask);
            // A callback that returns more than it was asked for is cut here; otherwise memcpy
            // could run past the end of buffer.
            const std::uint64_t n = std::min<std::uint64_t>(bytes.size(), std::uint64_t(ask));
            if (n == 0) {
                break;
            }
            std::memcpy(buffer + got, bytes.data(), n);
            got += n;
        }
    } catch (const std::exception& e) {
        failure_ = e.what();
    }
    position_ += got;
    *numActuallyRead = got;
    // Bytes read before a callback threw still go out as a partial read; the failure is reported
    // by a read that yields nothing.
    if (got == 0) {
        return webm::Status(failure_.empty() ? webm::Status::kEndOfFile : kReadFailed);
    }
    return webm::Status(got == numToRead ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}

webm::Status CallbackReader::Skip(std::uint64_t numToSkip, std::uint64_t* numActuallySkipped) {
    *numActuallySkipped = 0;
    const std::uint64_t n = std::min(numToSkip, remaining());
    if (n == 0) {
        return webm::Status(webm::Status::kEndOfFile);
    }
    if (!seekTo(position_ + n)) {
        return webm::Status(kReadFailed);
    }
    *numActuallySkipped = n;
    return webm::Status(n == numToSkip ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}

bool CallbackReader::seekTo(std::uint64_t position) {
    if (!io_.seek) {
        return false;
    }
    try {
        io_.seek(double(position), 0);
        // The callback's own position decides whether the seek worked, and position_ changes only
        // after that.
        if (io_.tell && toPosition(io_.tell()) != position) {
            return false;
        }
    } catch (const std::exception& e) {
        failure_ = e.what();
        return false;
    }
    position_ = position;
    return true;
}

} // namespace video_native
