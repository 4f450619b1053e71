#pragma once
// OpacityMap: a colour texture seen from a directional light that holds, a texel, how much light
// translucent things let through (red, multiplied over all of them) and the depth of the nearest
// (alpha, the smallest), both read back filtered. A depth map cannot hold a share of light; this
// holds one in eight bits, which OpenGL ES 3.0 can render to and blend (MIN included).
#include <cstdint>

namespace engine::desktop {

class OpacityMap {
public:
    OpacityMap() = default;
    ~OpacityMap();
    OpacityMap(const OpacityMap&) = delete;
    OpacityMap& operator=(const OpacityMap&) = delete;

    // Makes the map that many texels a side (once per size); false if the GL refuses it.
    bool Ensure(int size);
    // Binds the map's framebuffer and viewport, cleared to all light let through at the far
    // plane, with the blending that gathers opacity and depth; EndDrawing puts the usual back.
    void BeginDrawing() const;
    static void EndDrawing();
    std::uint32_t texture() const { return _texture; }
    int size() const { return _size; }

private:
    void Release();

    std::uint32_t _fbo = 0, _texture = 0;
    int _size = 0;
    bool _ok = false;
};

}  // namespace engine::desktop
