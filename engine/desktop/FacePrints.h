#pragma once
// FacePrints: where a lit sprite lies flat on a face of its parent's box, so that the box's own
// pass can print it. A number drawn as a quad of its own over each face is a second lit pass over
// most of every cube (its shadow lookups the dearest part on a software renderer); printed, it
// is one texture read in the pass that lights the face anyway. Only sprites that sit exactly so
// are printed: centred on the face, just outside it, unscaled, turned as the face's table says.
// Any other stays a quad of its own and looks as it did.
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace engine::desktop {

// A face of the unit box, in its own axes, and how a print on it is turned: upright on the four
// sides, and on the top and bottom read from the -z side.
struct PrintFace {
    glm::vec3 outward;  // the face's normal
    glm::quat turn;     // the sprite's local rotation that lies on it
    glm::vec3 across;   // the sprite's x axis in the box's axes
    glm::vec3 up;       // the sprite's y axis in the box's axes
};

inline constexpr int kPrintFaceCount = 6;
// In order: -z, +z, -x, +x, +y, -y.
const std::array<PrintFace, kPrintFaceCount>& PrintFaces();

// The face (an index into PrintFaces) that a sprite with this local pose, under its box's object,
// lies on; -1 where it lies on none.
int PrintFaceOf(const glm::vec3& localPosition, const glm::quat& localRotation,
                const glm::vec3& localScale);

// Half the width and height a picture of that many pixels takes inside a sprite of that size: it
// keeps its shape and fills the size one way. An empty picture (0 pixels) fills it.
glm::vec2 FittedHalfSize(glm::vec2 size, int pictureWidth, int pictureHeight);

}  // namespace engine::desktop
