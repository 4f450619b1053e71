#pragma once
// A linked GLSL program from vertex and fragment source; compile and link failures are logged.
#include <cstdint>

namespace engine::desktop {

std::uint32_t BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name);

}  // namespace engine::desktop
