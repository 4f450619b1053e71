#pragma once
// Renderer: draws a world's frame into the current surface. Implemented by the desktop's OpenGL
// renderer; a headless run has none and draws nothing, which the game cannot tell.
#include <glm/vec2.hpp>

namespace engine {

class World;

class Renderer {
public:
    virtual ~Renderer() = default;
    // The 3D scene from the main camera, then every canvas over it, into a surface of that many
    // pixels.
    virtual void Render(World& world, glm::ivec2 pixels) = 0;
};

}  // namespace engine
