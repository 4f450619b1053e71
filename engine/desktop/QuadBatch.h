#pragma once
// QuadBatch: textured, tinted triangles collected over a pass and drawn with as few calls as the
// textures and clip rectangles allow. Its buffers grow to the largest frame and are then reused, so
// a steady scene allocates nothing.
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

class QuadBatch {
public:
    void Create();
    void Destroy();
    void Begin() {
        _vertices.clear();
        _draws.clear();
    }
    // Corners in order: a, b, c, d around the quad; uv from (0,0) at a to (1,1) at c.
    void Quad(std::uint32_t texture, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec4& color, glm::vec2 uv0 = {0, 0},
              glm::vec2 uv1 = {1, 1});
    // Like Quad, with a colour per corner (ribbons fade along their length).
    void Quad(std::uint32_t texture, const BatchVertex (&corners)[4]);
    void SetClip(const ClipRect& clip) { _clip = clip; }
    // Draws everything with that matrix; blending and depth state are the caller's.
    void Flush(const glm::mat4& matrix);
    // The same with another program over the quads' vertex layout (see quad.vert), its other
    // uniforms already set by the caller; matrixLocation is where its uMatrix is.
    void Flush(const glm::mat4& matrix, std::uint32_t program, int matrixLocation);
    std::size_t drawCalls() const { return _draws.size(); }

private:
    struct Draw {
        std::uint32_t texture;
        ClipRect clip;
        std::uint32_t first;
        std::uint32_t count;
    };
    void Open(std::uint32_t texture);

    std::vector<BatchVertex> _vertices;
    std::vector<Draw> _draws;
    ClipRect _clip;
    std::uint32_t _program = 0, _vao = 0, _vbo = 0;
    int _matrixLocation = -1;
    std::size_t _capacity = 0;
};

}  // namespace engine::desktop
