/*
 * Plays a screen cover as sprites on a camera of its own. create adds the camera, builds either a
 * grid of tiles or one stretched sprite, and shows the starting frame; update then turns elapsed
 * time into progress and passes it to show, which sets tile sizes or the cover's alpha. At full
 * progress it closes itself if entering, then runs the finish callback once. destroy takes the
 * camera out again.
 */
#include "engine/fx/transition.hpp"

#include "engine/gfx/bitmap_data.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr char kDiamondKey[] = "engine:transition-diamond";
// A diamond filling its cell covers half of it; twice the size covers it whole, with a margin
// for rounding at the corners.
constexpr double kCoverScale = 2.2;
} // namespace

std::shared_ptr<Graphic> Transition::defaultTileGraphic() {
    if (auto cached = G::bitmap().get(kDiamondKey)) {
        return cached;
    }
    constexpr int size = 32;
    auto bitmap = std::make_shared<BitmapData>(size, size, true, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sum of the horizontal and vertical distances from the pixel's centre to the tile's
            // centre. In row 0 the vertical part is 15.5, so only columns 15 and 16 reach the
            // limit of 16.
            double d = std::abs(x + 0.5 - size / 2.0) + std::abs(y + 0.5 - size / 2.0);
            if (d <= size / 2.0) {
                bitmap->setPixel32(x, y, 0xFFFFFFFF);
            }
        }
    }
    auto graphic = G::bitmap().add(std::move(bitmap), false, kDiamondKey);
    // Keeps the shared tile in the cache, so that later transitions find it by its key.
    graphic->persist = true;
    graphic->destroyOnNoUse = false;
    return graphic;
}

Transition::Transition(std::shared_ptr<TransitionData> data, Direction direction,
                       std::function<void()> onFinish)
    : data_(data ? std::move(data) : std::make_shared<TransitionData>()), direction_(direction),
      onFinish_(std::move(onFinish)) {}

Transition::~Transition() = default;

void Transition::create() {
    camera_ = std::make_shared<Camera>();
    // A transparent background lets the state underneath show where nothing covers it.
    camera_->bgColor = Color::TRANSPARENT;
    G::cameras().add(camera_, false);
    cameras = CameraVector{camera_};
    if (data_->type == TransitionType::TILES) {
        buildTiles();
    } else {
        buildFade();
    }
    // Sets the first frame now, so an entering transition covers the screen before its first
    // update.
    show(0);
}

void Transition::buildFade() {
    cover_ = std::make_shared<Sprite>();
    cover_->makeGraphic(1, 1, Color::WHITE);
    // With the origin in the top left corner, scaling the single pixel by the screen size fills
    // the screen exactly.
    cover_->origin = {0, 0};
    cover_->scale = {double(G::width()), double(G::height())};
    cover_->setColor(data_->color);
    cover_->scrollFactor = {0, 0};
    add(cover_);
}

void Transition::buildTiles() {
    auto graphic = data_->tileGraphic ? data_->tileGraphic : defaultTileGraphic();
    double tw = data_->tileSize.x > 0 ? data_->tileSize.x : 32;
    double th = data_->tileSize.y > 0 ? data_->tileSize.y : 32;
    // One spare column and row: a width of 1280 with 32-wide tiles gives 41 columns.
    int cols = int(std::ceil(G::width() / tw)) + 1;
    int rows = int(std::ceil(G::height() / th)) + 1;
    double dx = data_->direction.x, dy = data_->direction.y;
    // Order along the direction: 0 for the first tiles, 1 for the last.
    auto rank = [&](int col, int row) {
        double c = dx > 0 ? col : dx < 0 ? cols - 1 - col : 0;
        double r = dy > 0 ? row : dy < 0 ? rows - 1 - row : 0;
        return c * std::abs(dx) + r * std::abs(dy);
    };
    // The corner farthest along the direction has the highest rank, which scales the others to
    // 0..1.
    double maxRank = std::max(rank(dx < 0 ? 0 : cols - 1, dy < 0 ? 0 : rows - 1), 0.0);
    // With a direction, starts spread over the first half and each tile takes half the duration,
    // so the last ends exactly at 1. Without one, tiles use the whole duration together.
    tileShare_ = maxRank > 0 ? 0.5 : 1;
    tiles_.reserve(size_t(cols * rows));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            auto tile = std::make_shared<Sprite>(col * tw, row * th, graphic);
            tile->scrollFactor = {0, 0};
            tile->setColor(data_->color);
            tile->origin = {tile->frameWidth / 2, tile->frameHeight / 2};
            // Tiles of another size are scaled to the cell.
            double fit = tile->frameWidth > 0 ? tw / tile->frameWidth : 1;
            // Centres the unscaled frame on its cell: a frame 64 wide on a 32-wide cell is shifted
            // by 16.
            tile->offset = {(tile->frameWidth - tw) / 2, (tile->frameHeight - th) / 2};
            tile->scale = {0, 0};
            // With a highest rank of 40, rank 10 starts at 10 / 40 * 0.5 = 0.125.
            double start = maxRank > 0 ? rank(col, row) / maxRank * (1 - tileShare_) : 0;
            tiles_.push_back({tile, start, fit});
            add(tile);
        }
    }
}

double Transition::progress() const {
    double d = data_->duration > 0 ? data_->duration : 0;
    // A duration of 0 or less counts as done, so the first update finishes.
    return d > 0 ? std::min(elapsed_ / d, 1.0) : 1;
}

void Transition::show(double t) {
    bool out = direction_ == Direction::OUT;
    if (cover_) {
        cover_->setAlpha(out ? t : 1 - t);
    }
    for (const Tile& tile : tiles_) {
        // A tile starting at 0.25 with a share of 0.5 is half grown at t = 0.5.
        double p = std::clamp((t - tile.start) / tileShare_, 0.0, 1.0);
        double size = (out ? p : 1 - p) * kCoverScale * tile.fit;
        tile.sprite->scale = {size, size};
        tile.sprite->visible = size > 0;
    }
}

void Transition::update(double elapsed) {
    SubState::update(elapsed);
    if (finished_) {
        return;
    }
    elapsed_ += elapsed;
    double t = progress();
    show(t);
    if (t < 1) {
        return;
    }
    // Set before close and the callback, so a further update does not finish a second time.
    finished_ = true;
    if (direction_ == Direction::IN) {
        close();
    }
    // Held in a local, so the function being run stays alive even if the callback lets go of this
    // transition.
    if (auto done = std::move(onFinish_)) {
        onFinish_ = nullptr;
        done();
    }
}

void Transition::destroy() {
    if (camera_) {
        G::cameras().remove(camera_);
        camera_.reset();
    }
    tiles_.clear();
    cover_.reset();
    SubState::destroy();
}

} // namespace engine
