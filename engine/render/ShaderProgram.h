// A compiled and linked GLSL program, built from sources written for both desktop GL 3.3 and GLES 3.0.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class ShaderProgram {
public:
    /// Compiles `vertex` and `fragment` with `defines` ("#define X 1\n" lines) after the version line
    /// ("#version 330 core", or "#version 300 es" on an ES context: the sources are written for both);
    /// null (with the compiler's log) when either fails.
    static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertex,
                                                std::string_view fragment, std::string_view defines = {});
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    uint32_t id() const { return id_; }
    void Use() const;
    /// Location of a uniform; -1 when the program has none of that name (setting it is then a no-op).
    int Location(const char* uniform) const;
    /// Binds a sampler uniform to a texture unit.
    void SetSampler(const char* uniform, int unit) const;

private:
    explicit ShaderProgram(uint32_t id) : id_(id) {}
    uint32_t id_;
};
