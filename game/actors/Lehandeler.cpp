#include "game/actors/Lehandeler.hpp"

#include "game/actors/Coolcromaeffect.hpp"

const std::shared_ptr<engine::ShaderFilter>& Lehandeler::coolcromaeffect() {
    // A function-local static: the shader header it builds on lives in another translation unit.
    static const std::shared_ptr<engine::ShaderFilter> filter =
        std::make_shared<engine::ShaderFilter>(std::make_shared<Coolcromaeffect>());
    return filter;
}

void Lehandeler::setChrome(double offset) {
    engine::ShaderData& data = coolcromaeffect()->shader()->data();
    data.param("rOffset").value = {offset};
    data.param("gOffset").value = {0.0};
    data.param("bOffset").value = {offset * -1};
}
