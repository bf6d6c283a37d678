/*
 * Turns an opcode and payload into bytes and cuts such frames back out of a growing buffer, with
 * the same header layout whatever the machine's byte order.
 */
#include "game/services/IpcFrame.hpp"

namespace {

void appendLittleEndian(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Starts from the highest byte: 02 01 00 00 gives 258. The unsigned cast keeps bytes from 0x80 up
// from being sign-extended.
uint32_t readLittleEndian(const std::string& in, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
    }
    return value;
}

} // namespace

std::string encodeIpcFrame(IpcOpcode opcode, std::string_view payload) {
    std::string out;
    out.reserve(ipcHeaderSize + payload.size());
    appendLittleEndian(out, static_cast<uint32_t>(opcode));
    appendLittleEndian(out, static_cast<uint32_t>(payload.size()));
    out += payload;
    return out;
}

IpcFrameReader::Status IpcFrameReader::next(IpcFrame& frame) {
    if (buffer_.size() < ipcHeaderSize) {
        return Status::NeedMore;
    }
    const uint32_t opcode = readLittleEndian(buffer_, 0);
    const uint32_t length = readLittleEndian(buffer_, 4);
    // The header is judged before the payload is waited for, so an oversized length is refused at
    // once. NeedMore leaves the buffer as it was.
    if (opcode > static_cast<uint32_t>(IpcOpcode::Pong)) {
        return Status::BadOpcode;
    }
    if (length > maxPayload_) {
        return Status::TooLarge;
    }
    if (buffer_.size() < ipcHeaderSize + length) {
        return Status::NeedMore;
    }
    frame.opcode = static_cast<IpcOpcode>(opcode);
    frame.payload.assign(buffer_, ipcHeaderSize, length);
    buffer_.erase(0, ipcHeaderSize + length);
    return Status::Frame;
}
