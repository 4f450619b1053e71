#pragma once
// RoundedBoxMesh: the unit box with rounded edges that every MeshRenderer box is drawn with. A
// vertex holds the corner of the unit cube it belongs to (+1 or -1 per axis) and the normal of the
// rounded surface there; the box shader places it at model * (corner / 2) + (normal - corner) *
// radius, in world units along the box's own axes (RoundedBoxPoint below does the same on the
// CPU), so the radius suits each box whatever its scale and a radius of 0 leaves the sharp box.
// A software renderer shades vertices and sets up triangles on one thread, so the meshes keep to
// few triangles: the light, not the outline, does the rounding.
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

// The fewest triangles that still read as rounded: each face's flat middle, one strip across each
// edge and one triangle at each corner (44 in all), the normals bending smoothly from face to
// face, so that the light rounds the edges while the outline is a narrow bevel.
RoundedBoxMesh MakeBevelledBoxMesh();

// Where the box shader puts the vertex for a box of that pose; radiusShare is the edge radius as a
// share of the box's smallest side.
glm::vec3 RoundedBoxPoint(const RoundedBoxVertex& v, const glm::mat4& model, float radiusShare);

}  // namespace engine::desktop
