#pragma once
// The win celebration's scene content: the ribbon templates (streamers, confetti, stars, dots and
// strips in five colours), the like graphic (a heart with bouncing little hearts and stars and
// pulsing lights) and the win effect that holds them, built inside the end panel so that it hides
// with the panel.
#include <vector>

#include "engine/core/ObjectTemplate.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace app {

// The ribbon templates, in the order the rain uses them.
std::vector<engine::ObjectTemplate> MakeRibbonTemplates();

// The win effect under parent (inactive until the end panel's reveal activates it).
engine::SceneObject& BuildWinEffect(engine::Transform& parent);

}  // namespace app
