/*
 * Compares the unit's path with a copy of the one last drawn and, when they differ, refills the
 * mesh that the filter has shared since Awake. Each stretch between points becomes one quad.
 */
#include "app/scenes/LabPathLine.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace app {

void LabPathLine::Awake() {
    _mesh = std::make_shared<engine::Mesh>("PathLine");
    if (auto* filter = gameObject().GetComponent<engine::MeshFilter>()) filter->sharedMesh = _mesh;
}

void LabPathLine::Update() {
    const auto* u = unit.get();
    if (!u || u->path == _drawn) return;
    _drawn = u->path;
    Rebuild(u->transform().position(), _drawn);
}

void LabPathLine::Rebuild(const glm::vec3& from, const std::vector<glm::vec3>& wayPoints) {
    std::vector<glm::vec3> positions;
    std::vector<int> quads;
    glm::vec3 a = from;
    for (const glm::vec3& b : wayPoints) {
        glm::vec3 along = b - a;
        along.y = 0.0f;
        const float length = glm::length(along);
        // Points that coincide on the ground give no direction, and dividing by their length would
        // spoil the vertices.
        if (length > 1e-4f) {
            // Half the width, square to the stretch: along (2, 0, 0) with width 0.16 gives (0, 0,
            // 0.08).
            const glm::vec3 side = glm::vec3(-along.z, 0.0f, along.x) / length * (width * 0.5f);
            const glm::vec3 lift(0.0f, height, 0.0f);
            const int first = static_cast<int>(positions.size());
            for (const glm::vec3& p : {a - side, a + side, b + side, b - side})
                positions.push_back(glm::vec3(p.x, 0.0f, p.z) + lift);
            quads.insert(quads.end(), {first, first + 1, first + 2, first + 3});
        }
        a = b;
    }
    _mesh->Clear();
    _mesh->SetVertices(std::move(positions));
    _mesh->SetIndices(std::move(quads), engine::MeshTopology::Quads, 0);
}

}  // namespace app
