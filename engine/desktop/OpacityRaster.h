#pragma once
// OpacityRaster: the effects' opacity map (see OpacityMap) drawn on the CPU. On a software
// renderer a pass over a framebuffer of its own costs a wait for the rasterising threads besides
// its work, and the effects are small soft shapes over a small map, so the CPU draws them in less
// time than the GL takes to start. Each texel holds two bytes: what the casters let
// through (multiplied over all of them, as blending by one less the opacity does), then the depth
// of the nearest (the smallest). Two channels, not four: the lit shaders read the map at every
// pixel, and half the bytes is a cheaper read for a software renderer.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::desktop {

// What a caster lets through at a point of its picture; one with no pixels is solid.
struct CastPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;  // a byte a pixel, rows from the top
};

// A corner of a caster: where it is in the world, the point of its picture there (0 to 1 each
// way, from the top left) and its opacity there, which the caster blends between its corners.
struct CastCorner {
    glm::vec3 world;
    glm::vec2 uv;
    float opacity;
};

class OpacityRaster {
public:
    // Starts a map of size x size texels, all light let through at the far plane. toMap takes a
    // world point to map coordinates: x and y from 0 to 1 across the map, z the depth, 0 to 1.
    void Begin(int size, const glm::mat4& toMap);
    // A flat four-cornered caster, corners in order around it, as opaque as its corners' opacity
    // times its picture: the soft dot for a null picture. Texels are drawn whose centres it
    // covers, once however it is wound, and an edge it shares with another is drawn by one.
    void Quad(const CastCorner (&corners)[4], const CastPicture* picture);

    int size() const { return _size; }
    // Two-channel rows from the bottom (y = 0 first), as the texture takes them.
    const std::vector<std::uint8_t>& texels() const { return _texels; }
    // The rows that changed since the frame before, [first, last): drawn on now or then.
    int changedFirst() const { return std::min(_firstRow, _lastFirst); }
    int changedLast() const { return std::max(_lastRow, _lastLast); }

    // The soft dot's opacity at a point of its picture (0 to 1 each way): solid to half its
    // radius, then fading, as the sprite library draws it.
    static float SoftDot(glm::vec2 uv);

private:
    struct Corner {
        glm::vec2 at;  // in texels
        float depth;
        glm::vec2 uv;
        float opacity;
    };
    void Triangle(const Corner& a, const Corner& b, const Corner& c, const CastPicture* picture);

    int _size = 0;
    glm::mat4 _toMap{1.0f};
    std::vector<std::uint8_t> _texels;
    int _firstRow = 0, _lastRow = 0;    // drawn on since Begin
    int _lastFirst = 0, _lastLast = 0;  // drawn on the frame before
};

}  // namespace engine::desktop
