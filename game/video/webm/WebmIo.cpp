/*
 * Connects a native io object to read, seek and tell methods through callbacks, with a base that
 * supplies no data and a file version that forwards to a binary reader.
 */
#include "game/video/webm/WebmIo.hpp"

#include "engine/util/fs_reader.hpp"

#include <cmath>

namespace webm {

WebmIo::CreateIo WebmIo::hx_create_io = video_native::hx_create_io;

void WebmIo::create() {
    // The callbacks capture a raw this, so io must not call them after this object is gone.
    io = hx_create_io([this](int count) { return read(count); },
                      [this](double offset, int origin) { return seek(offset, origin); },
                      [this] { return tell(); });
}

std::vector<uint8_t> WebmIo::read(int) {
    return {};
}

int WebmIo::seek(double, int) {
    return 0;
}

double WebmIo::tell() {
    return 0;
}

WebmIoFile::WebmIoFile(const std::string& path)
    : fileInput(std::make_unique<engine::fs::BinaryReader>(path)) {
    create();
}

WebmIoFile::~WebmIoFile() = default;

std::vector<uint8_t> WebmIoFile::read(int count) {
    if (count <= 0) {
        return {};
    }
    return fileInput->read(size_t(count));
}

int WebmIoFile::seek(double offset, int origin) {
    // NaN or a value beyond the 64-bit range cannot be cast, so such a seek leaves the position
    // unchanged and still returns 0.
    if (!std::isfinite(offset) || std::abs(offset) > 9e18) {
        return 0;
    }
    // Origin 0 is the start and 2 the end; other values count from the current position.
    const auto from = origin == 0   ? engine::fs::SeekOrigin::Begin
                      : origin == 2 ? engine::fs::SeekOrigin::End
                                    : engine::fs::SeekOrigin::Current;
    fileInput->seek(int64_t(offset), from);
    return 0;
}

double WebmIoFile::tell() {
    return double(fileInput->tell());
}

} // namespace webm
