#pragma once
// SceneObjectSearch: the objects near the top of the active scene that carry a component of kind
// T. Only the roots of the scene (not the objects kept alive across scene loads) and their direct
// children are ever reported: a root that carries T is reported itself; otherwise, when a T lies
// anywhere below it, its direct children that carry T are. Inactive objects count too.
#include <concepts>

#include "engine/core/World.h"
#include "utilities/scene/SceneObjectSearchResult.h"

namespace Tavrin::Utilities::Scripts {

template <std::derived_from<engine::Component> T>
class SceneObjectSearch {
public:
    SceneObjectSearchResult CheckForObject(const engine::World& world) const {
        SceneObjectSearchResult result;
        for (engine::SceneObject* root : world.objects()) {
            if (root->transform().parent() || root->persistent()) continue;
            if (root->GetComponent<T>()) {
                Add(result, *root);
                continue;
            }
            if (!root->GetComponentInChildren<T>(true)) continue;
            for (engine::Transform* child : root->transform().children()) {
                if (child->gameObject().GetComponent<T>()) Add(result, child->gameObject());
            }
        }
        return result;
    }

private:
    static void Add(SceneObjectSearchResult& result, engine::SceneObject& object) {
        result.foundObjects.emplace_back(object);
        ++result.numberOfObjects;
    }
};

}  // namespace Tavrin::Utilities::Scripts
