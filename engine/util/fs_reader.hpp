#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::fs {

enum class SeekOrigin { Begin, Current, End };

// A file opened for binary reading. Only opening raises (fs::Error); reads, seeks and tells never
// throw, because native decoders call them from their own callbacks.
class BinaryReader {
public:
    explicit BinaryReader(const std::string& path);
    ~BinaryReader();
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;

    // Up to `count` bytes; fewer (possibly none) at the end of the file or on a read error.
    std::vector<uint8_t> read(size_t count);
    size_t read(std::span<uint8_t> into);

    // False when the position would become negative or the file refuses it; the position is then
    // unchanged. Seeking past the end is allowed; reads there return nothing.
    bool seek(int64_t offset, SeekOrigin origin);
    int64_t tell() const;
    int64_t size() const;
    bool atEnd() const;

private:
    int fd_ = -1;
    int64_t position_ = 0;
};

} // namespace engine::fs
