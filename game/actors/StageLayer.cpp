/*
 * Turns layer recipes into sprites and registers them in a stage's lists. Building follows a fixed
 * order, since animations need the loaded frames and a width factor needs the loaded graphic.
 * Placing is a separate step, so a stage can adjust a sprite before it is listed. The distractions
 * setting is checked when placing, not when building.
 */
#include "game/actors/StageLayer.hpp"

#include "engine/save/save.hpp"
#include "engine/util/math.hpp"
#include "game/shell/Paths.hpp"

namespace {

Paths::Library libraryOf(const LayerRecipe& recipe) {
    if (!recipe.library) {
        return std::nullopt;
    }
    // The view points into the recipe's own string, which outlives the path lookup it is passed
    // to.
    return std::string_view(*recipe.library);
}

void loadGraphic(engine::Sprite& sprite, const LayerRecipe& recipe) {
    switch (recipe.graphic) {
    case LayerRecipe::Graphic::Image:
        sprite.loadGraphic(Paths::imagePath(recipe.asset, libraryOf(recipe)));
        break;
    case LayerRecipe::Graphic::Sparrow:
        sprite.setFrames(Paths::sparrowFrames(recipe.asset, libraryOf(recipe)));
        break;
    case LayerRecipe::Graphic::Packer:
        sprite.setFrames(Paths::packerFrames(recipe.asset, libraryOf(recipe)));
        break;
    }
}

void addAnimations(engine::Sprite& sprite, const LayerRecipe& recipe) {
    auto& animation = sprite.animation();
    for (const auto& anim : recipe.anims) {
        if (anim.frames.empty()) {
            animation.addByPrefix(anim.name, anim.prefix, anim.fps, anim.looped);
        } else {
            animation.add(anim.name, anim.frames, anim.fps, anim.looped);
        }
    }
    if (!recipe.start.empty()) {
        animation.play(recipe.start);
    }
}

void applySize(engine::Sprite& sprite, const LayerRecipe& recipe) {
    switch (recipe.size) {
    case LayerRecipe::Size::None:
        return;
    case LayerRecipe::Size::Width:
        // The result is cut to a whole number: a width of 1001 with factor 0.85 is 850.85 and
        // becomes 850.
        sprite.setGraphicSize(engine::math::toInt(sprite.width * recipe.factor));
        if (recipe.refreshHitbox) {
            sprite.updateHitbox();
        }
        return;
    // refreshHitbox is not consulted here: this case sets the scale and leaves the hitbox alone.
    case LayerRecipe::Size::Scale:
        sprite.scale = {recipe.factor, recipe.factor};
        return;
    }
}

void applySmoothing(engine::Sprite& sprite, LayerRecipe::Smoothing smoothing) {
    switch (smoothing) {
    // Unset keeps whatever the sprite was constructed with, whereas Off writes false.
    case LayerRecipe::Smoothing::Unset:
        return;
    case LayerRecipe::Smoothing::Save:
        sprite.antialiasing = StageBuilder::savedAntialiasing();
        return;
    case LayerRecipe::Smoothing::On:
        sprite.antialiasing = true;
        return;
    case LayerRecipe::Smoothing::Off:
        sprite.antialiasing = false;
        return;
    }
}

} // namespace

bool StageBuilder::distractions() {
    return engine::G::save().data()["distractions"].toBool();
}

bool StageBuilder::savedAntialiasing() {
    return engine::G::save().data()["antialiasing"].toBool();
}

Stage::SpritePtr StageBuilder::build(const LayerRecipe& recipe) {
    auto sprite = std::make_shared<engine::Sprite>(recipe.x, recipe.y);
    loadGraphic(*sprite, recipe);
    addAnimations(*sprite, recipe);
    applySize(*sprite, recipe);
    applySmoothing(*sprite, recipe.smoothing);
    // An absent scroll or alpha leaves the sprite's own value in place, while active and visible
    // are written every time.
    if (recipe.scroll) {
        sprite->scrollFactor = *recipe.scroll;
    }
    sprite->active = recipe.active;
    sprite->visible = recipe.visible;
    if (recipe.alpha) {
        sprite->setAlpha(*recipe.alpha);
    }
    return sprite;
}

void StageBuilder::place(const LayerRecipe& recipe, const Stage::SpritePtr& sprite) {
    // Leaving here skips every list at once. The caller still holds the sprite, so add returns a
    // usable one even when nothing lists it.
    if (recipe.distraction && !distractions()) {
        return;
    }
    if (recipe.lists & LayerRecipe::Backs) {
        // A repeated key replaces the map entry, but the earlier sprite stays in toAdd.
        stage_.swagBacks[recipe.key] = sprite;
    }
    if (recipe.lists & LayerRecipe::ToAdd) {
        stage_.toAdd.push_back(sprite);
    }
    if (recipe.lists & LayerRecipe::Animated) {
        stage_.animatedBacks.push_back(sprite);
    }
    // Indexed in step with layInFront, so it needs one bit per front layer. Backs | Front2 gives a
    // key and a place in layer 2, with no entry in toAdd.
    const unsigned fronts[] = {LayerRecipe::Front0, LayerRecipe::Front1, LayerRecipe::Front2};
    for (size_t i = 0; i < stage_.layInFront.size(); ++i) {
        if (recipe.lists & fronts[i]) {
            stage_.layInFront[i].push_back(sprite);
        }
    }
}

bool StageBuilder::placeGroup(const std::string& key, const Stage::GroupPtr& group,
                              bool distraction) {
    if (distraction && !distractions()) {
        return false;
    }
    stage_.swagGroup[key] = group;
    stage_.toAdd.push_back(group);
    return true;
}
