#pragma once

// What the video tests share: the demo pack's videos, a byte source over memory, and a clock
// the WebM player reads.
#include "engine/app/app.hpp"
#include "game/video/webm/WebmIo.hpp"
#include "game/video/webm/WebmPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace video_test {

inline const std::string kDemoWebm = ZESTREL_ROOT_DIR "/assets/videos/daWeirdVid/dontDelete.webm";
inline const std::string kDemoMp4 = ZESTREL_ROOT_DIR "/assets/videos/cutscene.mp4";

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A WebM byte source over bytes in memory.
class MemoryIo : public webm::WebmIo {
public:
    explicit MemoryIo(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) { create(); }

    std::vector<uint8_t> read(int count) override {
        const size_t start = std::min(position_, bytes_.size());
        const size_t n = std::min(bytes_.size() - start, size_t(std::max(count, 0)));
        position_ = start + n;
        return {bytes_.begin() + std::ptrdiff_t(start), bytes_.begin() + std::ptrdiff_t(start + n)};
    }
    int seek(double offset, int origin) override {
        const double base = origin == 0   ? 0
                            : origin == 2 ? double(bytes_.size())
                                          : double(position_);
        const double to = base + std::trunc(offset);
        if (to >= 0 && std::isfinite(to)) {
            position_ = size_t(to);
        }
        return 0;
    }
    double tell() override { return double(position_); }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

// The WebM player's clock, moved by hand; put back when the test ends.
class PlayerClock {
public:
    explicit PlayerClock(int startMs = 1000) : ms_(startMs) {
        webm::WebmPlayer::timer = [this] { return ms_; };
    }
    ~PlayerClock() {
        webm::WebmPlayer::timer = [] { return engine::App::getTimer(); };
    }
    void advance(int ms) { ms_ += ms; }
    int ms() const { return ms_; }

private:
    int ms_;
};

// Offset of the first occurrence of `pattern`, or npos.
inline size_t find(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> pattern) {
    auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return it == bytes.end() ? std::string::npos : size_t(it - bytes.begin());
}

} // namespace video_test
