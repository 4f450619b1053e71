/*
 * Gives each named picture a layer of a texture array and keeps a copy of every layer's texels in
 * memory. A new name is fetched from the sprite library, copied into that store, then sent alone
 * if the array has room or along with all the others if the array must grow. Growing makes a new
 * texture, so a texture name read before a call to LayerOf may be stale after it. The GL context
 * must be current throughout.
 */
#include "engine/desktop/PrintAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/desktop/SpriteLibrary.h"

namespace engine::desktop {

namespace {
constexpr std::size_t kLayerBytes =
    static_cast<std::size_t>(PrintAtlas::kLayerWidth) * PrintAtlas::kLayerHeight * 4;
// Clear texels kept around a picture, so that filtering at its edge reads nothing of a
// neighbour and the mip levels fade it out rather than smear it to the layer's edge.
constexpr int kBorder = 2;
constexpr int kFirstCapacity = 8;

// Counts the halvings of the width, the longer side: 512 gives ten levels, 512 down to 1. The
// height gets to 1 a level earlier, and Allocate holds it there.
int MipLevels() {
    int levels = 1;
    for (int side = PrintAtlas::kLayerWidth; side > 1; side /= 2)
        ++levels;
    return levels;
}
}  // namespace

PrintAtlas::~PrintAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

int PrintAtlas::LayerOf(std::string_view name, SpriteLibrary& sprites) {
    if (auto it = _layers.find(name); it != _layers.end()) return it->second;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    const bool fits = !name.empty() && sprites.Pixels(name, rgba, w, h) && w > 0 && h > 0 &&
                      w <= kLayerWidth - 2 * kBorder && h <= kLayerHeight - 2 * kBorder;
    // A refusal is remembered as well, so the library is asked only once for each name.
    if (!fits) {
        _layers.emplace(std::string(name), -1);
        return -1;
    }
    const int layer = static_cast<int>(_pictures.size());
    _pictures.push_back({{w, h}});
    // The zero fill is what makes the border clear. Resizing may move the store, so base is taken
    // only afterwards. A 100 x 50 picture starts at x0 = 206, y0 = 103.
    _pixels.resize(_pictures.size() * kLayerBytes, 0);
    // Centred: the layer's middle is the picture's.
    const int x0 = (kLayerWidth - w) / 2, y0 = (kLayerHeight - h) / 2;
    std::uint8_t* base = _pixels.data() + static_cast<std::size_t>(layer) * kLayerBytes;
    for (int y = 0; y < h; ++y)
        std::copy_n(rgba.data() + static_cast<std::size_t>(y) * w * 4,
                    static_cast<std::size_t>(w) * 4,
                    base + (static_cast<std::size_t>(y0 + y) * kLayerWidth + x0) * 4);
    // The picture is already in _pictures and _pixels, so Allocate's closing loop sends it with
    // the rest. Capacity goes 8, 16, 32 and so on.
    if (layer >= _capacity) {
        Allocate(std::max(kFirstCapacity, _capacity * 2));
    } else {
        UploadLayer(layer);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
    // Only level 0 is ever uploaded. The smaller levels are remade here for the whole array, and
    // after a growth they hold nothing until then.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    _layers.emplace(std::string(name), layer);
    return layer;
}

void PrintAtlas::Allocate(int capacity) {
    if (_texture) glDeleteTextures(1, &_texture);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
    // Every level given its size by hand: a 3.3 core context has no immutable storage.
    const int levels = MipLevels();
    for (int level = 0; level < levels; ++level)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, std::max(kLayerWidth >> level, 1),
                     std::max(kLayerHeight >> level, 1), capacity, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
    _capacity = capacity;
    // The new texture starts without contents, so every layer is sent again from memory.
    for (int layer = 0; layer < layers(); ++layer)
        UploadLayer(layer);
}

void PrintAtlas::UploadLayer(int layer) const {
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kLayerWidth, kLayerHeight, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE,
                    _pixels.data() + static_cast<std::size_t>(layer) * kLayerBytes);
}

}  // namespace engine::desktop
