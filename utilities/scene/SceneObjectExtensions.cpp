/*
 * Both calls only forward to SetActive, so repeating one just sets the same value again.
 */
#include "utilities/scene/SceneObjectExtensions.h"

#include "engine/core/SceneObject.h"

namespace Tavrin::Utilities {

void SceneObjectExtensions::Show(engine::SceneObject& obj) {
    obj.SetActive(true);
}

void SceneObjectExtensions::Hide(engine::SceneObject& obj) {
    obj.SetActive(false);
}

}  // namespace Tavrin::Utilities
