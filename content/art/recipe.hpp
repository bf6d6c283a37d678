#pragma once

#include "art/atlas.hpp"
#include "art/canvas.hpp"
#include "core/pack.hpp"
#include "core/tasks.hpp"

#include <functional>
#include <string>
#include <vector>

namespace content {

// How the frames of an atlas are drawn: singers, talking portraits, or a drawer of the recipe's
// own.
enum class Look { Figure, Portrait, Custom };

// Draws frame `index` of `count` of one animation.
using FrameDrawer =
    std::function<Canvas(int w, int h, const std::string& prefix, int index, int count)>;
// Draws a still picture.
using PictureDrawer = std::function<Canvas(int w, int h)>;

struct AnimSpec {
    std::string prefix;
    int frames = 8;
    int w = 0; // 0: the atlas's frame size
    int h = 0;
};

// One Sparrow (or packer) atlas: file `dir + key + ".png"` with `.xml` (or `.txt`).
struct AtlasRecipe {
    std::string dir; // e.g. "assets/shared/images/characters/"
    std::string key; // may hold a sub-folder: "retro/bg"
    int frameW = 200;
    int frameH = 240;
    Look look = Look::Figure;
    std::vector<AnimSpec> anims;
    bool packer = false;    // packer atlases name frames prefix + index, without padding
    std::string colourName; // empty: the key decides the colour
    double hue = -1;        // ≥ 0: fixed hue in degrees, wins over the name
    FrameDrawer draw;       // Look::Custom
    bool trim = false;      // Sparrow frames keep only their visible pixels
};

AtlasRecipe atlasRecipe(std::string dir, std::string key, int w, int h, Look look,
                        std::vector<AnimSpec> anims, bool packer = false);
AtlasRecipe customAtlas(std::string dir, std::string key, int w, int h, FrameDrawer draw,
                        std::vector<AnimSpec> anims, bool packer = false);
PackedAtlas buildAtlas(const AtlasRecipe& recipe);
Rgba atlasColour(const AtlasRecipe& recipe);

// File writers shared by the recipes.
void writeImage(Pack& pack, const std::string& rel, const Canvas& canvas);
void writeAtlas(Pack& pack, const AtlasRecipe& recipe);
void addAtlasJobs(TaskList& jobs, Pack& pack, const std::vector<AtlasRecipe>& recipes);

// A still image of a recipe table.
struct ImageRecipe {
    std::string rel; // path under the pack root, with ".png"
    int w = 256;
    int h = 256;
    PictureDrawer draw;
};
void addImageJobs(TaskList& jobs, Pack& pack, const std::vector<ImageRecipe>& recipes);

} // namespace content
