#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GlProgram;

// A uniform of a user shader. Float types (float, vecN, matN) use `ShaderParameter`, int and bool
// types `IntShaderParameter`. An empty value uploads nothing, so the uniform keeps what the
// program holds (0 in a fresh program).
struct ShaderParameter {
    std::string name;
    std::string type;
    int arraySize = 1;
    std::vector<double> value;
};
struct IntShaderParameter {
    std::string name;
    std::string type;
    int arraySize = 1;
    std::vector<int> value;
};

// The parameters of one shader, known from its source before any GL context exists.
class ShaderData {
public:
    // Unknown names give a scratch parameter (warned once) so callers never crash.
    ShaderParameter& param(const std::string& name);
    IntShaderParameter& intParam(const std::string& name);
    bool has(const std::string& name) const;

    std::map<std::string, ShaderParameter>& floats() { return floats_; }
    std::map<std::string, IntShaderParameter>& ints() { return ints_; }
    const std::map<std::string, ShaderParameter>& floats() const { return floats_; }
    const std::map<std::string, IntShaderParameter>& ints() const { return ints_; }

    // Reads `uniform <type> <name>[N];` declarations from GLSL text.
    void parse(const std::string& source);

private:
    std::map<std::string, ShaderParameter> floats_;
    std::map<std::string, IntShaderParameter> ints_;
    ShaderParameter scratchFloat_;
    IntShaderParameter scratchInt_;
};

// A sprite or filter shader written in the GLSL ES 1.00 style; the standard header maps it onto
// desktop GLSL 330 core. The program is compiled at first draw, so shaders may be built before the
// window exists; a shader that fails to build logs once and draws with the default one.
class GraphicsShader {
public:
    explicit GraphicsShader(const std::string& fragmentSource = "",
                            const std::string& vertexSource = "");
    virtual ~GraphicsShader();
    GraphicsShader(const GraphicsShader&) = delete;
    GraphicsShader& operator=(const GraphicsShader&) = delete;

    ShaderData& data() { return data_; }
    const ShaderData& data() const { return data_; }

    // Full sources as handed to the GL compiler.
    const std::string& glFragmentSource() const { return fragment_; }
    const std::string& glVertexSource() const { return vertex_; }

    static const std::string& defaultFragmentBody();
    static const std::string& defaultVertexBody();
    static const std::string& fragmentHeader();
    static const std::string& vertexHeader();

    // Renderer state (main thread).
    std::shared_ptr<GlProgram> gl;

private:
    std::string fragment_;
    std::string vertex_;
    ShaderData data_;
};

} // namespace engine
