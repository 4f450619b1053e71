#pragma once
// The renderer's shaders: GLSL files under engine/desktop/shaders/, compiled into the library as
// text by the build. Each file is written in the common ground of GLSL 3.30 core and GLSL ES 3.00
// (precision statements, explicit attribute locations, no implicit conversions), so that the same
// text serves the desktop's OpenGL 3.3 and a phone's OpenGL ES 3.0: only the version line, which
// the program builder puts first, differs. A program's stage joins several files, shared helpers
// first; the shader tests build every stage the same way with the ES version line.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine::desktop {

struct ShaderFile {
    std::string_view name;  // file name, e.g. "box.vert"
    std::string_view text;
};

struct ProgramSource {
    std::string_view name;
    // File names, joined in order; empty names are unused places.
    std::array<std::string_view, 3> vertex;
    std::array<std::string_view, 3> fragment;
};

inline constexpr std::string_view kDesktopGlslVersion = "#version 330 core\n";
inline constexpr std::string_view kEsGlslVersion = "#version 300 es\n";

// Every shader file, in no particular order (made by the build).
std::span<const ShaderFile> ShaderFiles();
// The text of one file; empty when there is none of that name.
std::string_view ShaderText(std::string_view name);
// Every program the renderer builds.
std::span<const ProgramSource> Programs();
// The program of that name, or null.
const ProgramSource* FindProgram(std::string_view name);
// One stage's source: the version line, then the files in order. An unknown file name leaves a
// line that cannot compile, so a missing file is a compile error, never a silent gap.
std::string StageSource(std::string_view version, std::span<const std::string_view> files);

}  // namespace engine::desktop
