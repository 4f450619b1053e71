#include "engine/desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::desktop {

namespace {
GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader ") + name + " does not compile: " + log);
    }
    return shader;
}
}  // namespace

std::uint32_t BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: program ") + name + " does not link: " + log);
    }
    return program;
}

}  // namespace engine::desktop
