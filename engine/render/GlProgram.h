#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A linked GLSL ES program (needs a current context). Ids are GLuint/GLint
// without the GL header.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` says which program, which stage
    // and the driver's log.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void use() const;
    unsigned int id() const { return program_; }
    // -1 for a uniform the driver optimised away (setting it is then a no-op).
    int uniform(const char* name) const;

private:
    unsigned int program_ = 0;
};

}  // namespace Engine
