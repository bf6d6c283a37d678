/*
 * Turns a stage name into a filled Stage and lets scripts read its values by name. The constructor
 * registers the script properties, then wraps itself in a StageBuilder. One build function, found
 * in the stage table or else the default one, fills the lists and flags through that builder.
 */
#include "game/actors/Stage.hpp"

#include "engine/util/props.hpp"
#include "game/actors/StageLayer.hpp"
#include "game/actors/StageTable.hpp"

namespace {

engine::Value keysOf(const auto& map) {
    engine::Value keys = engine::Value::list();
    for (const auto& [key, _] : map) {
        keys.push(engine::Value(key));
    }
    return keys;
}

// The plain values by name, as scripts read them; the lists show their sizes and keys only.
void registerProps() {
    // The initializer of this static runs once per program, so building further stages does not
    // define the properties again.
    static const bool registered = [] {
        engine::props::define<Stage>("Stage")
            .field("curStage", &Stage::curStage)
            .field("hauntLevel", &Stage::hauntLevel)
            .field("camZoom", &Stage::camZoom)
            .field("hideLastBG", &Stage::hideLastBG)
            .field("tweenDuration", &Stage::tweenDuration)
            .property("toAdd", [](const Stage& s) { return engine::Value(s.toAdd.size()); })
            .property("swagBacks", [](const Stage& s) { return keysOf(s.swagBacks); })
            .property("swagGroup", [](const Stage& s) { return keysOf(s.swagGroup); })
            .property("animatedBacks",
                      [](const Stage& s) { return engine::Value(s.animatedBacks.size()); })
            .property("layInFront",
                      [](const Stage& s) {
                          // One size per front layer, in index order: two sprites in layer 0 and
                          // none elsewhere read as 2, 0, 0.
                          engine::Value sizes = engine::Value::list();
                          for (const auto& layer : s.layInFront) {
                              sizes.push(engine::Value(layer.size()));
                          }
                          return sizes;
                      })
            .property("slowBacks", [](const Stage& s) {
                engine::Value steps = engine::Value::list();
                for (const auto& [step, _] : s.slowBacks) {
                    steps.push(engine::Value(step));
                }
                return steps;
            });
        return true;
    }();
    (void)registered;
}

} // namespace

Stage::Stage(std::optional<std::string> name) : curStage(name.value_or("")) {
    registerProps();
    StageBuilder builder(*this);
    if (name) {
        for (const auto& entry : stageTable()) {
            if (entry.name == *name) {
                // The early return matters: falling through would add the default layers on top of
                // the matched stage and rename it.
                entry.build(builder);
                return;
            }
        }
    }
    buildDefaultStage(builder);
}
