#pragma once
// How the indices of a submesh make shapes: three a triangle, four a quad, two a line, a strip of
// connected lines, or single points.
namespace engine {

enum class MeshTopology { Triangles, Quads, Lines, LineStrip, Points };

// "Triangles", "Quads", "Lines", "LineStrip", "Points".
const char* MeshTopologyName(MeshTopology topology);
// Indices a whole shape takes (3, 4, 2), or 1 where any count will do.
int IndicesPerShape(MeshTopology topology);

}  // namespace engine
