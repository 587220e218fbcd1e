// Shader compilation and linking with readable error logs.
#include "engine/render/ShaderProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GLApi.h"

#include <string>

namespace {

// Builds GLSL programs from source text and owns the linked result. Build compiles the vertex
// stage, then the fragment stage, each from the version line, the defines and the body, and links
// them; a failed step logs the driver's message, deletes the objects made so far and returns null.
// Everything here, the destructor included, calls GL, so the context must be current. The version
// line follows the running context: a version string starting with "OpenGL ES" selects 300 es, and
// a null string falls back to desktop.
std::string_view VersionLine() {
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const bool es = version && std::string_view(version).starts_with("OpenGL ES");
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view defines, std::string_view body) {
    const std::string_view version = VersionLine();
    // GLSL wants #version before any other code, so it goes first. A string_view need not end in a
    // null, hence the explicit lengths; an empty one may hold a null pointer, so a literal
    // replaces it.
    const GLchar* parts[3] = {version.data(), defines.empty() ? "" : defines.data(), body.data()};
    const GLint lengths[3] = {static_cast<GLint>(version.size()), static_cast<GLint>(defines.size()),
                              static_cast<GLint>(body.size())};
    GLuint shader = gl::CreateShader(stage);
    gl::ShaderSource(shader, 3, parts, lengths);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Debug::LogError("Shader '{}' ({}) does not compile: {}", name,
                        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertex,
                                                    std::string_view fragment, std::string_view defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, defines, vertex);
    // A failed vertex stage skips this one, so a single error is logged and the branch below has
    // at most the vertex shader to delete.
    GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, defines, fragment) : 0;
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        return nullptr;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    gl::DeleteShader(vs);  // flagged only: they live as long as the program
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(program, sizeof(log), nullptr, log);
        Debug::LogError("Shader '{}' does not link: {}", name, log);
        gl::DeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    if (id_) gl::DeleteProgram(id_);
}

void ShaderProgram::Use() const {
    gl::UseProgram(id_);
}

int ShaderProgram::Location(const char* uniform) const {
    return gl::GetUniformLocation(id_, uniform);
}

void ShaderProgram::SetSampler(const char* uniform, int unit) const {
    // glUniform1i writes to the program in use, so this one is bound first and stays bound
    // afterwards. The unit is a plain index such as 0 or 1, not GL_TEXTURE0 plus it.
    gl::UseProgram(id_);
    gl::Uniform1i(Location(uniform), unit);
}
