#pragma once

#include "engine/gfx/color_transform.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/matrix.hpp"
#include "engine/gfx/png_rows.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/util/geom.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class CpuDrawable;

// Byte layouts accepted by setPixels.
enum class PixelOrder {
    ARGB_BE, // A, R, G, B per pixel
    BGRX,    // B, G, R, unused (video frames); alpha becomes opaque
};

// Pixels that can be drawn: a CPU image kept for reads, uploaded to the GPU at first draw and
// again after every write. It may read an image others hold too (the asset cache's), which is
// then copied before the first write, so the pixels of an image loaded by id are kept once.
// A bitmap decoded from a file keeps the file's bytes, and a new one knows its fill: until its
// first write, its pixels can be dropped (once the GPU holds them, or while nothing draws it)
// and are made again when a read needs them, so a large image is not held twice.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0);
    explicit BitmapData(Image image, bool transparent = true);
    // Reads `shared` without copying it (null gives an empty bitmap).
    explicit BitmapData(std::shared_ptr<const Image> shared, bool transparent = true);
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    ~BitmapData();

    // Synchronous decode; null (logged) when the file is missing or not an image.
    static std::shared_ptr<BitmapData> fromFile(const std::string& path);
    // Shares the image's pixels; null for a null image.
    static std::shared_ptr<BitmapData> fromImage(std::shared_ptr<const Image> image);
    // `decoded` are the pixels of the encoded file `bytes`; they can be decoded again later.
    static std::shared_ptr<BitmapData>
    fromEncoded(std::shared_ptr<const std::vector<uint8_t>> bytes, Image decoded);

    int width() const { return pixelsDropped() ? width_ : image().width(); }
    int height() const { return pixelsDropped() ? height_ : image().height(); }
    bool transparent() const { return transparent_; }
    bool disposed() const { return disposed_; }

    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rect& rect, uint32_t argb);
    // `bytes` holds rect.width × rect.height pixels in `order`; a short buffer fills what it can.
    void setPixels(const Rect& rect, std::span<const uint8_t> bytes,
                   PixelOrder order = PixelOrder::ARGB_BE);
    std::shared_ptr<BitmapData> clone() const;
    // Rasterises `source` (a display object with its vector drawing, text and children) on the
    // CPU over the existing pixels, without clearing: its own position is not applied, `matrix`
    // places it; `clip` (in pixels of this bitmap) and the bitmap's edges cut the rest off.
    // Vector shapes are never smoothed.
    void draw(const CpuDrawable& source, const std::optional<Matrix>& matrix = std::nullopt,
              const std::optional<ColorTransform>& colorTransform = std::nullopt,
              std::optional<BlendMode> blend = std::nullopt,
              const std::optional<Rect>& clip = std::nullopt, bool smoothing = false);
    // Frees the pixels and the GPU copy; the bitmap becomes 0×0.
    void dispose();

    // Main thread once the bitmap is shared: decodes the file again after its pixels were dropped.
    const Image& image() const {
        if (shared_) {
            return *shared_;
        }
        if (pixelsDropped()) {
            restorePixels();
        }
        return own_;
    }
    // Hands the pixels to `sink` in bands of at most `bandRows` rows, top to bottom. Pixels that
    // were dropped are made a band at a time (a PNG file decoded band by band, a fill repeated)
    // and not kept, so uploading a large sheet needs no full copy of it.
    void readBands(int bandRows, const PixelBandSink& sink) const;
    // Whether the pixels can be made again, from the file or the fill (no write since).
    bool restorable() const { return encoded_ != nullptr || fill_.has_value(); }
    // Whether an upload can decode the pixels from the file band by band (a PNG file kept).
    bool decodesInBands() const;
    // Frees the decoded pixels of a restorable bitmap; false when there is nothing to free.
    bool dropDecodedPixels() const;
    // Bytes of decoded pixels held now (shared images not counted).
    size_t pixelBytes() const { return own_.pixels().size(); }
    // Bitmaps alive in the process (tests and memory reports).
    static long liveCount();
    // Direct pixel access; marks the bitmap changed.
    Image& editImage() {
        markDirty();
        return writable();
    }
    // Whether the pixels are still read from an image held elsewhere.
    bool sharesPixels() const { return shared_ != nullptr; }
    void markDirty() { version_.fetch_add(1, std::memory_order_relaxed); }
    uint64_t version() const { return version_.load(std::memory_order_relaxed); }

    const Texture& texture() const { return texture_; }
    // A readable name for logs and recorded draws.
    const std::string& key() const { return texture_.key(); }
    void setKey(std::string key) { texture_.setKey(std::move(key)); }

private:
    void syncTextureSize();
    // The own pixels, copied from the shared image first (or decoded again); the bitmap stops
    // being restorable.
    Image& writable();
    bool pixelsDropped() const { return restorable() && own_.empty() && width_ > 0 && height_ > 0; }
    void restorePixels() const;

    mutable Image own_;
    std::shared_ptr<const Image> shared_;
    std::shared_ptr<const std::vector<uint8_t>> encoded_;
    std::optional<uint32_t> fill_; // the value of every pixel of a bitmap never written
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    bool disposed_ = false;
    std::atomic<uint64_t> version_{0};
    Texture texture_;
};

// A shared 1×1 white bitmap for solid fills.
const std::shared_ptr<BitmapData>& whiteBitmap();

} // namespace engine
