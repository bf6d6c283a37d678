#pragma once

#include "game/video/native/webm_primitives.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::fs {
class BinaryReader;
}

namespace webm {

// A byte source for the WebM decoder: the decoder reads only through read, seek and tell. The
// handle made by create() calls back into this object, so the object must outlive it.
class WebmIo {
public:
    using CreateIo = std::function<std::shared_ptr<video_native::IoHandle>(
        video_native::ReadCallback, video_native::SeekCallback, video_native::TellCallback)>;
    static CreateIo hx_create_io;

    WebmIo() = default;
    WebmIo(const WebmIo&) = delete;
    WebmIo& operator=(const WebmIo&) = delete;
    virtual ~WebmIo() = default;

    // The native handle; null until create() runs.
    std::shared_ptr<video_native::IoHandle> io;

    void create();
    // Up to `count` bytes; the base source has none.
    virtual std::vector<uint8_t> read(int count);
    // Origin 0 counts from the start, 2 from the end, anything else from the current position.
    virtual int seek(double offset, int origin);
    virtual double tell();
};

// A file opened for binary reading. Reads at the end come back short rather than failing, since
// they happen inside the decoder's own callbacks.
class WebmIoFile : public WebmIo {
public:
    // Throws engine::fs::Error when the file cannot be opened.
    explicit WebmIoFile(const std::string& path);
    ~WebmIoFile() override;

    std::unique_ptr<engine::fs::BinaryReader> fileInput;

    std::vector<uint8_t> read(int count) override;
    int seek(double offset, int origin) override;
    double tell() override;
};

} // namespace webm
