#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Framing of the presence client's local socket: a little-endian 32-bit opcode, a 32-bit
// payload length, then the JSON payload.
enum class IpcOpcode : uint32_t { Handshake = 0, Frame = 1, Close = 2, Ping = 3, Pong = 4 };

struct IpcFrame {
    IpcOpcode opcode = IpcOpcode::Frame;
    std::string payload;
};

inline constexpr size_t ipcHeaderSize = 8;
// The largest payload either side sends; anything longer is a broken or hostile peer.
inline constexpr size_t ipcMaxPayload = 64 * 1024 - ipcHeaderSize;

std::string encodeIpcFrame(IpcOpcode opcode, std::string_view payload);

// Cuts whole frames out of the bytes read so far.
class IpcFrameReader {
public:
    enum class Status { Frame, NeedMore, TooLarge, BadOpcode };

    explicit IpcFrameReader(size_t maxPayload = ipcMaxPayload) : maxPayload_(maxPayload) {}

    void append(const char* data, size_t size) { buffer_.append(data, size); }
    // Takes the next whole frame into `frame`. TooLarge and BadOpcode leave the stream out of
    // step: the connection has to go.
    Status next(IpcFrame& frame);
    void clear() { buffer_.clear(); }
    size_t buffered() const { return buffer_.size(); }

private:
    size_t maxPayload_;
    std::string buffer_;
};
