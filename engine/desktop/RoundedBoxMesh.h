#pragma once
// RoundedBoxMesh: the unit box with rounded edges that every MeshRenderer box is drawn with. A
// vertex holds the corner of the unit cube it belongs to (+1 or -1 per axis) and the normal of the
// rounded surface there; the box shader places it at model * (corner / 2) + (normal - corner) *
// radius, in world units along the box's own axes (RoundedBoxPoint below does the same on the
// CPU). Each face is a grid whose outer rows bend a quarter of the way round each edge on a
// cube-sphere layout, so the faces meet along shared rows without cracks; a radius of 0 folds the
// bends flat and leaves the sharp box.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::desktop {

struct RoundedBoxVertex {
    glm::vec3 corner;
    glm::vec3 normal;
};

struct RoundedBoxMesh {
    std::vector<RoundedBoxVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

// steps: segments across each 45-degree half of an edge's bend.
RoundedBoxMesh MakeRoundedBoxMesh(int steps);

// Where the box shader puts the vertex for a box of that pose; radiusShare is the edge radius as a
// share of the box's smallest side.
glm::vec3 RoundedBoxPoint(const RoundedBoxVertex& v, const glm::mat4& model, float radiusShare);

}  // namespace engine::desktop
