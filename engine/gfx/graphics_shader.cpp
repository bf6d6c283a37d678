/*
 * Turns shader text written in an older GLSL style into complete OpenGL 3.3 sources, and lists the
 * uniforms a caller may set. The constructor drives it: it picks the given or the default text,
 * assembles that text with the fixed header and body, then parses the same text, still without the
 * header, for declarations. The results land in two maps, one for float types and one for int and
 * bool types, which the lookups read afterwards. No GL call is made here.
 */
#include "engine/gfx/graphics_shader.hpp"

#include "engine/util/log.hpp"

#include <regex>
#include <set>

namespace engine {
namespace {

// The version line must stay first, as GLSL allows only blanks and comments before it. Sampled
// colours are treated as premultiplied, so the transform divides by alpha, applies multiplier and
// offset, then multiplies again. With multipliers and openfl_Alphav at 1, (0.25, 0, 0, 0.5) has
// straight red 0.5; a red offset of 0.25 makes it 0.75, and alpha 0.5 brings it to 0.375. The
// early exit for alpha 0 avoids a division by zero.
const std::string kFragmentHeader = R"(#version 330 core
#define texture2D texture
#define varying in
#define gl_FragColor engine_FragColor
out vec4 engine_FragColor;
in float openfl_Alphav;
in vec4 openfl_ColorMultiplierv;
in vec4 openfl_ColorOffsetv;
in vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
uniform vec2 openfl_TextureSize;
uniform bool hasTransform;
uniform bool hasColorTransform;
uniform bool openfl_HasColorTransform;
vec4 flixel_texture2D(sampler2D b, vec2 uv) {
    vec4 color = texture(b, uv);
    if (!hasTransform) {
        return color;
    }
    if (color.a == 0.0) {
        return vec4(0.0, 0.0, 0.0, 0.0);
    }
    if (!hasColorTransform) {
        return color * openfl_Alphav;
    }
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(openfl_ColorOffsetv + color * openfl_ColorMultiplierv, 0.0, 1.0);
    if (color.a > 0.0) {
        return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
    }
    return vec4(0.0, 0.0, 0.0, 0.0);
}
)";

// The out variables must keep the names and types of the in variables in kFragmentHeader, or the
// two stages do not link.
const std::string kVertexHeader = R"(#version 330 core
#define attribute in
#define varying out
#define texture2D texture
in vec4 openfl_Position;
in vec2 openfl_TextureCoord;
in float openfl_Alpha;
in vec4 openfl_ColorMultiplier;
in vec4 openfl_ColorOffset;
out float openfl_Alphav;
out vec4 openfl_ColorMultiplierv;
out vec4 openfl_ColorOffsetv;
out vec2 openfl_TextureCoordv;
uniform mat4 openfl_Matrix;
uniform vec2 openfl_TextureSize;
)";

const std::string kVertexBody = R"(openfl_Alphav = openfl_Alpha;
    openfl_TextureCoordv = openfl_TextureCoord;
    openfl_ColorMultiplierv = openfl_ColorMultiplier;
    openfl_ColorOffsetv = openfl_ColorOffset;
    gl_Position = openfl_Matrix * openfl_Position;)";

const std::string kFragmentBody = "gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);";

const std::string kDefaultFragment = "#pragma header\nvoid main(void) {\n    #pragma body\n}\n";
const std::string kDefaultVertex = "#pragma header\nvoid main(void) {\n    #pragma body\n}\n";

// Drops `#version` lines: the header brings its own.
std::string stripVersion(const std::string& source) {
    static const std::regex version(R"((^|\n)[ \t]*#[ \t]*version[^\n]*)");
    // The captured newline is put back so the line above is not joined to the one below.
    return std::regex_replace(source, version, "$1");
}

// The header goes where `#pragma header` stands, else in front.
std::string assemble(const std::string& user, const std::string& header, const std::string& body) {
    std::string code = stripVersion(user);
    static const std::regex headerPragma(R"([ \t]*#[ \t]*pragma[ \t]+header[^\n]*)");
    static const std::regex bodyPragma(R"([ \t]*#[ \t]*pragma[ \t]+body[^\n]*)");
    // Done before the header goes in, so it touches user text only. The body acts as a regex
    // format string here, where a dollar sign has a special meaning; the built-in bodies contain
    // none.
    code = std::regex_replace(code, bodyPragma, body);
    if (std::regex_search(code, headerPragma)) {
        // Only the first one; later ones would redeclare everything.
        std::smatch m;
        std::regex_search(code, m, headerPragma);
        std::string out = code.substr(0, size_t(m.position(0))) + header +
                          code.substr(size_t(m.position(0) + m.length(0)));
        return std::regex_replace(out, headerPragma, "");
    }
    return header + code;
}

// Names the headers declare themselves. parse leaves them out even when a user source declares
// them again, so param and intParam treat them as unknown.
const std::set<std::string>& headerUniforms() {
    static const std::set<std::string> names{"bitmap",
                                             "openfl_TextureSize",
                                             "hasTransform",
                                             "hasColorTransform",
                                             "openfl_HasColorTransform",
                                             "openfl_Matrix"};
    return names;
}

} // namespace

// Each match gives one type and a comma-separated list, which is then cut into declarators:
// "uniform vec2 a, b[3];" yields a with size 1 and b with size 3, both vec2.
void ShaderData::parse(const std::string& source) {
    static const std::regex uniform(
        R"(\buniform\s+(?:(?:lowp|mediump|highp)\s+)?(\w+)\s+([^;]+);)");
    static const std::regex declarator(R"(\s*(\w+)\s*(?:\[\s*(\d+)\s*\])?\s*)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), uniform);
         it != std::sregex_iterator(); ++it) {
        std::string type = (*it)[1];
        std::string list = (*it)[2];
        size_t start = 0;
        while (start <= list.size()) {
            size_t comma = list.find(',', start);
            std::string one =
                list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            std::smatch m;
            // The whole piece must match, so an array size has to be a plain number; other pieces
            // are skipped.
            if (std::regex_match(one, m, declarator)) {
                std::string name = m[1];
                int size = m[2].matched ? std::stoi(m[2]) : 1;
                if (!headerUniforms().count(name)) {
                    bool isInt = type == "int" || type == "bool" || type.starts_with("ivec") ||
                                 type.starts_with("bvec");
                    bool isFloat =
                        type == "float" || type.starts_with("vec") || type.starts_with("mat");
                    // Samplers and other remaining types pass neither test and get no entry.
                    if (isInt) {
                        ints_[name] = {name, type, size, {}};
                    } else if (isFloat) {
                        floats_[name] = {name, type, size, {}};
                    }
                }
            }
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
}

// A reference to a known parameter stays valid while others are added, since std::map does not
// move its nodes.
ShaderParameter& ShaderData::param(const std::string& name) {
    auto it = floats_.find(name);
    if (it != floats_.end()) {
        return it->second;
    }
    warnOnce("shader-param:" + name, "shader has no float parameter \"" + name + "\"");
    // All unknown names share this one object, so a value written through an earlier miss is wiped
    // here.
    scratchFloat_ = {};
    return scratchFloat_;
}

IntShaderParameter& ShaderData::intParam(const std::string& name) {
    auto it = ints_.find(name);
    if (it != ints_.end()) {
        return it->second;
    }
    warnOnce("shader-int-param:" + name, "shader has no int parameter \"" + name + "\"");
    scratchInt_ = {};
    return scratchInt_;
}

bool ShaderData::has(const std::string& name) const {
    return floats_.count(name) || ints_.count(name);
}

GraphicsShader::GraphicsShader(const std::string& fragmentSource, const std::string& vertexSource) {
    const std::string& frag = fragmentSource.empty() ? kDefaultFragment : fragmentSource;
    const std::string& vert = vertexSource.empty() ? kDefaultVertex : vertexSource;
    fragment_ = assemble(frag, kFragmentHeader, kFragmentBody);
    vertex_ = assemble(vert, kVertexHeader, kVertexBody);
    data_.parse(frag);
    data_.parse(vert);
}

GraphicsShader::~GraphicsShader() = default;

const std::string& GraphicsShader::defaultFragmentBody() {
    return kFragmentBody;
}
const std::string& GraphicsShader::defaultVertexBody() {
    return kVertexBody;
}
const std::string& GraphicsShader::fragmentHeader() {
    return kFragmentHeader;
}
const std::string& GraphicsShader::vertexHeader() {
    return kVertexHeader;
}

} // namespace engine
