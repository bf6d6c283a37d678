#pragma once

#include "engine/util/geom.hpp"
#include "game/actors/Stage.hpp"

#include <optional>
#include <string>
#include <vector>

// How one layer of a stage is made and where it is listed. Rows of the stage table are these.
struct LayerRecipe {
    enum class Graphic { Image, Sparrow, Packer };
    enum class Size { None, Width, Scale };
    enum class Smoothing { Unset, Save, On, Off };
    // Where the layer is registered, in this order: under its key, at the end of `toAdd`, then
    // at the end of `animatedBacks` or of one front layer.
    enum List : unsigned {
        Backs = 1u << 0,
        ToAdd = 1u << 1,
        Animated = 1u << 2,
        Front0 = 1u << 3,
        Front1 = 1u << 4,
        Front2 = 1u << 5,
    };

    // By frame-name prefix, or by frame numbers when `frames` is not empty.
    struct Anim {
        std::string name{};
        std::string prefix{};
        std::vector<int> frames{};
        double fps = 30;
        bool looped = true;
    };

    std::string key{};
    double x = 0;
    double y = 0;
    Graphic graphic = Graphic::Image;
    std::string asset{};
    // None: the lookup without a library.
    std::optional<std::string> library{};
    std::vector<Anim> anims{};
    // Played once the animations exist; none keeps the atlas's first frame.
    std::string start{};
    // Width: the graphic's width × factor, truncated; Scale: the scale set to factor directly.
    Size size = Size::None;
    double factor = 1;
    bool refreshHitbox = true;
    Smoothing smoothing = Smoothing::Unset;
    std::optional<engine::Point> scroll{};
    bool active = true;
    bool visible = true;
    std::optional<double> alpha{};
    unsigned lists = Backs | ToAdd;
    // Built always, listed only while the distractions setting is on.
    bool distraction = false;
};

// Builds layers from recipes into one stage.
class StageBuilder {
public:
    explicit StageBuilder(Stage& stage) : stage_(stage) {}

    // The distractions setting, read afresh at every call (a missing value counts as off).
    static bool distractions();
    // The antialiasing setting (a missing value counts as off).
    static bool savedAntialiasing();

    // A sprite made and dressed from the recipe, listed nowhere.
    static Stage::SpritePtr build(const LayerRecipe& recipe);
    // Lists a built layer as its recipe says, unless it is a distraction and they are off.
    void place(const LayerRecipe& recipe, const Stage::SpritePtr& sprite);
    Stage::SpritePtr add(const LayerRecipe& recipe) {
        auto sprite = build(recipe);
        place(recipe, sprite);
        return sprite;
    }
    void addAll(const std::vector<LayerRecipe>& recipes) {
        for (const auto& recipe : recipes) {
            add(recipe);
        }
    }
    // A group under its key and at the end of `toAdd`; false when it is a distraction and
    // they are off.
    bool placeGroup(const std::string& key, const Stage::GroupPtr& group, bool distraction);

    Stage& stage() { return stage_; }

private:
    Stage& stage_;
};
