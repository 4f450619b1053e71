#pragma once
// Shared liveness flag behind handles: the object dies, the token says so, and every handle that
// still holds it reads as destroyed instead of dangling.
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

using LifeTokenPtr = std::shared_ptr<LifeToken>;

}  // namespace engine
