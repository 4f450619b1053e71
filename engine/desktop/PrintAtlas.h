#pragma once
// PrintAtlas: the pictures that boxes print on their faces, one a layer of a texture array, so
// that one draw of many boxes can print a different picture on each. Each picture sits in the
// middle of its layer with a clear border, keeps its pixels (no rescaling) and is mipmapped like
// the sprite it stands for. Layers are added on first use; the array grows by doubling, from the
// pixels kept here, so it is rebuilt only a few times in a run.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::desktop {

class SpriteLibrary;

class PrintAtlas {
public:
    // A layer's size in texels: room for the picture of a number of ten digits.
    static constexpr int kLayerWidth = 512;
    static constexpr int kLayerHeight = 256;

    PrintAtlas() = default;
    ~PrintAtlas();
    PrintAtlas(const PrintAtlas&) = delete;
    PrintAtlas& operator=(const PrintAtlas&) = delete;

    // The layer holding the named picture, added if new; -1 for a name that names no picture or
    // one too big for a layer (its sprite is then drawn as a quad of its own).
    int LayerOf(std::string_view name, SpriteLibrary& sprites);
    // The picture's size in texels, and its share of its layer, across and up.
    glm::ivec2 Size(int layer) const { return _pictures[static_cast<std::size_t>(layer)].size; }
    glm::vec2 Share(int layer) const {
        return glm::vec2(Size(layer)) / glm::vec2(kLayerWidth, kLayerHeight);
    }
    std::uint32_t texture() const { return _texture; }
    int layers() const { return static_cast<int>(_pictures.size()); }

private:
    struct Picture {
        glm::ivec2 size{0};
    };
    void Allocate(int capacity);
    void UploadLayer(int layer) const;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> _layers;  // -1: not printable
    std::vector<Picture> _pictures;
    std::vector<std::uint8_t> _pixels;  // every layer's texels, for growing the array
    std::uint32_t _texture = 0;
    int _capacity = 0;
};

}  // namespace engine::desktop
