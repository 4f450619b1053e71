#pragma once
// Barycentric: prepares a mesh for wireframe drawing by giving the three corners of every triangle
// three different marker colours (red, green, blue), so that a shader can tell from the blend of
// the three how far a point is from the triangle's edges (engine MeshShader::Wireframe draws them).
// Markers are shared by the vertices of neighbouring triangles as far as they can be; a triangle
// whose corners cannot all differ gets three vertices of its own.
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color32.h"

namespace engine {
class Mesh;
}

namespace Tavrin::Utilities::WireFrame {

class Barycentric : public engine::Component {
public:
    // Markers 1, 2 and 3.
    static constexpr std::array<engine::Color32, 3> palette = {engine::Color32{255, 0, 0, 0},
                                                               engine::Color32{0, 255, 0, 0},
                                                               engine::Color32{0, 0, 255, 0}};

    // One colour per vertex; err receives the index-array offsets of the triangles whose corners
    // could not all get different markers. An index outside the vertices throws
    // std::out_of_range.
    static std::vector<engine::Color32> GetBarycentricCoordinates(int verticesLength,
                                                                  const std::vector<int>& tris,
                                                                  std::vector<int>& err);
    // Writes the markers into the mesh's colours, first giving each conflicting triangle copies
    // of its three vertices.
    static void CalculateBarycentric(engine::Mesh& mesh);
    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }

    // Rewrites the shared mesh of the object's mesh filter and of its skinned mesh renderer.
    void Start() override;
};

}  // namespace Tavrin::Utilities::WireFrame
