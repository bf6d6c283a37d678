/*
 * Checks the GLSL text a GraphicsShader builds and the parameters it reads from the uniform
 * declarations, all without a GL context. The source given to the constructor is enough for both,
 * so no renderer appears here.
 */
#include "engine/gfx/graphics_shader.hpp"

#include <gtest/gtest.h>

namespace {

TEST(GraphicsShader, HeaderReplacesThePragmaOrGoesInFront) {
    engine::GraphicsShader withPragma("#version 100\nprecision mediump float;\n#pragma header\n"
                                      "void main() { gl_FragColor = flixel_texture2D(bitmap, "
                                      "openfl_TextureCoordv); }\n");
    const std::string& f = withPragma.glFragmentSource();
    EXPECT_EQ(f.find("#version 330 core"), f.find("#version"));
    EXPECT_EQ(f.find("#version 100"), std::string::npos);
    EXPECT_EQ(f.find("#pragma header"), std::string::npos);
    EXPECT_LT(f.find("precision mediump float;"), f.find("out vec4 engine_FragColor"));

    engine::GraphicsShader bare("void main() { gl_FragColor = vec4(1.0); }");
    // Searching backwards from position 0 finds a match only at the very start.
    EXPECT_EQ(bare.glFragmentSource().rfind("#version 330 core", 0), 0u);

    engine::GraphicsShader standard;
    EXPECT_NE(standard.glFragmentSource().find(engine::GraphicsShader::defaultFragmentBody()),
              std::string::npos);
    EXPECT_NE(standard.glVertexSource().find("gl_Position = openfl_Matrix * openfl_Position"),
              std::string::npos);
}

TEST(GraphicsShader, ParametersAreKnownWithoutAContext) {
    engine::GraphicsShader s(R"(#pragma header
uniform float uTime;
uniform highp vec2 uOffset;
uniform int uMode;
uniform bool uEnabled;
uniform float uWeights[4], uGain;
uniform sampler2D uExtra;
void main() { gl_FragColor = texture2D(bitmap, openfl_TextureCoordv); }
)");
    auto& data = s.data();
    EXPECT_TRUE(data.has("uTime"));
    EXPECT_EQ(data.param("uOffset").type, "vec2");
    EXPECT_EQ(data.param("uWeights").arraySize, 4);
    // Shares its declaration with the array before it, so the comma list has to be split.
    EXPECT_TRUE(data.has("uGain"));
    EXPECT_EQ(data.intParam("uMode").type, "int");
    EXPECT_EQ(data.intParam("uEnabled").type, "bool");
    // Names such as bitmap, which the source uses without declaring, do not count as parameters.
    EXPECT_FALSE(data.has("bitmap"));
    EXPECT_FALSE(data.has("openfl_TextureSize"));
    EXPECT_TRUE(data.param("uTime").value.empty());
    data.param("uTime").value = {1.5};
    // param() hands back a reference into the shader's own data, so a fresh data() call sees the
    // value.
    EXPECT_EQ(s.data().param("uTime").value, std::vector<double>{1.5});
    // Unknown names give a scratch parameter rather than a crash.
    data.param("uMissing").value = {1};
    EXPECT_FALSE(data.has("uMissing"));
}

} // namespace
