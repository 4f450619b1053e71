#pragma once
// Showing and hiding a scene object: its active flag, and so its components' steps and drawing.
namespace engine {
class SceneObject;
}

namespace Tavrin::Utilities {

struct SceneObjectExtensions {
    static void Show(engine::SceneObject& obj);
    static void Hide(engine::SceneObject& obj);
};

}  // namespace Tavrin::Utilities
