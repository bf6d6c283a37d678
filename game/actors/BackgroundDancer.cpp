/*
 * Builds a dancer sprite from its atlas, splits one run of frames into two poses and leaves the
 * alternation to dance_poses, with danceDir carrying the turn between calls.
 */
#include "game/actors/BackgroundDancer.hpp"

#include "game/actors/DancePoses.hpp"
#include "game/actors/StageLayer.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Paths.hpp"

namespace {

void registerProps() {
    static const bool registered =
        (dance_poses::defineProps<BackgroundDancer>("BackgroundDancer"), true);
    (void)registered;
}

} // namespace

BackgroundDancer::BackgroundDancer(double x, double y) : engine::Sprite(x, y) {
    registerProps();
    setFrames(Paths::sparrowFrames("cruiser/cruiserDancer", "week4"));
    dance_poses::add(*this, "bg dancer sketch PINK", CoolUtil::numberArray(15),
                     CoolUtil::numberArray(30, 15));
    // danceDir is still false here, so the first dance() moves on to "danceRight".
    animation().play("danceLeft");
    antialiasing = StageBuilder::savedAntialiasing();
}

void BackgroundDancer::dance() {
    dance_poses::next(*this, danceDir);
}
