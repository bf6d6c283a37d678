#pragma once

#include "engine/scene/graphic.hpp"
#include "engine/scene/state.hpp"
#include "engine/util/color.hpp"
#include "engine/util/geom.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Sprite;

enum class TransitionType {
    TILES, // tiles grow along the direction to cover the screen, or shrink away
    FADE,  // the colour fades in over the screen, or away
    NONE,
};

// How a state enters or leaves the screen (State::transIn / transOut).
struct TransitionData {
    TransitionType type = TransitionType::FADE;
    Color color = Color::BLACK;
    double duration = 1;
    // Tiles start growing at the side the direction points away from; (0, 0): all at once.
    Point direction{0, 0};
    Point tileSize{32, 32};
    // Null: the diamond tile.
    std::shared_ptr<Graphic> tileGraphic;
};

// A screen transition, played as a substate on a camera of its own above the others. Out
// transitions end covering the screen (and stay so until the switch); in transitions close
// themselves when done.
class Transition : public SubState {
public:
    enum class Direction { IN, OUT };

    Transition(std::shared_ptr<TransitionData> data, Direction direction,
               std::function<void()> onFinish = nullptr);
    ~Transition() override;

    // The white diamond filling a 32 × 32 cell, kept in the graphic cache for the whole run.
    static std::shared_ptr<Graphic> defaultTileGraphic();

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    // 0 at the start, 1 at the end.
    double progress() const;
    bool finished() const { return finished_; }
    const std::shared_ptr<Camera>& camera() const { return camera_; }

private:
    struct Tile {
        std::shared_ptr<Sprite> sprite;
        double start; // share of the duration before the tile begins
        double fit;   // scale from the tile graphic to the cell
    };

    void buildTiles();
    void buildFade();
    void show(double t);

    std::shared_ptr<TransitionData> data_;
    Direction direction_;
    std::function<void()> onFinish_;
    std::shared_ptr<Camera> camera_;
    std::vector<Tile> tiles_;
    double tileShare_ = 1; // share of the duration one tile takes
    std::shared_ptr<Sprite> cover_;
    double elapsed_ = 0;
    bool finished_ = false;
};

} // namespace engine
