#pragma once
// BoxOutlines: the narrow band just outside each opaque box's outline on the screen, made on the
// CPU for a frame. Drawn over the finished opaque scene and blended by how much of each pixel the
// box covers there, it smooths the boxes' edges inside the scene's own pass: a software renderer
// pays for every extra pass over the frame (it waits for all its threads at the end of each), and
// a pass over every pixel to smooth a few thousand of them costs more than the rest of the
// frame's smoothing needs. The bevelled box is convex and its mesh's corners are 24 points (three
// a corner of the box), so the convex hull of those points as projected is the box's outline,
// exactly as the rasteriser draws it.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/desktop/RoundedBoxMesh.h"

namespace engine::desktop {

// A corner of the one triangle that covers the band along an outline edge: its base lies on
// the edge's line, reaching past both ends, its apex out from the edge's middle. Each carries the
// edge, so that every pixel measures how far it lies from it.
struct OutlineVertex {
    glm::vec4 clip;    // where the corner is drawn
    glm::vec4 color;   // the box's
    glm::vec3 world;   // the point of the box it is lit as
    float finish;      // the box's finish, as its instances carry it
    glm::vec3 normal;  // the box's normal there
    float unused = 0.0f;
    glm::vec4 segment;  // the outline edge, in window pixels: from xy to zw
};

class BoxOutlines {
public:
    BoxOutlines();

    // Starts a frame seen through viewProjection into a viewport of that many pixels, from eye;
    // focal is the camera's pixels per world unit at a distance of one (for a camera without
    // perspective, at any distance): its projection's [1][1] times half the viewport's height.
    void Begin(const glm::mat4& viewProjection, glm::ivec2 pixels, const glm::vec3& eye,
               float focal);
    // Adds the band around one box (model and radiusShare as the box pass draws it). False when it
    // gets none: reaching behind the camera's near plane (its outline is then cut by the plane),
    // wholly off the screen, or seen edge on.
    bool Add(const glm::mat4& model, float radiusShare, const glm::vec4& color, float finish);

    // Triangles, one an outline edge.
    const std::vector<OutlineVertex>& vertices() const { return _vertices; }
    // The outline of the box added last, counter-clockwise in window pixels (y up).
    const std::vector<glm::vec2>& lastOutline() const { return _outline; }

    // How far out from an edge its triangle covers the band along the edge's whole length, in
    // pixels: every pixel whose centre lies less than half a pixel outside the outline is in it.
    static constexpr float kWidth = 0.75f;
    // How far out its apex stands: higher, the base reaches less far past the edge's ends, and
    // more pixels that the box does not reach are shaded and thrown away.
    static constexpr float kApex = 2.5f;
    // The band is drawn nearer the eye than the box by what this many pixels span at its
    // distance, so that it still shows where the box meets a surface just in front of it (a cube
    // or a wall on the floor, whose pixels beside the edge are that much nearer); a ghost of a
    // box's hidden edge can only show on something that near to it.
    static constexpr float kTowardEyePixels = 4.0f;

private:
    struct Point {
        glm::vec2 pixel;
        glm::vec4 clip;  // of the point moved nearer the eye
        glm::vec3 world, normal;
    };

    // The outline of _points into _outline and the start of _chain, counter-clockwise: its
    // corner count, 0 when it has no area to speak of.
    std::size_t Hull();

    RoundedBoxMesh _mesh;
    glm::mat4 _viewProjection{1.0f};
    glm::vec2 _pixels{0.0f};
    glm::vec3 _eye{0.0f};
    float _focal = 1.0f;
    std::vector<Point> _points;       // this box's, reused
    std::vector<int> _order, _chain;  // into _points: by x, then the hull's chain
    std::vector<glm::vec2> _outline;
    std::vector<OutlineVertex> _vertices;
};

}  // namespace engine::desktop
