#include "game/actors/Lehandeler.hpp"

#include "game/actors/Coolcromaeffect.hpp"

namespace {

// With every offset at zero each pixel reads itself: the pass would copy the image, so the
// cameras that carry the filter skip it (and the image it needs).
class ChromaFilter : public engine::ShaderFilter {
public:
    using engine::ShaderFilter::ShaderFilter;
    bool passesThrough() const override {
        const auto& floats = sharedShader()->data().floats();
        for (const char* name : {"rOffset", "gOffset", "bOffset"}) {
            auto it = floats.find(name);
            if (it == floats.end()) {
                return false;
            }
            // Unset: a fresh program holds 0.
            for (double v : it->second.value) {
                if (v != 0) {
                    return false;
                }
            }
        }
        return true;
    }
};

} // namespace

const std::shared_ptr<engine::ShaderFilter>& Lehandeler::coolcromaeffect() {
    // A function-local static: the shader header it builds on lives in another translation unit.
    static const std::shared_ptr<engine::ShaderFilter> filter =
        std::make_shared<ChromaFilter>(std::make_shared<Coolcromaeffect>());
    return filter;
}

void Lehandeler::setChrome(double offset) {
    engine::ShaderData& data = coolcromaeffect()->shader()->data();
    data.param("rOffset").value = {offset};
    data.param("gOffset").value = {0.0};
    data.param("bOffset").value = {offset * -1};
}
