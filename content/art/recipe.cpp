/*
 * Turns recipes into image files in a pack. For an atlas, buildAtlas draws and names the frames
 * and packs them into a sheet, and writeAtlas stores that as PNG beside its text or XML index. The
 * two job functions queue one task per recipe, and these tasks keep references: the pack and the
 * recipe vector must stay alive and unmoved until the tasks have run.
 */
#include "art/recipe.hpp"

#include "art/figure.hpp"
#include "art/painter.hpp"
#include "art/png.hpp"

#include <filesystem>

namespace content {

// The order is hue, then colourName, then key. Hue 0 counts as set, since only negative values
// mean none.
Rgba atlasColour(const AtlasRecipe& recipe) {
    if (recipe.hue >= 0) {
        return Rgba::fromHsv(recipe.hue, 0.65, 0.85);
    }
    return colourOf(recipe.colourName.empty() ? recipe.key : recipe.colourName);
}

// Fields without a parameter, such as hue, colourName and trim, keep their defaults for the caller
// to change afterwards.
AtlasRecipe atlasRecipe(std::string dir, std::string key, int w, int h, Look look,
                        std::vector<AnimSpec> anims, bool packer) {
    AtlasRecipe r;
    r.dir = std::move(dir);
    r.key = std::move(key);
    r.frameW = w;
    r.frameH = h;
    r.look = look;
    r.anims = std::move(anims);
    r.packer = packer;
    return r;
}

AtlasRecipe customAtlas(std::string dir, std::string key, int w, int h, FrameDrawer draw,
                        std::vector<AnimSpec> anims, bool packer) {
    AtlasRecipe r =
        atlasRecipe(std::move(dir), std::move(key), w, h, Look::Custom, std::move(anims), packer);
    r.draw = std::move(draw);
    return r;
}

PackedAtlas buildAtlas(const AtlasRecipe& recipe) {
    AtlasBuilder builder;
    const Rgba colour = atlasColour(recipe);
    for (const auto& anim : recipe.anims) {
        // Width and height fall back separately, so an animation may override just one of them.
        const int w = anim.w > 0 ? anim.w : recipe.frameW;
        const int h = anim.h > 0 ? anim.h : recipe.frameH;
        for (int i = 0; i < anim.frames; ++i) {
            Canvas frame =
                recipe.look == Look::Custom && recipe.draw
                    ? recipe.draw(w, h, anim.prefix, i, anim.frames)
                : recipe.look == Look::Portrait
                    ? portraitFrame(w, h, colour, recipe.key, anim.prefix, i, anim.frames)
                    : figureFrame(w, h, colour, recipe.key, anim.prefix, i, anim.frames);
            if (debugLabels()) {
                drawDebugLabel(frame, anim.prefix, i, anim.frames);
            }
            // Packer names carry the bare index, so prefix "idle" and frame 3 give "idle3".
            builder.add(recipe.packer ? anim.prefix + std::to_string(i) : frameName(anim.prefix, i),
                        std::move(frame));
        }
    }
    // A packer recipe is left untrimmed even when trim is set.
    return builder.pack(recipe.trim && !recipe.packer);
}

void writeImage(Pack& pack, const std::string& rel, const Canvas& canvas) {
    pack.write(rel, encodePng(canvas));
}

void writeAtlas(Pack& pack, const AtlasRecipe& recipe) {
    PackedAtlas atlas = buildAtlas(recipe);
    const std::string base = recipe.dir + recipe.key;
    // The index names the sheet without folders: key "retro/bg" writes retro/bg.png under dir, but
    // the XML says bg.png.
    const std::string imageFile = std::filesystem::path(base + ".png").filename().string();
    writeImage(pack, base + ".png", atlas.sheet);
    if (recipe.packer) {
        pack.write(base + ".txt", atlas.packerText());
    } else {
        pack.write(base + ".xml", atlas.sparrowXml(imageFile));
    }
}

void addAtlasJobs(TaskList& jobs, Pack& pack, const std::vector<AtlasRecipe>& recipes) {
    for (const auto& r : recipes) {
        // r refers to the vector's element, not to a loop copy, so a temporary vector must not be
        // passed here.
        jobs.add([&pack, &r] { writeAtlas(pack, r); });
    }
}

void addImageJobs(TaskList& jobs, Pack& pack, const std::vector<ImageRecipe>& recipes) {
    for (const auto& r : recipes) {
        jobs.add([&pack, &r] {
            // Without a drawer the image is an untouched canvas of the requested size.
            Canvas picture = r.draw ? r.draw(r.w, r.h) : Canvas(r.w, r.h);
            if (debugLabels()) {
                // A count of 1 suppresses the frame counter.
                drawDebugLabel(picture, std::filesystem::path(r.rel).stem().string(), 0, 1);
            }
            writeImage(pack, r.rel, picture);
        });
    }
}

} // namespace content
