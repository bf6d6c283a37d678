/*
 * Reads a file through a descriptor and a position kept in the object. Reads use pread at
 * position_, so the descriptor's own offset plays no part, and seek is mere arithmetic with no
 * system call unless it needs the file size.
 */
#include "engine/util/fs_reader.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/fs_case.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::fs {

BinaryReader::BinaryReader(const std::string& path) {
    fd_ = ::open(resolveCaseOnDisk(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw Error("Could not open \"" + path + "\": " + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd_);
        // A destructor does not run when its constructor throws, so the descriptor has to be
        // closed here.
        fd_ = -1;
        throw Error("Could not open \"" + path + "\": not a file");
    }
}

BinaryReader::~BinaryReader() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::vector<uint8_t> BinaryReader::read(size_t count) {
    std::vector<uint8_t> out(count);
    out.resize(read(std::span<uint8_t>(out)));
    return out;
}

size_t BinaryReader::read(std::span<uint8_t> into) {
    size_t done = 0;
    // pread may return fewer bytes than asked, so the loop goes on until the span is full, the
    // file ends or an error occurs.
    while (done < into.size()) {
        ssize_t n = ::pread(fd_, into.data() + done, into.size() - done, off_t(position_));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += size_t(n);
        position_ += n;
    }
    return done;
}

bool BinaryReader::seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        base = 0;
        break;
    case SeekOrigin::Current:
        base = position_;
        break;
    case SeekOrigin::End:
        base = size();
        break;
    }
    // Tested before adding, since signed overflow is undefined. From position 10, an offset of -11
    // fails and -10 gives 0.
    if ((offset < 0 && base < -offset) || (offset > 0 && base > INT64_MAX - offset)) {
        return false;
    }
    position_ = base + offset;
    return true;
}

int64_t BinaryReader::tell() const {
    return position_;
}

int64_t BinaryReader::size() const {
    struct stat info {};
    // A failed fstat counts as size 0, which makes atEnd true.
    return ::fstat(fd_, &info) == 0 ? int64_t(info.st_size) : 0;
}

bool BinaryReader::atEnd() const {
    return position_ >= size();
}

} // namespace engine::fs
