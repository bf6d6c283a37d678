#pragma once

#include "engine/gfx/graphics_shader.hpp"

#include <string>
#include <unordered_map>

namespace engine {

// The GL side of a GraphicsShader, built at first use on the main thread.
struct GlProgram {
    unsigned id = 0;
    unsigned context = 0;
    bool failed = false;
    int matrix = -1, bitmap = -1, textureSize = -1, hasTransform = -1, hasColorTransform = -1,
        openflHasColorTransform = -1;
    std::unordered_map<std::string, int> locations;

    ~GlProgram();

    // Compiles and links; on failure logs the info log once and marks the program failed.
    static std::shared_ptr<GlProgram> build(const GraphicsShader& shader);
    // Uploads every parameter that holds a value.
    void uploadParameters(const ShaderData& data) const;
};

// Attribute slots shared by every program.
enum GlAttribute : unsigned {
    kAttrPosition = 0,
    kAttrTexCoord = 1,
    kAttrAlpha = 2,
    kAttrMultiplier = 3,
    kAttrOffset = 4,
};

} // namespace engine
