#pragma once
// SpriteLibrary: textures by sprite name, made on first use and kept. A name is, in order:
// empty (plain white: the colour alone shows), one of the built-in shapes ("Circle", "SoftDot"),
// "Number/<n>" (the number drawn as text, for the faces of numbered cubes), or a PNG file under
// <assets>/Sprites/ (the button icons the build draws are "Icon/<name>" there). An unknown name
// draws white, with one warning. Pictures are mipmapped, so a small far one stays smooth; the soft
// dot, smooth all through, needs no mipmaps.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::desktop {

class TextCache;

struct SpriteTexture {
    std::uint32_t texture = 0;
    int width = 1;
    int height = 1;
};

class SpriteLibrary {
public:
    SpriteLibrary(std::vector<std::filesystem::path> assetFolders, TextCache& text);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    const SpriteTexture& Get(std::string_view name);
    const SpriteTexture& white() const { return _white; }
    // The number as a sprite: the texture "Number/<value>" names.
    const SpriteTexture& Number(long long value) { return Get("Number/" + std::to_string(value)); }

    // The named picture's RGBA pixels, rows from the top, as its texture was made from; false for
    // a name that names no picture (the plain white stands in for those).
    bool Pixels(std::string_view name, std::vector<std::uint8_t>& rgba, int& width, int& height);

    // A texture from RGBA pixels, rows from the top; linear filtering, clamped edges. With
    // mipmaps it stays smooth when drawn far smaller than it is (a number on a distant cube).
    static std::uint32_t Upload(const std::uint8_t* rgba, int width, int height,
                                bool mipmaps = false);

private:
    SpriteTexture Make(std::string_view name);

    std::vector<std::filesystem::path> _folders;
    TextCache* _text;
    SpriteTexture _white;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, SpriteTexture, Hash, std::equal_to<>> _sprites;
};

}  // namespace engine::desktop
