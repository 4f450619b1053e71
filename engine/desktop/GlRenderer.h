#pragma once
// GlRenderer: the OpenGL 3.3 core renderer (kept to what OpenGL ES 3.0 also has, so phones can
// share it: its shaders are checked against ES 3.0, see ShaderSources.h). A frame is drawn through
// the targets of FrameTargets and ends in the window's back buffer, with no copy of the whole
// frame on the way; a screenshot reads it there before the swap, or from the copy KeepFrame took
// before it. Order: the shadow map, from one directional light, of the
// opaque boxes, kept while none of them moves; a second map over the same square of what is
// translucent (particles, ribbons, translucent boxes, world sprites), drawn every frame they are
// there, so that moving effects never make the boxes' map be redrawn; lit boxes with rounded
// edges, instanced, opaque; the main camera's background (a gradient when the camera asks for one)
// where no box stands; the pictures lying on the boxes (lit decals); translucent boxes; then
// sprites, trail ribbons and particle billboards, sorted back to front so that overlapping
// translucent things blend in the right order; the edges smoothed (multisampling; or, on a
// software renderer, the boxes' outlines blended over what lies behind them before the
// translucent things, in the same pass; or a pass over the finished scene, which then lays the
// background under it instead); then every canvas of the UI in pixels, unsmoothed and crisp.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/desktop/BoxOutlines.h"
#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/FrameTargets.h"
#include "engine/desktop/GlMeshPass.h"
#include "engine/desktop/LightFrustum.h"
#include "engine/desktop/OpacityMap.h"
#include "engine/desktop/OpacityRaster.h"
#include "engine/desktop/PrintAtlas.h"
#include "engine/desktop/QuadBatch.h"
#include "engine/desktop/RenderSettings.h"
#include "engine/desktop/ShadowMap.h"
#include "engine/desktop/SpriteLibrary.h"
#include "engine/desktop/TextCache.h"
#include "engine/desktop/TextRasterizer.h"
#include "engine/render/Renderer.h"

namespace engine {
class Camera;
class RenderScene;
class SceneObject;
class SpriteRenderer;
class TrailRenderer;
struct UiSpace;
}  // namespace engine

namespace engine::desktop {

struct RoundedBoxMesh;

struct RenderStats {
    int boxes = 0;
    int quads = 0;
    int drawCalls = 0;
    int printedFaces = 0;             // lit sprites printed by their box's pass, not drawn as quads
    int outlinedBoxes = 0;            // opaque boxes whose outline was smoothed in the scene pass
    bool boxShadowsDrawn = false;     // the boxes' shadow map was redrawn, not kept
    bool effectShadowsDrawn = false;  // something translucent cast a shadow
};

class GlRenderer : public Renderer {
public:
    // Needs a current GL context. language picks the fonts.
    GlRenderer(std::vector<std::filesystem::path> assetFolders, std::string_view language);
    ~GlRenderer() override;

    // pixels: the window's drawable size, since the frame ends in the window.
    void Render(World& world, glm::ivec2 pixels) override;
    // The last frame drawn, as RGBA rows from the top: read from the back buffer while it has not
    // been shown, afterwards from the copy KeepFrame took; false before the first frame and for a
    // frame shown without a copy.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    // Copies the frame still in the back buffer, for ReadLastFrame after the swap. A read of the
    // whole frame: only worth it where screenshots may be asked for.
    void KeepFrame();
    // The back buffer has been swapped: what it holds now is no longer the frame.
    void FrameShown();

    // Takes effect from the next frame.
    void SetSettings(const RenderSettings& settings) { _settings = settings; }
    const RenderSettings& settings() const { return _settings; }
    // What the last frame's edges were smoothed with (the GL may grant less than was asked).
    EdgeSmoothing smoothing() const { return _targets.smoothing(); }
    // Drawing on the CPU (Mesa's llvmpipe and the like): Automatic smoothing is then Outlines.
    bool softwareRenderer() const { return _softwareRenderer; }
    // The unit vector towards the light.
    const glm::vec3& towardLight() const { return _towardLight; }

    TextCache& text() { return _textCache; }
    SpriteLibrary& sprites() { return *_sprites; }
    const RenderStats& stats() const { return _stats; }

private:
    struct BoxInstance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 params;  // x: roundness, y: finish
        // x: the picture's layer in _prints, y: the faces that carry it (a bit each), zw: the
        // layer's texture coordinates per unit of the box's side; faces 0: nothing printed.
        glm::vec4 print{0.0f};
        glm::vec4 printTint{1.0f};
    };
    // The lit sprites found on one box's faces this frame.
    struct PrintRecord {
        const SpriteRenderer* first = nullptr;
        unsigned faces = 0;
        bool mixed = false;  // different pictures, or two on one face: none is printed
    };
    struct PrintCandidate {
        const SpriteRenderer* sprite;
        std::uint32_t box;  // into _opaque
        int face;
    };
    // One translucent thing to blend: a sprite, a ribbon's segment or a particle.
    struct BlendItem {
        float depth;  // along the camera's forward axis
        int order;    // sorting order first
        std::uint32_t sequence;
        std::uint32_t index;  // into the sprite list, the ribbon points, or the particle list
        const void* source;   // the particle system, for particles
        std::uint8_t kind;
    };
    struct BoxShape {
        std::uint32_t vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct SkyUniforms {
        int top = -1, bottom = -1, start = -1, dither = -1;
    };
    struct LitUniforms {
        int light = -1, eye = -1, shadowMap = -1, shadowTexel = -1, lightMatrix = -1,
            normalOffset = -1, effectMap = -1, effectsCast = -1, effectRect = -1, effectDepth = -1;
    };

    void CreateBoxMesh();
    static LitUniforms FindLitUniforms(std::uint32_t program);
    void CreateOutlinePass();
    void DeleteOutlinePass();
    // The bands outside the opaque boxes' outlines, blended over what the opaque pass left.
    // focal: the camera's pixels per world unit at a distance of one.
    void DrawOutlines(const glm::mat4& viewProjection, float focal, const glm::vec3& eye,
                      glm::ivec2 pixels);
    BoxShape MakeBoxShape(const RoundedBoxMesh& mesh);
    static void DeleteBoxShape(BoxShape& shape);
    void CollectBoxes(const RenderScene& scene);
    void CollectSprites(const RenderScene& scene);
    // The lit sprite, if it lies on a face of a box drawn opaque, as a candidate for printing.
    bool FindPrint(const SpriteRenderer& sprite);
    void ResolvePrints();
    // Near to far, and by the program that draws them: plain, printed, wooden.
    void OrderBoxes(const glm::vec3& eye);
    void DrawShadowMap();
    bool CastersAsShadowed() const;
    void DrawEffectShadows(const RenderScene& scene);
    // The effects that cast into the opacity map this frame, and their reach in the light's view.
    void QueueCasters(const RenderScene& scene, Bounds& lightSpace);
    const CastPicture* CastPictureOf(const std::string& sprite);
    static SkyUniforms FindSkyUniforms(std::uint32_t program);
    void SetSky(const SkyUniforms& u, const Camera* camera) const;
    void DrawBackground(const Camera& camera);
    void DrawBoxes(const glm::mat4& viewProjection, const glm::vec3& eye);
    void DrawTranslucentBoxes(const glm::mat4& viewProjection, const glm::vec3& eye,
                              const glm::vec3& forward);
    void DrawInstances(const std::vector<BoxInstance>& instances, const BoxShape& shape);
    void DrawInstances(const BoxInstance* first, std::size_t count, const BoxShape& shape);
    enum class BoxLook { Plain, Printed, Wood };
    void UseBoxProgram(BoxLook look, const glm::mat4& viewProjection, const glm::vec3& eye);
    void SetLitUniforms(const LitUniforms& u, const glm::vec3& eye);
    void DrawDecals(const glm::mat4& viewProjection, const glm::vec3& eye);
    // The sprite's quad into the batch, as it stands in the world.
    void AddSprite(const SpriteRenderer& sprite);
    // The corners of the sprite's quad in the world, from its top left round: a picture keeps its
    // shape inside the sprite's size. Returns the sprite's texture.
    const SpriteTexture& SpriteCorners(const SpriteRenderer& sprite, glm::vec3 (&corners)[4]);
    void DrawBlended(const RenderScene& scene, const Camera& camera,
                     const glm::mat4& viewProjection);
    void QueueRibbons(const RenderScene& scene, const glm::vec3& eye, const glm::vec3& forward);
    // A ribbon's left and right edge at its point i, the ribbon turned to face along facing.
    static void RibbonEdges(const TrailRenderer& trail, std::size_t i, const glm::vec3& facing,
                            BatchVertex (&edges)[2]);
    void SmoothEdges(const Camera* camera);
    void DrawCanvases(World& world, glm::ivec2 pixels);
    void PaintUiObject(SceneObject& object, const UiSpace& space, ClipRect clip);
    std::uint32_t TextureOf(TextEntry& entry);
    // The window's back buffer, rows from the bottom.
    void ReadWindow(std::vector<std::uint8_t>& bottomUp) const;

    FontLibrary _fonts;
    TextRasterizer _rasterizer{_fonts};
    TextCache _textCache{_rasterizer};
    std::unique_ptr<SpriteLibrary> _sprites;
    QuadBatch _batch;
    std::unique_ptr<GlMeshPass> _meshPass;
    RenderSettings _settings;
    FrameTargets _targets;
    ShadowMap _shadowMap;
    LightFrustum _lightFrustum;
    OpacityMap _effectMap;        // same square as _shadowMap, a quarter of the texels a side
    OpacityRaster _effectRaster;  // where it is drawn
    struct Caster {
        CastCorner corners[4];
        const CastPicture* picture;  // null: the soft dot
    };
    std::vector<Caster> _casters;
    std::unordered_map<std::string, CastPicture> _castPictures;  // by sprite, as they cast
    glm::vec4 _effectRect{0.0f};   // where effects cast, in map coordinates
    glm::vec2 _effectDepth{1, 0};  // the boxes' map depth to the effects' depth range
    bool _effectShadowsDrawn = false;
    glm::vec3 _towardLight{0.0f, 1.0f, 0.0f};
    bool _shadowsDrawn = false;
    bool _softwareRenderer = false;
    bool _shadowMapHolds = false;  // drawn for the casters in _castersShadowed
    std::vector<BoxInstance> _castersShadowed;

    // Plain boxes, and boxes of any finish (the wooden ones, mirrored and translucent boxes).
    std::uint32_t _boxProgram = 0, _printProgram = 0, _woodProgram = 0, _shadowProgram = 0,
                  _decalProgram = 0;
    std::uint32_t _backgroundProgram = 0, _smoothingProgram = 0;
    int _boxViewProjection = -1, _printViewProjection = -1, _woodViewProjection = -1,
        _shadowViewProjection = -1, _decalMatrix = -1;
    SkyUniforms _backgroundSky, _smoothingSky;
    LitUniforms _boxLit, _printLit, _woodLit, _decalLit;
    // _opaque holds the plain boxes, then the printed ones, then the wooden ones.
    std::size_t _opaquePlain = 0, _opaquePrinted = 0;
    BoxShape _rounded;
    std::uint32_t _instanceVbo = 0, _emptyVao = 0;
    BoxOutlines _outlines;
    std::uint32_t _outlineProgram = 0, _outlineVao = 0, _outlineVbo = 0;
    LitUniforms _outlineLit;
    std::uint32_t _fadedQuadProgram = 0;  // the world's sprites, their edges faded
    int _fadedQuadMatrix = -1;
    std::size_t _outlineCapacity = 0;
    std::size_t _instanceCapacity = 0;

    std::vector<BoxInstance> _opaque, _mirrored, _translucent;
    std::vector<const void*> _decals, _flatSprites;
    PrintAtlas _prints;
    // The objects of the opaque boxes that may carry prints, with their place in _opaque, by
    // address; the records and candidates of this frame's prints.
    std::vector<std::pair<const SceneObject*, std::uint32_t>> _printOwners;
    std::vector<PrintRecord> _printRecords;
    std::vector<PrintCandidate> _printCandidates;
    std::vector<BatchVertex> _ribbonPoints;  // two a point: the ribbon's left and right edge
    std::vector<BlendItem> _blend;
    bool _drewFrame = false;
    bool _frameInWindow = false;           // drawn and not yet swapped
    std::vector<std::uint8_t> _keptFrame;  // rows from the bottom
    glm::ivec2 _keptSize{0};
    RenderStats _stats;
};

}  // namespace engine::desktop
