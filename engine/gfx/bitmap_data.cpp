/*
 * Holds a bitmap's pixels either as its own image or as a shared read-only one, which is copied on
 * the first write. A bitmap made from a fill colour or from encoded bytes remembers that source,
 * so its decoded pixels can be dropped to save memory and rebuilt later. Writing makes the source
 * outdated, so writable() forgets it, and the write methods go through writable() and then mark
 * the bitmap dirty. Size is kept apart from the pixels for restorable bitmaps, since it must
 * survive the drop.
 */
#include "engine/gfx/bitmap_data.hpp"

#include "engine/gfx/image_header.hpp"
#include "engine/util/log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::atomic<long> liveBitmaps{0};
} // namespace

long BitmapData::liveCount() {
    return liveBitmaps.load();
}

BitmapData::~BitmapData() {
    liveBitmaps.fetch_sub(1);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : own_(width, height, transparent ? fillArgb : (fillArgb | 0xFF000000u)),
      transparent_(transparent) {
    liveBitmaps.fetch_add(1);
    if (!own_.empty()) {
        // The colour is remembered as stored, with alpha forced to full for an opaque bitmap:
        // 0x00336699 becomes 0xFF336699. An empty image gets no source.
        fill_ = transparent ? fillArgb : (fillArgb | 0xFF000000u);
        width_ = own_.width();
        height_ = own_.height();
    }
    syncTextureSize();
}

BitmapData::BitmapData(Image image, bool transparent)
    : own_(std::move(image)), transparent_(transparent) {
    liveBitmaps.fetch_add(1);
    syncTextureSize();
}

// Takes a reference to the image without copying its pixels; the copy waits until writable().
BitmapData::BitmapData(std::shared_ptr<const Image> shared, bool transparent)
    : shared_(std::move(shared)), transparent_(transparent) {
    liveBitmaps.fetch_add(1);
    syncTextureSize();
}

Image& BitmapData::writable() {
    if (shared_) {
        own_ = *shared_;
        shared_.reset();
    }
    if (restorable()) {
        // The pixels must be in memory before the source is forgotten, because restorePixels needs
        // `fill_` or `encoded_` to rebuild them. Afterwards the source would no longer match what
        // the caller writes.
        image();
        encoded_.reset();
        fill_.reset();
    }
    return own_;
}

void BitmapData::restorePixels() const {
    // Without a fill, `encoded_` is dereferenced unchecked, so one of the two sources must be set
    // when this is called.
    if (fill_) {
        own_ = Image(width_, height_, *fill_);
        return;
    }
    auto decoded = Image::decode(*encoded_, key());
    // An image of another size is refused, because `width_` and `height_` already describe this
    // bitmap to its users.
    if (decoded && decoded->width() == width_ && decoded->height() == height_) {
        own_ = std::move(*decoded);
    } else {
        // The bytes decoded once; should they not again, the bitmap keeps its size, blank.
        logError("image \"" + key() + "\" could not be decoded again");
        own_ = Image(width_, height_);
    }
}

bool BitmapData::decodesInBands() const {
    if (!encoded_) {
        return false;
    }
    const auto header = readImageHeader(*encoded_);
    return header && header->format == ImageFormat::Png;
}

// Sends the pixels to the sink from top to bottom, where possible without holding the whole image.
// The last band may be shorter: 10 rows in bands of 4 arrive as 4, 4 and 2.
void BitmapData::readBands(int bandRows, const PixelBandSink& sink) const {
    const int width = this->width(), height = this->height();
    if (width <= 0 || height <= 0) {
        return;
    }
    bandRows = std::clamp(bandRows, 1, height);
    const size_t rowBytes = size_t(width) * 4;
    // Sends the bands from `fromRow` on; `rowsAt(y)` gives the pixels of the band at row y.
    auto sendBands = [&](int fromRow, auto rowsAt) {
        for (int y = fromRow; y < height; y += bandRows) {
            const int rows = std::min(bandRows, height - y);
            sink(y, rows, std::span<const uint8_t>(rowsAt(y), size_t(rows) * rowBytes));
        }
    };
    if (pixelsDropped() && fill_) {
        // Every row is alike, so a single band serves for all calls, and the span's length cuts it
        // for a shorter last one.
        const Image band(width, bandRows, *fill_);
        sendBands(0, [&](int) { return band.pixels().data(); });
        return;
    }
    if (pixelsDropped() && decodesInBands()) {
        int nextRow = 0;
        // Tracks the first row not yet delivered, so that a failure part-way can go on from there
        // without sending rows twice.
        const PixelBandSink counted = [&](int first, int rows, std::span<const uint8_t> rgba) {
            sink(first, rows, rgba);
            nextRow = first + rows;
        };
        std::string error;
        bool interlaced = false;
        if (decodePngBands(*encoded_, width, height, bandRows, counted, error, interlaced)) {
            return;
        }
        // An interlaced PNG stores its rows spread over several passes, so it falls through to the
        // whole image below and is sent from row 0.
        if (!interlaced) {
            // As after a failed whole decode, what could not be read stays blank.
            logError("image \"" + key() + "\" could not be decoded again: " + error);
            const std::vector<uint8_t> blank(size_t(bandRows) * rowBytes);
            sendBands(nextRow, [&](int) { return blank.data(); });
            return;
        }
    }
    const uint8_t* pixels = image().pixels().data();
    sendBands(0, [&](int y) { return pixels + size_t(y) * rowBytes; });
}

bool BitmapData::dropDecodedPixels() const {
    // Pixels without a source would be lost for good, so they stay. The result tells whether
    // anything was dropped.
    if (!restorable() || own_.empty()) {
        return false;
    }
    own_ = Image();
    return true;
}

std::shared_ptr<BitmapData>
BitmapData::fromEncoded(std::shared_ptr<const std::vector<uint8_t>> bytes, Image decoded) {
    auto bitmap = std::make_shared<BitmapData>(std::move(decoded));
    // The bytes must be the encoded form of `decoded`; this isn't checked here. An empty image
    // keeps no bytes, as there is nothing to restore.
    if (bytes && !bitmap->own_.empty()) {
        bitmap->encoded_ = std::move(bytes);
        bitmap->width_ = bitmap->own_.width();
        bitmap->height_ = bitmap->own_.height();
    }
    return bitmap;
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path) {
    auto image = Image::load(path);
    if (!image) {
        return nullptr;
    }
    // Unlike fromEncoded, this keeps no encoded bytes to rebuild the pixels from.
    auto bitmap = std::make_shared<BitmapData>(std::move(*image));
    bitmap->setKey(path);
    return bitmap;
}

std::shared_ptr<BitmapData> BitmapData::fromImage(std::shared_ptr<const Image> image) {
    if (!image) {
        return nullptr;
    }
    return std::make_shared<BitmapData>(std::move(image));
}

void BitmapData::syncTextureSize() {
    texture_.setSize(width(), height());
    texture_.setSource(this);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return 0;
    }
    return image().getPixel32(x, y);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    // Checked before writable(), so a miss neither copies a shared image nor discards the source.
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    writable().setPixel32(x, y, transparent_ ? argb : (argb | 0xFF000000u));
    markDirty();
}

void BitmapData::fillRect(const Rect& rect, uint32_t argb) {
    int x0 = std::max(0, int(std::floor(rect.x)));
    int y0 = std::max(0, int(std::floor(rect.y)));
    // Both edges are rounded down: x 0.5 with width 2 runs from 0 to floor(2.5) = 2 and fills
    // columns 0 and 1.
    int x1 = std::min(width(), int(std::floor(rect.x + rect.width)));
    int y1 = std::min(height(), int(std::floor(rect.y + rect.height)));
    uint32_t value = transparent_ ? argb : (argb | 0xFF000000u);
    Image& out = writable();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            out.setPixel32(x, y, value);
        }
    }
    markDirty();
}

void BitmapData::setPixels(const Rect& rect, std::span<const uint8_t> bytes, PixelOrder order) {
    int rx = int(rect.x), ry = int(rect.y), rw = int(rect.width), rh = int(rect.height);
    if (rw <= 0 || rh <= 0) {
        return;
    }
    size_t available = bytes.size() / 4;
    uint8_t* out = writable().pixels().data();
    for (int j = 0; j < rh; ++j) {
        for (int i = 0; i < rw; ++i) {
            // The index counts pixels outside the bitmap as well, because the input rows are
            // always `rw` wide. With rx = -1 and rw = 3, the first pixel of each row is skipped
            // and the second lands in column 0.
            size_t index = size_t(j) * size_t(rw) + size_t(i);
            // Short input fills what it can: 10 bytes hold 2 whole pixels, and the rest of the
            // area keeps its old content.
            if (index >= available) {
                markDirty();
                return;
            }
            int x = rx + i, y = ry + j;
            if (x < 0 || y < 0 || x >= width() || y >= height()) {
                continue;
            }
            const uint8_t* p = bytes.data() + index * 4;
            uint8_t* q = out + (size_t(y) * size_t(width()) + size_t(x)) * 4;
            // Storage is R, G, B, A. Input bytes 80 10 20 30 in ARGB_BE become 10 20 30 80; the
            // other order is read as B, G, R, its fourth byte is ignored and alpha is set to full.
            if (order == PixelOrder::ARGB_BE) {
                q[0] = p[1];
                q[1] = p[2];
                q[2] = p[3];
                q[3] = transparent_ ? p[0] : 255;
            } else {
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
                q[3] = 255;
            }
        }
    }
    markDirty();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    std::shared_ptr<BitmapData> copy;
    // A shared image is shared once more, and whichever bitmap writes first makes its own copy.
    if (shared_) {
        copy = std::make_shared<BitmapData>(shared_, transparent_);
    } else if (pixelsDropped()) {
        // Copies only the source and the size, so cloning a dropped bitmap decodes nothing. The
        // constructor saw an empty image, so the texture size must be set again once the size is
        // known.
        copy = std::make_shared<BitmapData>(Image(), transparent_);
        copy->encoded_ = encoded_;
        copy->fill_ = fill_;
        copy->width_ = width_;
        copy->height_ = height_;
        copy->syncTextureSize();
    } else {
        copy = std::make_shared<BitmapData>(own_, transparent_);
        copy->encoded_ = encoded_;
        copy->fill_ = fill_;
        copy->width_ = width_;
        copy->height_ = height_;
    }
    copy->setKey(key());
    return copy;
}

void BitmapData::dispose() {
    if (disposed_) {
        return;
    }
    // Everything that could bring the pixels back is cleared along with them. The size is zeroed
    // before syncTextureSize, which passes it on to the texture; a second call does nothing.
    disposed_ = true;
    own_ = Image();
    shared_.reset();
    encoded_.reset();
    fill_.reset();
    width_ = height_ = 0;
    texture_.release();
    syncTextureSize();
    markDirty();
}

const std::shared_ptr<BitmapData>& whiteBitmap() {
    // Built on the first call and then shared by all callers, so writing to it would change it for
    // each of them.
    static const std::shared_ptr<BitmapData> white = [] {
        auto b = std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFFu);
        b->setKey("white");
        return b;
    }();
    return white;
}

} // namespace engine
