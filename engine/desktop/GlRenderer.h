#pragma once
// GlRenderer: the OpenGL 3.3 core renderer (kept to what OpenGL ES 3.0 also has, so phones can
// share it). A frame is drawn into an offscreen framebuffer and then copied to the window, so the
// last frame can always be read back for a screenshot. Order: the main camera's background; lit
// boxes, instanced, opaque then translucent; meshes (GlMeshPass); sprites, trails and particle
// billboards blended over them; then every canvas of the UI in pixels.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/GlMeshPass.h"
#include "engine/desktop/QuadBatch.h"
#include "engine/desktop/SpriteLibrary.h"
#include "engine/desktop/TextCache.h"
#include "engine/desktop/TextRasterizer.h"
#include "engine/render/Renderer.h"

namespace engine {
class Camera;
class RenderScene;
class SceneObject;
struct UiSpace;
}  // namespace engine

namespace engine::desktop {

struct RenderStats {
    int boxes = 0;
    int quads = 0;
    int drawCalls = 0;
};

class GlRenderer : public Renderer {
public:
    // Needs a current GL context. language picks the fonts.
    GlRenderer(std::vector<std::filesystem::path> assetFolders, std::string_view language);
    ~GlRenderer() override;

    void Render(World& world, glm::ivec2 pixels) override;
    // The last frame drawn, as RGBA rows from the top; false before the first frame.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    TextCache& text() { return _textCache; }
    SpriteLibrary& sprites() { return *_sprites; }
    const RenderStats& stats() const { return _stats; }

private:
    struct BoxInstance {
        glm::mat4 model;
        glm::vec4 color;
    };
    void EnsureFramebuffer(glm::ivec2 pixels);
    void DrawBoxes(const RenderScene& scene, const glm::mat4& viewProjection);
    void DrawInstances(const std::vector<BoxInstance>& instances);
    void DrawWorldQuads(const RenderScene& scene, const Camera& camera,
                        const glm::mat4& viewProjection);
    void DrawCanvases(World& world, glm::ivec2 pixels);
    void PaintUiObject(SceneObject& object, const UiSpace& space, ClipRect clip);
    std::uint32_t TextureOf(TextEntry& entry);

    FontLibrary _fonts;
    TextRasterizer _rasterizer{_fonts};
    TextCache _textCache{_rasterizer};
    std::unique_ptr<SpriteLibrary> _sprites;
    QuadBatch _batch;
    std::unique_ptr<GlMeshPass> _meshPass;
    std::uint32_t _boxProgram = 0, _boxVao = 0, _boxVbo = 0, _instanceVbo = 0;
    int _boxViewProjection = -1, _boxLight = -1;
    std::size_t _instanceCapacity = 0;
    std::vector<BoxInstance> _opaque, _translucent;
    std::vector<const void*> _spriteOrder;
    std::uint32_t _fbo = 0, _colorRb = 0, _depthRb = 0;
    glm::ivec2 _fboSize{0};
    bool _drewFrame = false;
    RenderStats _stats;
};

}  // namespace engine::desktop
