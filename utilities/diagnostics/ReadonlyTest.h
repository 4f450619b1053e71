#pragma once
// ReadonlyTest: a field the editor shows read-only, filled when the component first runs.
#include <string>

#include "engine/core/Component.h"

namespace Tavrin::Test {

class ReadonlyTest : public engine::Component {
public:
    std::string text;  // shown read-only in the editor

    void Start() override { text = "This should be readonly"; }
};

}  // namespace Tavrin::Test
