#pragma once
// SortTest: counting-sorts its array in place over [-1000000, 1000000). A value outside that range
// leaves the array as it was and logs an error naming the value.
#include <vector>

#include "engine/core/Component.h"

namespace Tavrin::Test {

class SortTest : public engine::Component {
public:
    std::vector<int> array;

    void Sort();
};

}  // namespace Tavrin::Test
