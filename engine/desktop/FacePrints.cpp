#include "engine/desktop/FacePrints.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine::desktop {

namespace {
// How far from exact a pose may be and still count as lying on the face: far below anything a
// viewer could tell, far above float noise from a chain of transforms.
constexpr float kPoseSlack = 1e-3f;
// A print sits on the face, or just outside it so that a quad of its own would not fight it.
constexpr float kNearest = 0.5f - kPoseSlack;
constexpr float kFarthest = 0.52f;
// cos of half the turn a sprite may be off its face's: about half a degree.
constexpr float kTurnSlack = 1e-5f;

PrintFace Face(glm::vec3 outward, glm::vec3 euler) {
    const glm::quat turn = EulerToQuat(euler);
    return {outward, turn, turn * glm::vec3(1, 0, 0), turn * glm::vec3(0, 1, 0)};
}
}  // namespace

const std::array<PrintFace, kPrintFaceCount>& PrintFaces() {
    static const std::array<PrintFace, kPrintFaceCount> faces = {{
        Face({0, 0, -1}, {0, 0, 0}),
        Face({0, 0, 1}, {0, 180, 0}),
        Face({-1, 0, 0}, {0, 90, 0}),
        Face({1, 0, 0}, {0, -90, 0}),
        Face({0, 1, 0}, {90, 0, 0}),
        Face({0, -1, 0}, {-90, 0, 0}),
    }};
    return faces;
}

int PrintFaceOf(const glm::vec3& localPosition, const glm::quat& localRotation,
                const glm::vec3& localScale) {
    if (std::abs(localScale.x - 1.0f) > kPoseSlack || std::abs(localScale.y - 1.0f) > kPoseSlack)
        return -1;
    const auto& faces = PrintFaces();
    for (int f = 0; f < kPrintFaceCount; ++f) {
        const PrintFace& face = faces[static_cast<std::size_t>(f)];
        const float out = glm::dot(localPosition, face.outward);
        if (out < kNearest || out > kFarthest) continue;
        // Centred: nothing of the position lies along the face.
        if (glm::length(localPosition - out * face.outward) > kPoseSlack) return -1;
        // q and -q are the same turn.
        if (std::abs(glm::dot(localRotation, face.turn)) < 1.0f - kTurnSlack) return -1;
        return f;
    }
    return -1;
}

glm::vec2 FittedHalfSize(glm::vec2 size, int pictureWidth, int pictureHeight) {
    glm::vec2 half = size * 0.5f;
    if (pictureWidth <= 1 || pictureHeight <= 1) return half;
    const float pictureAspect =
        static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    const float boxAspect = size.y > 0.0f ? size.x / size.y : pictureAspect;
    if (pictureAspect > boxAspect)
        half.y = half.x / pictureAspect;
    else
        half.x = half.y * pictureAspect;
    return half;
}

}  // namespace engine::desktop
