#pragma once
// OpacityMap: a two-channel texture seen from a directional light that holds, a texel, how much
// light translucent things let through (red, multiplied over all of them) and the depth of the
// nearest (green, the smallest), both read back filtered. A depth map cannot hold a share of light;
// this holds one in eight bits. It is drawn on the CPU (see OpacityRaster) and only the rows that
// changed are sent each frame.
#include <cstdint>

namespace engine::desktop {

class OpacityRaster;

class OpacityMap {
public:
    OpacityMap() = default;
    ~OpacityMap();
    OpacityMap(const OpacityMap&) = delete;
    OpacityMap& operator=(const OpacityMap&) = delete;

    // Makes the map that many texels a side (once per size).
    void Ensure(int size);
    // Sends what changed in the raster, which must be of the map's size.
    void Upload(const OpacityRaster& raster);
    std::uint32_t texture() const { return _texture; }
    int size() const { return _size; }

private:
    void Release();

    std::uint32_t _texture = 0;
    int _size = 0;
};

}  // namespace engine::desktop
