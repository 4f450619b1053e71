#pragma once
// A linked GLSL program from the renderer's shader table (see ShaderSources.h), with the desktop
// version line; compile and link failures are logged.
#include <cstdint>
#include <string_view>

namespace engine::desktop {

std::uint32_t BuildProgram(std::string_view programName);

}  // namespace engine::desktop
