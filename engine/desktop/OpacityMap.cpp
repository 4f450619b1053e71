/*
 * Keeps one GL texture in step with a raster drawn on the CPU. Ensure makes the texture, and
 * Upload then copies in the raster's changed rows, so Ensure has to come first, with the raster's
 * own size. All of it, the destructor included, needs the GL context current.
 */
#include "engine/desktop/OpacityMap.h"

#include <epoxy/gl.h>

#include "engine/desktop/OpacityRaster.h"

namespace engine::desktop {

OpacityMap::~OpacityMap() {
    Release();
}

void OpacityMap::Release() {
    if (_texture) glDeleteTextures(1, &_texture);
    _texture = 0;
    _size = 0;
}

void OpacityMap::Ensure(int size) {
    if (_size == size) return;
    Release();
    _size = size;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, size, size, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpacityMap::Upload(const OpacityRaster& raster) {
    const int first = raster.changedFirst(), last = raster.changedLast();
    if (raster.size() != _size || last <= first) return;
    glBindTexture(GL_TEXTURE_2D, _texture);
    // A row is size * 2 bytes, which for an odd size is no multiple of four: under GL's default
    // alignment of 4 each row would be read from a shifted start.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, _size, last - first, GL_RG, GL_UNSIGNED_BYTE,
                    raster.texels().data() + static_cast<std::size_t>(first) * _size * 2);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine::desktop
