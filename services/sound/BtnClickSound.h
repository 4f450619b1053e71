#pragma once
// BtnClickSound: gives the button on its object the click sound "btn". Every such button shares
// one handler; an object without a button is left alone.
#include "engine/core/Component.h"

namespace services {

class BtnClickSound : public engine::Component {
public:
    void Start() override;

private:
    static void OnClick();
};

}  // namespace services
