#include "engine/gfx/bitmap_data.hpp"

#include "engine/util/log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : own_(width, height, transparent ? fillArgb : (fillArgb | 0xFF000000u)),
      transparent_(transparent) {
    syncTextureSize();
}

BitmapData::BitmapData(Image image, bool transparent)
    : own_(std::move(image)), transparent_(transparent) {
    syncTextureSize();
}

BitmapData::BitmapData(std::shared_ptr<const Image> shared, bool transparent)
    : shared_(std::move(shared)), transparent_(transparent) {
    syncTextureSize();
}

Image& BitmapData::writable() {
    if (shared_) {
        own_ = *shared_;
        shared_.reset();
    }
    return own_;
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path) {
    auto image = Image::load(path);
    if (!image) {
        return nullptr;
    }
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
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    writable().setPixel32(x, y, transparent_ ? argb : (argb | 0xFF000000u));
    markDirty();
}

void BitmapData::fillRect(const Rect& rect, uint32_t argb) {
    int x0 = std::max(0, int(std::floor(rect.x)));
    int y0 = std::max(0, int(std::floor(rect.y)));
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
            size_t index = size_t(j) * size_t(rw) + size_t(i);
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
    auto copy = shared_ ? std::make_shared<BitmapData>(shared_, transparent_)
                        : std::make_shared<BitmapData>(own_, transparent_);
    copy->setKey(key());
    return copy;
}

void BitmapData::dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    own_ = Image();
    shared_.reset();
    texture_.release();
    syncTextureSize();
    markDirty();
}

const std::shared_ptr<BitmapData>& whiteBitmap() {
    static const std::shared_ptr<BitmapData> white = [] {
        auto b = std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFFu);
        b->setKey("white");
        return b;
    }();
    return white;
}

} // namespace engine
