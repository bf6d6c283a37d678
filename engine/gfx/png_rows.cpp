/*
 * Decodes PNG files held in memory to RGBA8 rows through libpng, either into one full-size buffer
 * or band by band into a sink. Both public functions check the size, fill a DecodeJob and hand it
 * to runDecode, which chooses the mode by whether whole is set. libpng pulls its input through
 * readFromMemory, and failures reach onError, which stores the message in the job and jumps back
 * into runDecode. The message or the interlaced flag then travels back to the caller through the
 * job.
 */
#include "engine/gfx/png_rows.hpp"

#include "engine/gfx/image_header.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// A read cursor over borrowed bytes; position never passes size, so size - position cannot wrap.
struct MemoryInput {
    const uint8_t* data;
    size_t size;
    size_t position;
};

// Everything one decode needs, kept out of the frame that calls setjmp: that frame holds no
// object with a destructor, so libpng's longjmp out of a failed read skips nothing.
struct DecodeJob {
    MemoryInput input;
    png_uint_32 width;
    png_uint_32 height;
    uint8_t* whole; // every row, when decoding whole
    uint8_t* band;  // one band, when decoding in bands
    int bandRows;
    const PixelBandSink* sink;
    bool interlaced;
    char message[200];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // libpng expects exactly length bytes or an error, so a short read must not return.
    if (length > input->size - input->position) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, input->data + input->position, length);
    input->position += length;
}

void onError(png_structp png, png_const_charp message) {
    auto* job = static_cast<DecodeJob*>(png_get_error_ptr(png));
    // Copied before the jump, because the text may not outlive it; longer messages are cut to 199
    // characters.
    std::snprintf(job->message, sizeof job->message, "%s", message);
    // An error handler may not return to libpng; this lands in the setjmp branch of runDecode.
    png_longjmp(png, 1);
}

// Warnings (a damaged optional chunk, say) do not stop the picture.
void onWarning(png_structp, png_const_charp) {}

// Sets libpng up to hand out every row as RGBA8, whatever the file's colour type and depth.
void requestRgba8(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (depth == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Adds opaque alpha only where neither an alpha channel nor a tRNS chunk supplies it: RGB 10,
    // 20, 30 becomes 10, 20, 30, 255.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
}

// The only frame with setjmp: plain values only.
bool runDecode(DecodeJob& job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
    if (!png) {
        std::snprintf(job.message, sizeof job.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(job.message, sizeof job.message, "out of memory");
        return false;
    }
    // Every png_error below comes back here. Both pointers were set before setjmp and are not
    // changed until they are destroyed, so they still hold their values after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &job.input, readFromMemory);
    // Set before png_read_info, so that an oversized picture fails while its header is read.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    // The buffers were sized from the caller's width and height; any other size would write past
    // them or leave gaps.
    if (png_get_image_width(png, info) != job.width ||
        png_get_image_height(png, info) != job.height) {
        png_error(png, "the picture is another size than its header declares");
    }
    // Decided before any row is read, so the sink has received nothing. The message stays empty
    // and decodePngBands supplies one.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE && job.band) {
        job.interlaced = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    requestRgba8(png, info);
    // Has to come before png_read_update_info, which fixes the row layout. The result is 7 for an
    // interlaced file and 1 otherwise.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = size_t(job.width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "the rows do not decode to four bytes a pixel");
    }
    if (job.whole) {
        // Each pass goes over all rows and fills in more pixels, so the buffer must keep what
        // earlier passes wrote.
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < job.height; ++y) {
                png_read_row(png, job.whole + size_t(y) * rowBytes, nullptr);
            }
        }
    } else {
        for (png_uint_32 first = 0; first < job.height; first += png_uint_32(job.bandRows)) {
            // The last band may be shorter: 100 rows in bands of 32 arrive as 32, 32, 32 and 4.
            // Each band overwrites the one before, so the sink must copy what it wants to keep.
            const png_uint_32 rows = std::min(png_uint_32(job.bandRows), job.height - first);
            for (png_uint_32 row = 0; row < rows; ++row) {
                png_read_row(png, job.band + size_t(row) * rowBytes, nullptr);
            }
            (*job.sink)(int(first), int(rows),
                        std::span<const uint8_t>(job.band, size_t(rows) * rowBytes));
        }
    }
    // The end of the file (chunks after the pixels) adds nothing to the picture; it is not read.
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

DecodeJob makeJob(std::span<const uint8_t> bytes, int width, int height) {
    // Zeroing leaves whole and band null, interlaced false and the message empty; the caller then
    // sets one of the two buffers.
    DecodeJob job{};
    job.input = {bytes.data(), bytes.size(), 0};
    job.width = png_uint_32(width);
    job.height = png_uint_32(height);
    return job;
}

bool sizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

} // namespace

bool decodePngInto(std::span<const uint8_t> bytes, int width, int height, std::span<uint8_t> out,
                   std::string& error) {
    // The size test comes first, since a negative side would turn into a huge size_t in the
    // product. The buffer must match exactly, not just be large enough.
    if (!sizeAllowed(width, height) || out.size() != size_t(width) * size_t(height) * 4) {
        error = "no room for the picture";
        return false;
    }
    DecodeJob job = makeJob(bytes, width, height);
    job.whole = out.data();
    if (!runDecode(job)) {
        error = job.message;
        return false;
    }
    return true;
}

bool decodePngBands(std::span<const uint8_t> bytes, int width, int height, int bandRows,
                    const PixelBandSink& sink, std::string& error, bool& interlaced) {
    interlaced = false;
    if (!sizeAllowed(width, height)) {
        error = "no room for the picture";
        return false;
    }
    // A band of zero rows would never advance the loop in runDecode. The height is known to be at
    // least 1 here, so the clamp's bounds are in order.
    bandRows = std::clamp(bandRows, 1, height);
    // Owned here rather than in runDecode, so a longjmp cannot skip its destructor.
    std::vector<uint8_t> band(size_t(width) * size_t(bandRows) * 4);
    DecodeJob job = makeJob(bytes, width, height);
    job.band = band.data();
    job.bandRows = bandRows;
    job.sink = &sink;
    const bool decoded = runDecode(job);
    interlaced = job.interlaced;
    if (!decoded) {
        error = interlaced ? "the file is interlaced" : job.message;
    }
    return decoded;
}

} // namespace engine
