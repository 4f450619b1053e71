#pragma once
// Image: a coloured rectangle, optionally showing a sprite by name.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;  // empty: a plain rectangle of the colour

    void Describe(nlohmann::ordered_json& state) const override;
};

}  // namespace engine
