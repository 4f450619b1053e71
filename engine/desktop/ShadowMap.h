#pragma once
// ShadowMap: the depth texture a directional light's view is drawn into, read back through a
// comparison sampler (OpenGL ES 3.0 has both), with linear filtering so that each lookup already
// blends four comparisons.
#include <cstdint>

namespace engine::desktop {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map that many texels a side (once per size); false if the GL refuses it.
    bool Ensure(int size);
    // Binds the map's framebuffer and viewport, cleared to the far plane.
    void BeginDrawing() const;
    std::uint32_t texture() const { return _texture; }
    int size() const { return _size; }

private:
    void Release();

    std::uint32_t _fbo = 0, _texture = 0;
    int _size = 0;
    bool _ok = false;
};

}  // namespace engine::desktop
