/*
 * Builds a GL program from a vertex and a fragment source and owns its id. Each stage is compiled
 * in turn, then the two are linked; the first step that fails ends the build with a message
 * holding the driver's log. The program from an earlier build stays in use until a new one has
 * linked. Building and destruction both call GL, so the context must be current for both.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace Engine {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating null in the length, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint compile(GLenum stage, const char* source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is read before the delete.
        log = infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = "shader program \"" + std::string(name) + "\": vertex shader does not compile: " + log;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader program \"" + std::string(name) + "\": fragment shader does not compile: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it once the program that holds
    // it is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader program \"" + std::string(name) + "\" does not link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Only reached after a successful link, so a failed build leaves the old program usable.
    // Uniform locations looked up before this belong to the old program.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void GlProgram::use() const {
    glUseProgram(program_);
}

int GlProgram::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace Engine
