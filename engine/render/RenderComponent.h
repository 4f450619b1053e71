#pragma once
// RenderComponent: a component that shows itself through the world's RenderScene. It registers
// once, when first enabled; the scene holds it by handle and skips it while it is disabled.
#include "engine/core/Component.h"

namespace engine {

class RenderScene;

class RenderComponent : public Component {
public:
    void OnEnable() override;

protected:
    virtual void RegisterWith(RenderScene& scene) = 0;

private:
    bool _registered = false;
};

}  // namespace engine
