#include "game/actors/BackgroundDancer.hpp"

#include "engine/util/props.hpp"
#include "game/actors/DancePoses.hpp"
#include "game/actors/LayerFrames.hpp"
#include "game/actors/StageLayer.hpp"
#include "game/shell/CoolUtil.hpp"

namespace {

void registerProps() {
    static const bool registered = [] {
        engine::props::define<BackgroundDancer>("BackgroundDancer")
            .extends<engine::Sprite>()
            .field("danceDir", &BackgroundDancer::danceDir)
            .method("dance", [](BackgroundDancer& d, engine::props::Args) {
                d.dance();
                return engine::Value();
            });
        return true;
    }();
    (void)registered;
}

} // namespace

BackgroundDancer::BackgroundDancer(double x, double y) : engine::Sprite(x, y) {
    registerProps();
    setFrames(sparrowFramesOf("cruiser/cruiserDancer", "week4"));
    dance_poses::add(*this, "bg dancer sketch PINK", CoolUtil::numberArray(15),
                     CoolUtil::numberArray(30, 15));
    animation().play("danceLeft");
    antialiasing = StageBuilder::savedAntialiasing();
}

void BackgroundDancer::dance() {
    dance_poses::next(*this, danceDir);
}
