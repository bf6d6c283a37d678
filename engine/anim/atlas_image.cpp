/*
 * Turns whichever source was given into a graphic: a graphic is returned as it is, a bitmap is
 * added through G::bitmap(), an asset id is loaded, and an empty source gives null.
 */
#include "engine/anim/atlas_image.hpp"

#include "engine/scene/g.hpp"
#include "engine/scene/graphic.hpp"
#include "engine/scene/sprite.hpp"

namespace engine {

std::shared_ptr<Graphic> ImageSource::resolve() const {
    if (graphic_) {
        return graphic_;
    }
    if (bitmap_) {
        return G::bitmap().add(bitmap_);
    }
    if (!assetId_.empty()) {
        return graphicFromAsset(assetId_, false, "");
    }
    return nullptr;
}

std::string ImageSource::describe() const {
    if (graphic_) {
        return "graphic \"" + graphic_->key() + "\"";
    }
    if (bitmap_) {
        return "bitmap \"" + bitmap_->key() + "\"";
    }
    if (!assetId_.empty()) {
        return "\"" + assetId_ + "\"";
    }
    return "no image";
}

} // namespace engine
