/*
 * Turns a shader's two sources into a linked GL program and feeds it its parameters. build
 * compiles, fixes the attribute slots, links and looks up the uniform locations once;
 * uploadParameters later uses those stored locations to send the current values. A failed build
 * still returns an object, marked failed and stamped with its GL context, so the caller can
 * remember the failure and draw with something else.
 */
#include "engine/gfx/gl_program.hpp"

#include "engine/gfx/texture.hpp"
#include "engine/util/log.hpp"

#include <epoxy/gl.h>

#include <vector>

namespace engine {
namespace {

// The length GL reports counts the closing null, and is 0 when there is no log.
std::string shaderLog(GLuint id) {
    GLint length = 0;
    glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetShaderInfoLog(id, length, nullptr, text.data());
    }
    return text;
}

// Returns 0 on failure, with the log in `error` and the shader object already deleted; on success
// the caller owns the id.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint id = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = shaderLog(id);
        glDeleteShader(id);
        return 0;
    }
    return id;
}

} // namespace

GlProgram::~GlProgram() {
    // The id is queued with its context instead of being deleted here, so the last reference may
    // go away while that context is not current.
    deferGlDelete(GlObject::Program, id, context);
}

std::shared_ptr<GlProgram> GlProgram::build(const GraphicsShader& shader) {
    auto program = std::make_shared<GlProgram>();
    program->context = currentGlContext();
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, shader.glVertexSource(), error);
    // The fragment shader is tried only after the vertex shader compiled, so `error` holds the log
    // of the one that failed.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, shader.glFragmentSource(), error) : 0;
    if (!vs || !fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        logError("shader failed to compile, drawing with the default shader:\n" + error);
        program->failed = true;
        return program;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Slots take effect at link time, so they must be bound before glLinkProgram. Fixed slots let
    // one vertex layout serve all programs built here.
    glBindAttribLocation(id, kAttrPosition, "openfl_Position");
    glBindAttribLocation(id, kAttrTexCoord, "openfl_TextureCoord");
    glBindAttribLocation(id, kAttrAlpha, "openfl_Alpha");
    glBindAttribLocation(id, kAttrMultiplier, "openfl_ColorMultiplier");
    glBindAttribLocation(id, kAttrOffset, "openfl_ColorOffset");
    glBindFragDataLocation(id, 0, "engine_FragColor");
    glLinkProgram(id);
    // The shaders are still attached, so GL only marks them now and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::string text(size_t(length > 0 ? length : 0), '\0');
        if (length > 0) {
            glGetProgramInfoLog(id, length, nullptr, text.data());
        }
        logError("shader failed to link, drawing with the default shader:\n" + text);
        glDeleteProgram(id);
        program->failed = true;
        return program;
    }
    program->id = id;
    // A uniform the program doesn't use gets location -1, and GL ignores uploads to -1, so shaders
    // may leave these out.
    program->matrix = glGetUniformLocation(id, "openfl_Matrix");
    program->bitmap = glGetUniformLocation(id, "bitmap");
    program->textureSize = glGetUniformLocation(id, "openfl_TextureSize");
    program->hasTransform = glGetUniformLocation(id, "hasTransform");
    program->hasColorTransform = glGetUniformLocation(id, "hasColorTransform");
    program->openflHasColorTransform = glGetUniformLocation(id, "openfl_HasColorTransform");
    // Only names the shader data holds at build time get an entry; uploadParameters skips a name
    // that is not in the map.
    for (const auto& [name, p] : shader.data().floats()) {
        program->locations[name] = glGetUniformLocation(id, name.c_str());
    }
    for (const auto& [name, p] : shader.data().ints()) {
        program->locations[name] = glGetUniformLocation(id, name.c_str());
    }
    return program;
}

// The program must be the one in use, because glUniform calls act on the current program.
void GlProgram::uploadParameters(const ShaderData& data) const {
    std::vector<float> floats;
    for (const auto& [name, p] : data.floats()) {
        auto it = locations.find(name);
        if (p.value.empty() || it == locations.end() || it->second < 0) {
            continue;
        }
        floats.assign(p.value.begin(), p.value.end());
        GLint loc = it->second;
        const std::string& t = p.type;
        int comps = t == "float"  ? 1
                    : t == "vec2" ? 2
                    : t == "vec3" ? 3
                    : t == "vec4" ? 4
                    : t == "mat2" ? 4
                    : t == "mat3" ? 9
                    : t == "mat4" ? 16
                                  : 1;
        // Whole elements only: seven floats for a vec3 give 7 / 3 = 2 elements and the last float
        // is ignored. Too few values for one element upload nothing, and the uniform keeps what it
        // had.
        GLsizei count = GLsizei(floats.size() / size_t(comps));
        if (count < 1) {
            continue;
        }
        // More values than declared are cut off, since GL rejects a count above 1 for a uniform
        // that is not an array.
        if (count > p.arraySize) {
            count = p.arraySize;
        }
        switch (comps) {
        case 1:
            glUniform1fv(loc, count, floats.data());
            break;
        case 2:
            glUniform2fv(loc, count, floats.data());
            break;
        case 3:
            glUniform3fv(loc, count, floats.data());
            break;
        case 4:
            // mat2 and vec4 both have four components, so the type name decides between the two
            // calls.
            if (t == "mat2") {
                glUniformMatrix2fv(loc, count, GL_FALSE, floats.data());
            } else {
                glUniform4fv(loc, count, floats.data());
            }
            break;
        case 9:
            // GL_FALSE means no transposing: the values must be in column order.
            glUniformMatrix3fv(loc, count, GL_FALSE, floats.data());
            break;
        case 16:
            glUniformMatrix4fv(loc, count, GL_FALSE, floats.data());
            break;
        }
    }
    for (const auto& [name, p] : data.ints()) {
        auto it = locations.find(name);
        if (p.value.empty() || it == locations.end() || it->second < 0) {
            continue;
        }
        const std::string& t = p.type;
        // The suffix test takes ivec2 and bvec2 alike; other types, such as int or bool, count as
        // one component.
        int comps = (t.ends_with("vec2"))   ? 2
                    : (t.ends_with("vec3")) ? 3
                    : (t.ends_with("vec4")) ? 4
                                            : 1;
        GLsizei count = GLsizei(p.value.size() / size_t(comps));
        if (count < 1) {
            continue;
        }
        if (count > p.arraySize) {
            count = p.arraySize;
        }
        const GLint* v = p.value.data();
        switch (comps) {
        case 1:
            glUniform1iv(it->second, count, v);
            break;
        case 2:
            glUniform2iv(it->second, count, v);
            break;
        case 3:
            glUniform3iv(it->second, count, v);
            break;
        case 4:
            glUniform4iv(it->second, count, v);
            break;
        }
    }
}

} // namespace engine
