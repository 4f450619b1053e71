/*
 * Turns a named entry of the shader table into a linked GL program. BuildProgram looks the entry
 * up, has Compile build its two stages under the desktop version line, and links them. A stage
 * that fails to compile is logged but does not stop the build, so the failing link logs an error
 * as well. The caller owns the program that comes back and has to delete it.
 */
#include "engine/desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/desktop/ShaderSources.h"

namespace engine::desktop {

namespace {
GLuint Compile(GLenum type, const std::string& text, std::string_view name) {
    GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        // The GL cuts a longer log to the buffer and still ends it with a zero.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Renderer: shader " + std::string(name) + " does not compile: " + log);
    }
    return shader;
}
}  // namespace

std::uint32_t BuildProgram(std::string_view name) {
    const ProgramSource* source = FindProgram(name);
    if (!source) {
        Log::Error("Renderer: no program named " + std::string(name));
        return 0;
    }
    GLuint vs = Compile(GL_VERTEX_SHADER, StageSource(kDesktopGlslVersion, source->vertex), name);
    GLuint fs =
        Compile(GL_FRAGMENT_SHADER, StageSource(kDesktopGlslVersion, source->fragment), name);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("Renderer: program " + std::string(name) + " does not link: " + log);
    }
    return program;
}

}  // namespace engine::desktop
