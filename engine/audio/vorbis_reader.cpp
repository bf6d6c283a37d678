/*
 * Feeds libvorbisfile from a block of memory through read, seek and tell callbacks that share one
 * cursor. Opening installs the callbacks and records rate, channels and length. Reading then pulls
 * planar float blocks from the decoder and interleaves two of their channels into the caller's
 * buffer. Seeking moves the decoder and lifts the damaged state that makes reads return 0. The Ogg
 * checks at the end work on raw bytes and need no reader.
 */
#include "engine/audio/vorbis_reader.hpp"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The cursor keeps 0 <= pos <= size: reads are cut to what is left and seeks outside are refused.
// The unsigned `size - pos` in memRead relies on this.
struct MemoryFile {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

// Follows fread: the result counts whole items, not bytes, and 0 at the end of the data tells the
// decoder that the file is over.
size_t memRead(void* out, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0 || count == 0) {
        return 0;
    }
    size_t wanted = size * count;
    size_t left = file->size - file->pos;
    size_t n = std::min(wanted, left);
    std::memcpy(out, file->data + file->pos, n);
    file->pos += n;
    return n / size;
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<ogg_int64_t>(file->pos);
        break;
    case SEEK_END:
        base = static_cast<ogg_int64_t>(file->size);
        break;
    default:
        return -1;
    }
    ogg_int64_t target = base + offset;
    // A target equal to the size is allowed, because libvorbisfile seeks to the end to learn the
    // length. A refused seek leaves the cursor where it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(file->size)) {
        return -1;
    }
    file->pos = static_cast<size_t>(target);
    return 0;
}

long memTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

std::string describe(int code) {
    switch (code) {
    case OV_EREAD:
        return "read error";
    case OV_ENOTVORBIS:
        return "not Vorbis data";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "damaged Vorbis header";
    case OV_EFAULT:
        return "decoder fault";
    case OV_ENOSEEK:
        return "stream not seekable";
    case OV_EINVAL:
        return "invalid stream";
    case OV_EBADLINK:
        return "damaged stream link";
    default:
        return "decoder error " + std::to_string(code);
    }
}

// Consecutive holes tolerated before a stream counts as damaged beyond repair.
constexpr int kMaxHoles = 64;

} // namespace

// The decoder keeps a pointer to `file` from open onwards, so both live in one heap object whose
// address does not change. `opened` says whether `vf` holds something for ov_clear to release.
struct VorbisReader::Impl {
    MemoryFile file;
    OggVorbis_File vf{};
    bool opened = false;
};

VorbisReader::VorbisReader() : impl_(std::make_unique<Impl>()) {}

VorbisReader::~VorbisReader() {
    if (impl_->opened) {
        ov_clear(&impl_->vf);
    }
}

bool VorbisReader::open(std::span<const uint8_t> bytes) {
    if (impl_->opened) {
        ov_clear(&impl_->vf);
        impl_->opened = false;
    }
    impl_->file = {bytes.data(), bytes.size(), 0};
    // There is no close callback because the bytes belong to the caller, so ov_clear has nothing
    // to close.
    ov_callbacks callbacks{memRead, memSeek, nullptr, memTell};
    int rc = ov_open_callbacks(&impl_->file, &impl_->vf, nullptr, 0, callbacks);
    if (rc != 0) {
        // ov_open_callbacks leaves the struct cleared on failure.
        error_ = describe(rc);
        return false;
    }
    impl_->opened = true;
    vorbis_info* info = ov_info(&impl_->vf, -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1) {
        error_ = "no audio channels";
        return false;
    }
    sampleRate_ = static_cast<int>(info->rate);
    channels_ = info->channels;
    ogg_int64_t total = ov_pcm_total(&impl_->vf, -1);
    // ov_pcm_total reports failure as a negative number, which becomes a length of 0.
    lengthFrames_ = total > 0 ? total : 0;
    return true;
}

// One decoder call may return fewer frames than asked, so this loops until the buffer is full, the
// data ends or damage stops it. Frames written before the damage are still returned; later calls
// give 0 until a seek.
int64_t VorbisReader::read(float* stereo, int64_t maxFrames) {
    if (!impl_->opened || damaged_) {
        return 0;
    }
    int64_t written = 0;
    int holes = 0;
    while (written < maxFrames) {
        float** pcm = nullptr;
        int bitstream = 0;
        // The cap also keeps the 64-bit remainder within int.
        int want = static_cast<int>(std::min<int64_t>(maxFrames - written, 4096));
        long got = ov_read_float(&impl_->vf, &pcm, want, &bitstream);
        if (got == 0) {
            break;
        }
        if (got == OV_HOLE) {
            // Only holes in a row count, since a decoded block resets the counter: 64 are skipped
            // and the 65th ends the data.
            if (++holes > kMaxHoles) {
                damaged_ = true;
                break;
            }
            continue;
        }
        if (got < 0) {
            damaged_ = true;
            break;
        }
        holes = 0;
        // Asked again for each block, because a chained file may change its channel count from one
        // link to the next.
        vorbis_info* info = ov_info(&impl_->vf, bitstream);
        int ch = info != nullptr ? info->channels : channels_;
        // Vorbis orders three and five-plus channels as left, centre, right, ...
        int left = 0;
        // Mono reads channel 0 twice, two and four channels use 0 and 1, and three or six use 0
        // and 2, which skips the centre.
        int right = ch == 1 ? 0 : (ch == 3 || ch >= 5 ? 2 : 1);
        float* out = stereo + written * 2;
        for (long i = 0; i < got; ++i) {
            out[2 * i] = pcm[left][i];
            out[2 * i + 1] = pcm[right][i];
        }
        written += got;
    }
    return written;
}

bool VorbisReader::seek(int64_t frame) {
    if (!impl_->opened) {
        return false;
    }
    damaged_ = false;
    return ov_pcm_seek(&impl_->vf, frame) == 0;
}

bool looksLikeOgg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool oggEndsCleanly(std::span<const uint8_t> bytes) {
    constexpr size_t kHeader = 27;
    // The largest possible page is 27 + 255 + 65025 = 65307 bytes, so the last page cannot start
    // further from the end than that.
    constexpr size_t kMaxPage = kHeader + 255 + 255 * 255;
    if (bytes.size() < kHeader) {
        return false;
    }
    size_t lowest = bytes.size() > kMaxPage ? bytes.size() - kMaxPage : 0;
    // Walks backwards from the last place where a header fits, down to and including `lowest`. The
    // decrement inside the condition keeps the unsigned index from wrapping at 0.
    for (size_t p = bytes.size() - kHeader + 1; p-- > lowest;) {
        if (std::memcmp(bytes.data() + p, "OggS", 4) != 0) {
            continue;
        }
        size_t segments = bytes[p + 26];
        if (p + kHeader + segments > bytes.size()) {
            continue;
        }
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) {
            body += bytes[p + kHeader + s];
        }
        // "OggS" can also turn up inside packet data, so a match counts only if its page ends
        // exactly at the last byte. With two segments of 255 and 10 bytes, the page must start 27
        // + 2 + 265 = 294 bytes before the end.
        if (p + kHeader + segments + body == bytes.size()) {
            bool endOfStream = (bytes[p + 5] & 0x04) != 0;
            return endOfStream;
        }
    }
    return false;
}

} // namespace engine
