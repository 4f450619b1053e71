// GlRenderer's printed faces: the lit sprites lying on a face of their parent's opaque box are
// printed by the box's pass (see FacePrints.h); a box carries one picture, on any of its faces.
// Whatever cannot be printed so is left to the decal pass.
#include <algorithm>
#include <bit>

#include "engine/core/SceneObject.h"
#include "engine/desktop/FacePrints.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::desktop {

bool GlRenderer::FindPrint(const SpriteRenderer& s) {
    const Transform* parent = s.transform().parent();
    if (!parent || s.sprite.empty()) return false;
    const SceneObject* owner = &parent->gameObject();
    const auto it = std::lower_bound(_printOwners.begin(), _printOwners.end(), owner,
                                     [](const std::pair<const SceneObject*, std::uint32_t>& e,
                                        const SceneObject* o) { return e.first < o; });
    if (it == _printOwners.end() || it->first != owner) return false;
    const Transform& t = s.transform();
    const int face = PrintFaceOf(t.localPosition(), t.localRotation(), t.localScale());
    if (face < 0) return false;
    _printCandidates.push_back({&s, it->second, face});
    return true;
}

void GlRenderer::ResolvePrints() {
    if (_printCandidates.empty()) return;
    _printRecords.assign(_opaque.size(), PrintRecord{});
    // One picture a box, in one tint and size, one a face.
    for (const PrintCandidate& c : _printCandidates) {
        PrintRecord& r = _printRecords[c.box];
        const unsigned bit = 1u << c.face;
        if (!r.first) {
            r.first = c.sprite;
        } else if ((r.faces & bit) || r.first->sprite != c.sprite->sprite ||
                   r.first->color != c.sprite->color || r.first->size != c.sprite->size) {
            r.mixed = true;
        }
        r.faces |= bit;
    }
    for (std::size_t i = 0; i < _printRecords.size(); ++i) {
        PrintRecord& r = _printRecords[i];
        if (!r.first || r.mixed) continue;
        const int layer = _prints.LayerOf(r.first->sprite, *_sprites);
        if (layer < 0) {
            r.mixed = true;
            continue;
        }
        const glm::ivec2 pixels = _prints.Size(layer);
        const glm::vec2 half = FittedHalfSize(r.first->size, pixels.x, pixels.y);
        const glm::vec2 share = _prints.Share(layer);
        BoxInstance& box = _opaque[i];
        box.print = {static_cast<float>(layer), static_cast<float>(r.faces),
                     share.x / (2.0f * half.x), share.y / (2.0f * half.y)};
        box.printTint = r.first->color;
        _stats.printedFaces += std::popcount(r.faces);
    }
    for (const PrintCandidate& c : _printCandidates)
        if (_printRecords[c.box].mixed) _decals.push_back(c.sprite);
}

}  // namespace engine::desktop
