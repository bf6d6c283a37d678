// The wave effect's holder keeps its fields and the shader's uniforms in step.
#include "game/actors/WiggleEffect.hpp"

#include <gtest/gtest.h>

namespace {

// Checks the wave effect from its mode codes up to the shader: an optional mode maps to an
// integer, each setter writes to the holder's field and to a uniform, and update moves the time
// uniform on. Uniform values are vectors, so an empty one tells "never written" apart from zero.
// Each test builds its own objects and carries nothing over.
TEST(WiggleEffectType, ModeCodesFollowDeclarationOrder) {
    const std::vector<std::pair<std::optional<WiggleEffectType>, int>> cases = {
        {WiggleEffectType::DREAMY, 0},
        {WiggleEffectType::WAVY, 1},
        {WiggleEffectType::HEAT_WAVE_HORIZONTAL, 2},
        {WiggleEffectType::HEAT_WAVE_VERTICAL, 3},
        {WiggleEffectType::FLAG, 4},
        {std::nullopt, -1},
    };
    for (const auto& [type, code] : cases) {
        EXPECT_EQ(wiggleEffectTypeCode(type), code) << wiggleEffectTypeName(type);
    }
    // The name streamed in the loop is evaluated just when a code check fails, so the names need
    // checks of their own.
    EXPECT_EQ(wiggleEffectTypeName(std::nullopt), "null");
    EXPECT_EQ(wiggleEffectTypeName(WiggleEffectType::HEAT_WAVE_VERTICAL), "HEAT_WAVE_VERTICAL");
}

TEST(WiggleEffect, NewEffectSetsOnlyTheTime) {
    WiggleEffect effect;
    auto& data = effect.shader->data();
    EXPECT_EQ(data.param("uTime").value, std::vector<double>{0.0});
    // Empty, not {0}: the fields below already read DREAMY and 0, so field and uniform agree only
    // once a setter has run.
    EXPECT_TRUE(data.intParam("effectType").value.empty());
    EXPECT_TRUE(data.param("uSpeed").value.empty());
    EXPECT_TRUE(data.param("uFrequency").value.empty());
    EXPECT_TRUE(data.param("uWaveAmplitude").value.empty());
    EXPECT_EQ(effect.effectType(), WiggleEffectType::DREAMY);
    EXPECT_EQ(effect.waveSpeed(), 0);
    EXPECT_EQ(effect.waveFrequency(), 0);
    EXPECT_EQ(effect.waveAmplitude(), 0);
}

TEST(WiggleEffect, SettersStoreForwardAndReturnTheirValue) {
    WiggleEffect effect;
    auto& data = effect.shader->data();
    EXPECT_EQ(effect.set_waveSpeed(2.5), 2.5);
    // A negative frequency passes through unclamped. The values used here are exact in binary, so
    // plain equality is enough.
    EXPECT_EQ(effect.set_waveFrequency(-7.25), -7.25);
    EXPECT_EQ(effect.set_waveAmplitude(0.125), 0.125);
    EXPECT_EQ(effect.set_effectType(WiggleEffectType::FLAG), WiggleEffectType::FLAG);
    EXPECT_EQ(data.param("uSpeed").value, std::vector<double>{2.5});
    EXPECT_EQ(data.param("uFrequency").value, std::vector<double>{-7.25});
    EXPECT_EQ(data.param("uWaveAmplitude").value, std::vector<double>{0.125});
    EXPECT_EQ(data.intParam("effectType").value, std::vector<int>{4});

    // One setter leaves the others alone.
    effect.set_waveSpeed(9);
    EXPECT_EQ(effect.waveFrequency(), -7.25);
    EXPECT_EQ(effect.waveAmplitude(), 0.125);
    EXPECT_EQ(effect.effectType(), WiggleEffectType::FLAG);
    EXPECT_EQ(data.param("uFrequency").value, std::vector<double>{-7.25});

    // No mode is a valid argument: the field becomes an empty optional while the shader receives
    // the integer -1.
    EXPECT_EQ(effect.set_effectType(std::nullopt), std::nullopt);
    EXPECT_EQ(effect.effectType(), std::nullopt);
    EXPECT_EQ(data.intParam("effectType").value, std::vector<int>{-1});
}

TEST(WiggleEffect, UpdateAddsToTheTimeAndGrowsAnEmptyArray) {
    WiggleEffect effect;
    effect.update(0.5);
    effect.update(0.25);
    EXPECT_EQ(effect.shader->data().param("uTime").value, std::vector<double>{0.75});
    // With the element gone there is nothing to add to, so update has to start again from zero: 0
    // + 3 gives 3.
    effect.shader->data().param("uTime").value.clear();
    effect.update(3);
    EXPECT_EQ(effect.shader->data().param("uTime").value, std::vector<double>{3.0});
}

TEST(WiggleEffect, ShadersParseTheirUniformsWithoutAContext) {
    WiggleShader shader;
    for (const char* name : {"uTime", "uSpeed", "uFrequency", "uWaveAmplitude"}) {
        EXPECT_TRUE(shader.data().floats().count(name)) << name;
    }
    // The mode is an integer uniform and is kept in a separate map from the float ones.
    EXPECT_TRUE(shader.data().ints().count("effectType"));
    // The standard header is in front of the program.
    EXPECT_NE(shader.glFragmentSource().find("flixel_texture2D"), std::string::npos);
}

} // namespace
