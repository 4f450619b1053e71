#pragma once
// ShuffleTest: when first enabled, shuffles N numbers from StartFrom and logs them before and
// after.
#include "engine/core/Component.h"

namespace Tavrin::Test {

class ShuffleTest : public engine::Component {
public:
    int N = 10;
    int StartFrom = 0;

    void Start() override;
};

}  // namespace Tavrin::Test
