#pragma once
// BtnShockAnim: makes its button pulse (up to 1.05, down to 0.95, back to 1) for as long as it is
// enabled. Each enable tags its pulse with the object's name and a freshly drawn number, so that
// stopping one button's pulse never touches another's; disabling kills it where it stands.
#include <string>

#include "engine/core/Component.h"

namespace services {

class BtnShockAnim : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The identifier of the running pulse (empty before the first enable).
    const std::string& pulseId() const { return _pulseId; }

private:
    int _random = 0;
    std::string _pulseId;
};

}  // namespace services
