#pragma once
// Graphic: a widget that is drawn (text, image) and so can take the pointer. A hidden graphic (its
// component disabled or its object inactive) and one with raycastTarget off take nothing.
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    bool TakesPointer() const { return raycastTarget && isActiveAndEnabled() && !IsDestroyed(); }
    void Describe(nlohmann::ordered_json& state) const override;
};

}  // namespace engine
