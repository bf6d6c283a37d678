#pragma once

#include <memory>
#include <string>

namespace engine {

class BitmapData;
class Graphic;

// Where an atlas or sprite image comes from: an asset id, a graphic, or a bitmap (such as the
// bitmaps a loading screen decoded ahead of time). Null sources are allowed and give nothing.
class ImageSource {
public:
    ImageSource() = default;
    ImageSource(std::nullptr_t) {}
    ImageSource(const char* assetId) : assetId_(assetId ? assetId : "") {}
    ImageSource(std::string assetId) : assetId_(std::move(assetId)) {}
    ImageSource(std::shared_ptr<Graphic> graphic) : graphic_(std::move(graphic)) {}
    ImageSource(std::shared_ptr<BitmapData> bitmap) : bitmap_(std::move(bitmap)) {}

    bool empty() const { return assetId_.empty() && !graphic_ && !bitmap_; }
    // The graphic to cut frames from: a cached one for asset ids and bitmaps. Null when the
    // source is empty or the asset is missing (the asset layer logs that once per id).
    std::shared_ptr<Graphic> resolve() const;
    // For log lines.
    std::string describe() const;

private:
    std::string assetId_;
    std::shared_ptr<Graphic> graphic_;
    std::shared_ptr<BitmapData> bitmap_;
};

} // namespace engine
