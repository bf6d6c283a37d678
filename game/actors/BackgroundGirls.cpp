/*
 * Sets up the crowd sprite and changes its look at run time by rebuilding both poses under the
 * same names from another atlas prefix. The turn stays in danceDir, so the alternation carries on
 * across the change.
 */
#include "game/actors/BackgroundGirls.hpp"

#include "game/actors/DancePoses.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Paths.hpp"

namespace {

void registerProps() {
    static const bool registered = [] {
        dance_poses::defineProps<BackgroundGirls>("BackgroundGirls")
            .method("getScared", [](BackgroundGirls& girls, engine::props::Args) {
                girls.getScared();
                return engine::Value();
            });
        return true;
    }();
    (void)registered;
}

} // namespace

BackgroundGirls::BackgroundGirls(double x, double y) : engine::Sprite(x, y) {
    registerProps();
    setFrames(Paths::sparrowFrames("retro/bgFreaks", "shared"));
    addPoses("BG girls group");
    animation().play("danceLeft");
}

void BackgroundGirls::addPoses(const std::string& prefix) {
    // Frame 14 belongs to neither pose.
    dance_poses::add(*this, prefix, CoolUtil::numberArray(14), CoolUtil::numberArray(30, 15));
}

void BackgroundGirls::dance() {
    dance_poses::next(*this, danceDir);
}

void BackgroundGirls::getScared() {
    addPoses("BG fangirls dissuaded");
    // Called after the new frames are in place, so the scared look shows now instead of at the
    // caller's next dance().
    dance();
}
