/*
 * Reallocates the bound buffer only when the data outgrows it, 150 bytes into 100 making 300, then
 * overwrites it from offset 0.
 */
#include "engine/desktop/GlStream.h"

#include <epoxy/gl.h>

namespace engine::desktop {

void StreamToBuffer(std::uint32_t target, const void* data, std::size_t bytes,
                    std::size_t& capacity) {
    if (bytes > capacity) {
        capacity = bytes * 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::desktop
