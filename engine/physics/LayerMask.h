#pragma once
// Layer masks for physics queries: bit i stands for SceneObject::layer i (0..31).
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (LayerMask{1} << layer) : LayerMask{0};
}

constexpr bool LayerInMask(int layer, LayerMask mask) {
    return (LayerBit(layer) & mask) != 0;
}

}  // namespace engine
