#include "game/actors/BackgroundGirls.hpp"

#include "engine/util/props.hpp"
#include "game/actors/DancePoses.hpp"
#include "game/actors/LayerFrames.hpp"
#include "game/shell/CoolUtil.hpp"

namespace {

void registerProps() {
    static const bool registered = [] {
        engine::props::define<BackgroundGirls>("BackgroundGirls")
            .extends<engine::Sprite>()
            .field("danceDir", &BackgroundGirls::danceDir)
            .method("dance",
                    [](BackgroundGirls& g, engine::props::Args) {
                        g.dance();
                        return engine::Value();
                    })
            .method("getScared", [](BackgroundGirls& g, engine::props::Args) {
                g.getScared();
                return engine::Value();
            });
        return true;
    }();
    (void)registered;
}

} // namespace

BackgroundGirls::BackgroundGirls(double x, double y) : engine::Sprite(x, y) {
    registerProps();
    setFrames(sparrowFramesOf("retro/bgFreaks", "shared"));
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
    dance();
}
