#include "engine/desktop/SpriteLibrary.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/desktop/TextCache.h"

namespace engine::desktop {

namespace {

// A round shape of that radius profile: hard-edged circle, or a soft dot for particles and
// ribbons: solid to half its radius, then fading, so that a small one still reads.
std::vector<std::uint8_t> RoundShape(int size, bool soft) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 255);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = soft ? std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f)
                           : std::clamp((1.0f - d) * r, 0.0f, 1.0f);
            if (soft) a = a * a * (3.0f - 2.0f * a);
            px[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    return px;
}

}  // namespace

std::uint32_t SpriteLibrary::Upload(const std::uint8_t* rgba, int width, int height, bool mipmaps) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

SpriteLibrary::SpriteLibrary(std::vector<std::filesystem::path> assetFolders, TextCache& text)
    : _folders(std::move(assetFolders)), _text(&text) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = {Upload(white, 1, 1), 1, 1};
}

SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, s] : _sprites)
        if (s.texture != _white.texture) glDeleteTextures(1, &s.texture);
    glDeleteTextures(1, &_white.texture);
}

const SpriteTexture& SpriteLibrary::Get(std::string_view name) {
    if (name.empty()) return _white;
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    return _sprites.emplace(std::string(name), Make(name)).first->second;
}

bool SpriteLibrary::Pixels(std::string_view name, std::vector<std::uint8_t>& rgba, int& width,
                           int& height) {
    if (name == "Circle" || name == "SoftDot") {
        width = height = 64;
        rgba = RoundShape(width, name == "SoftDot");
        return true;
    }
    if (name.starts_with("Number/")) {
        const TextImage& image = _text->Get(name.substr(7), 96, 0.5f).image;
        rgba = image.rgba;
        width = image.width;
        height = image.height;
        return true;
    }
    for (const auto& folder : _folders) {
        const auto file = folder / "Sprites" / (std::string(name) + ".png");
        int n = 0;
        if (stbi_uc* px = stbi_load(file.string().c_str(), &width, &height, &n, 4)) {
            rgba.assign(px, px + static_cast<std::size_t>(width) * height * 4);
            stbi_image_free(px);
            return true;
        }
    }
    return false;
}

SpriteTexture SpriteLibrary::Make(std::string_view name) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!name.empty() && Pixels(name, rgba, w, h)) {
        // The soft dot fades over a quarter of its width, so it stays smooth drawn small without
        // mipmaps; the ribbons and bursts draw it over much of the screen, where a mipmapped read
        // costs a software renderer about twice a plain filtered one. A number is its own
        // picture, not the label cache's: a sprite lives as long as the library.
        return {Upload(rgba.data(), w, h, name != "SoftDot"), w, h};
    }
    Log::Warning("Renderer: no sprite named '" + std::string(name) + "'; drawing it plain");
    return _white;
}

}  // namespace engine::desktop
