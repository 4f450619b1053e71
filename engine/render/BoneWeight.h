#pragma once
// BoneWeight: up to four bones that move a vertex of a skinned mesh, and how much each pulls.
namespace engine {

struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
    bool operator==(const BoneWeight&) const = default;
};

}  // namespace engine
