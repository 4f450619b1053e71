#pragma once
// PageDots: a row of dots under a carousel, one per card; the dot of the centred card is lit and
// larger. While a drag has no card centred the last one stays lit.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Transform;
class World;
}  // namespace engine
namespace cubegame {
class CenterOnChild;
}

namespace app {

class PageDots : public engine::Component {
public:
    PageDots(engine::Ref<cubegame::CenterOnChild> carousel,
             std::vector<engine::Ref<engine::Image>> dots)
        : _carousel(std::move(carousel)), _dots(std::move(dots)) {}

    int lit() const { return _lit; }
    void Update() override;

private:
    void Light(int index);

    engine::Ref<cubegame::CenterOnChild> _carousel;
    std::vector<engine::Ref<engine::Image>> _dots;
    int _lit = -1;
};

// The dots object "Dots" under parent, centred at position.
PageDots& AddPageDots(engine::World& world, engine::Transform& parent,
                      cubegame::CenterOnChild& carousel, glm::vec2 position, int count);

}  // namespace app
