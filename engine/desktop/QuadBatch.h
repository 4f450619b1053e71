#pragma once
// QuadBatch: textured, tinted quads collected over a pass and drawn with as few calls as the
// textures, clip rectangles and edge fades allow. Each quad is four corners, its two triangles
// read from an index buffer shared by every quad (a software renderer shades each vertex it is
// given). The buffers grow to the largest frame and are then reused, so a steady scene allocates
// nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::desktop {

struct BatchVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct ClipRect {
    int x = 0, y = 0, width = -1, height = -1;  // width < 0: no clipping
    bool operator==(const ClipRect&) const = default;
};

// A program over the quads' vertex layout (see quad.vert), its other uniforms set by the caller,
// and where its uMatrix is.
struct QuadProgram {
    std::uint32_t program = 0;
    int matrixLocation = -1;
};

class QuadBatch {
public:
    // Quads the index buffer covers when made; it grows past that when a pass has more.
    static constexpr std::size_t kFirstIndexedQuads = 1024;

    void Create();
    void Destroy();
    // Empties the batch; the quads that follow do not fade until SetEdgeFade says so.
    void Begin() {
        _vertices.clear();
        _draws.clear();
        _fade = false;
    }
    // Corners in order: a, b, c, d around the quad; uv from (0,0) at a to (1,1) at c.
    void Quad(std::uint32_t texture, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec4& color, glm::vec2 uv0 = {0, 0},
              glm::vec2 uv1 = {1, 1});
    // Like Quad, with a colour per corner (ribbons fade along their length).
    void Quad(std::uint32_t texture, const BatchVertex (&corners)[4]);
    void SetClip(const ClipRect& clip) { _clip = clip; }
    // Whether the quads that follow fade over their last pixel: they are then drawn by the faded
    // program given to Flush, if any (their uv must run 0..1 across the quad).
    void SetEdgeFade(bool fade) { _fade = fade; }
    // Draws everything with that matrix by the batch's own program, nothing faded; blending and
    // depth state are the caller's.
    void Flush(const glm::mat4& matrix);
    // The same with another program for every quad.
    void Flush(const glm::mat4& matrix, std::uint32_t program, int matrixLocation);
    // The batch's own program for the quads that do not fade, faded for those that do.
    void Flush(const glm::mat4& matrix, QuadProgram faded);
    std::size_t drawCalls() const { return _draws.size(); }

private:
    struct Draw {
        std::uint32_t texture;
        ClipRect clip;
        bool fade;
        std::uint32_t firstQuad;
        std::uint32_t quads;
    };
    void Open(std::uint32_t texture);
    void Push(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
              const BatchVertex& d);
    void CoverQuads(std::size_t quads);
    void DrawAll(const glm::mat4& matrix, QuadProgram plain, QuadProgram faded);

    std::vector<BatchVertex> _vertices;
    std::vector<Draw> _draws;
    std::vector<std::uint32_t> _indices;  // six a quad: 0,1,2 and 0,2,3 of its corners
    ClipRect _clip;
    bool _fade = false;
    std::uint32_t _program = 0, _vao = 0, _vbo = 0, _ibo = 0;
    int _matrixLocation = -1;
    std::size_t _capacity = 0;
};

}  // namespace engine::desktop
