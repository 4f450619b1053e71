/*
 * Owns the frame from start to end: it sets up the GL objects, draws a frame and reads a finished
 * one back. Render first gathers the scene into lists, because the shadow maps are drawn from them
 * before the scene pass; then it fills the scene target, smooths it, paints the UI on top and
 * hands the result to the window. _shadowsDrawn and _effectShadowsDrawn tell the lit programs
 * which maps this frame has. _frameInWindow tells the readers whether the back buffer still holds
 * the frame, so KeepFrame has to come before the swap and FrameShown after it.
 */
#include "engine/desktop/GlRenderer.h"

#include <epoxy/gl.h>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/GlProgram.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"

namespace engine::desktop {

GlRenderer::GlRenderer(std::vector<std::filesystem::path> assetFolders, std::string_view language)
    : _fonts(language) {
    _sprites = std::make_unique<SpriteLibrary>(std::move(assetFolders), _textCache);
    _batch.Create();
    _meshPass = std::make_unique<GlMeshPass>();
    // From above, a little to the left and behind the player: shadows fall away and to the
    // right, where the camera sees them beside each cube, and the faces the camera sees are all
    // lit, so that a cube reads as one colour.
    _towardLight = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.55f));
    // Builds the box, print and wood programs, so it must run before their lit uniforms are looked
    // up below.
    CreateBoxMesh();
    _decalProgram = BuildProgram("decals");
    _decalMatrix = glGetUniformLocation(_decalProgram, "uMatrix");
    _backgroundProgram = BuildProgram("background");
    _backgroundSky = FindSkyUniforms(_backgroundProgram);
    _smoothingProgram = BuildProgram("smoothing");
    _smoothingSky = FindSkyUniforms(_smoothingProgram);
    // glUniform acts on the program in use, so the sampler can only be pointed at unit 0 while
    // this one is bound.
    glUseProgram(_smoothingProgram);
    glUniform1i(glGetUniformLocation(_smoothingProgram, "uScene"), 0);
    glUseProgram(0);
    _boxLit = FindLitUniforms(_boxProgram);
    _printLit = FindLitUniforms(_printProgram);
    _woodLit = FindLitUniforms(_woodProgram);
    _decalLit = FindLitUniforms(_decalProgram);
    CreateOutlinePass();
    // A core profile draws nothing without a vertex array bound, even when no attribute is read.
    glGenVertexArrays(1, &_emptyVao);
    // glGetString returns null on failure, and a std::string must not be built from that.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    // One match anywhere in the name is enough; Automatic smoothing then becomes Outlines in
    // Render.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        _softwareRenderer = _softwareRenderer || renderer.find(software) != std::string::npos;
    _opaque.reserve(256);
    _printOwners.reserve(256);
    _printRecords.reserve(256);
    _printCandidates.reserve(512);
    _castersShadowed.reserve(256);
    _mirrored.reserve(16);
    _translucent.reserve(64);
    _decals.reserve(512);
    _flatSprites.reserve(128);
    _ribbonPoints.reserve(64 * 2 * 64);
    _blend.reserve(4096);
    _casters.reserve(4096);
}

// A name the program does not use gives -1, and the GL ignores a glUniform call at -1. One struct
// and one SetLitUniforms can therefore serve programs that read different parts of it.
GlRenderer::LitUniforms GlRenderer::FindLitUniforms(std::uint32_t program) {
    LitUniforms lit;
    lit.light = glGetUniformLocation(program, "uLight");
    lit.eye = glGetUniformLocation(program, "uEye");
    lit.shadowMap = glGetUniformLocation(program, "uShadowMap");
    lit.shadowTexel = glGetUniformLocation(program, "uShadowTexel");
    lit.lightMatrix = glGetUniformLocation(program, "uLightMatrix");
    lit.normalOffset = glGetUniformLocation(program, "uNormalOffset");
    lit.effectMap = glGetUniformLocation(program, "uEffectMap");
    lit.effectsCast = glGetUniformLocation(program, "uEffectsCast");
    lit.effectRect = glGetUniformLocation(program, "uEffectRect");
    lit.effectDepth = glGetUniformLocation(program, "uEffectDepth");
    return lit;
}

// Needs the GL context still current, since everything here deletes GL objects.
GlRenderer::~GlRenderer() {
    for (std::uint32_t t : _textCache.released())
        glDeleteTextures(1, &t);
    _sprites.reset();
    _meshPass.reset();
    _batch.Destroy();
    DeleteBoxShape(_rounded);
    DeleteOutlinePass();
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteVertexArrays(1, &_emptyVao);
    for (std::uint32_t p : {_boxProgram, _printProgram, _woodProgram, _shadowProgram, _decalProgram,
                            _backgroundProgram, _smoothingProgram})
        glDeleteProgram(p);
}

void GlRenderer::Render(World& world, glm::ivec2 pixels) {
    // An empty window has nothing to draw into, and a height of zero would divide the aspect by
    // zero. The last frame's state and statistics stay as they were.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    _stats = {};
    const bool firstFrame = !_drewFrame;
    // Only the wish is settled here. The targets may grant something else, so the rest of the
    // frame asks _targets.smoothing().
    EdgeSmoothing smoothing = _settings.smoothing;
    if (smoothing == EdgeSmoothing::Automatic)
        smoothing = _softwareRenderer ? EdgeSmoothing::Outlines : EdgeSmoothing::Multisample;
    _targets.Ensure(pixels, smoothing, _settings.samples);

    RenderScene* scene = world.FindService<RenderScene>();
    Camera* camera = scene ? scene->mainCamera() : nullptr;
    // Cleared each frame: without a camera or with shadows off no pass sets them, and last frame's
    // maps must not be used.
    _shadowsDrawn = false;
    _effectShadowsDrawn = false;
    if (camera) {
        // The order matters. Sprites find their box by its place in _opaque, so the boxes are
        // collected first; OrderBoxes shuffles that list and so comes last.
        CollectBoxes(*scene);
        CollectSprites(*scene);
        OrderBoxes(camera->transform().position());
        if (_settings.shadows) {
            DrawShadowMap();
            DrawEffectShadows(*scene);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, _targets.sceneFramebuffer());
    glViewport(0, 0, pixels.x, pixels.y);
    // glClear obeys the depth mask: with writing off, the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    // The post pass lays the sky under a scene drawn over nothing; otherwise the clear is the sky
    // (a gradient is drawn over it).
    const bool skyInPost = _targets.smoothing() == EdgeSmoothing::PostProcess;
    const glm::vec4 bg = skyInPost ? glm::vec4(0.0f)
                         : camera  ? glm::vec4(glm::vec3(camera->backgroundColor), 1.0f)
                                   : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const float aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
        const glm::mat4 view = camera->ViewMatrix();
        const glm::mat4 projection = camera->ProjectionMatrix(aspect);
        const glm::mat4 viewProjection = projection * view;
        const glm::vec3 eye = camera->transform().position();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // The camera's view mirrors z (see Camera.h), which turns the winding of what it sees.
        glFrontFace(glm::determinant(glm::mat3(view)) < 0.0f ? GL_CW : GL_CCW);
        DrawBoxes(viewProjection, eye);
        if (!skyInPost) DrawBackground(*camera);
        DrawDecals(viewProjection, eye);
        _stats.drawCalls += _meshPass->Draw(*scene, viewProjection);
        // projection[1][1] is the cotangent of half the vertical field of view, so this gives
        // pixels per world unit at distance one: 90 degrees and 1080 rows make 1 * 0.5 * 1080 =
        // 540.
        if (_targets.smoothing() == EdgeSmoothing::Outlines)
            DrawOutlines(viewProjection, projection[1][1] * 0.5f * static_cast<float>(pixels.y),
                         eye, pixels);
        DrawBlended(*scene, *camera, viewProjection);
        glFrontFace(GL_CCW);
    }
    SmoothEdges(camera);
    glBindFramebuffer(GL_FRAMEBUFFER, _targets.finalFramebuffer());
    DrawCanvases(world, pixels);

    _targets.ToWindow();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _drewFrame = true;
    _frameInWindow = true;
    // Logged once, after drawing, when the smoothing and sample count really granted are known.
    if (firstFrame) {
        std::string look =
            std::string("Renderer: edges smoothed by ") + ToString(_targets.smoothing());
        if (_targets.smoothing() == EdgeSmoothing::Multisample)
            look += " (" + std::to_string(_targets.samples()) + " samples)";
        if (_settings.smoothing == EdgeSmoothing::Automatic && _softwareRenderer)
            look += " (a software renderer)";
        look += _settings.shadows
                    ? ", shadows from a " + std::to_string(_settings.shadowMapSize) + " texel map"
                    : ", no shadows";
        if (_settings.shadows && !_settings.effectShadows) look += " (boxes only)";
        Log::Info(look);
    }

    _textCache.EndFrame();
    // Deleted only after the frame's draws were issued. Clearing the list matters too: the GL may
    // hand the same names out again, and a second delete would hit new textures.
    for (std::uint32_t t : _textCache.released())
        glDeleteTextures(1, &t);
    _textCache.released().clear();
}

// Uploads the text's image on first use and keeps the name in the entry; 0 means not uploaded yet.
std::uint32_t GlRenderer::TextureOf(TextEntry& entry) {
    if (!entry.texture)
        entry.texture =
            SpriteLibrary::Upload(entry.image.rgba.data(), entry.image.width, entry.image.height);
    return entry.texture;
}

void GlRenderer::ReadWindow(std::vector<std::uint8_t>& bottomUp) const {
    const glm::ivec2 size = _targets.size();
    bottomUp.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // An RGBA row is a multiple of 4 bytes, so this alignment adds no padding: 3 pixels take
    // exactly 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
}

void GlRenderer::KeepFrame() {
    // After the swap the back buffer is no longer the frame, so an earlier copy is left alone.
    if (!_frameInWindow) return;
    ReadWindow(_keptFrame);
    _keptSize = _targets.size();
}

void GlRenderer::FrameShown() {
    _frameInWindow = false;
}

bool GlRenderer::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (!_drewFrame) return false;
    // Still in the back buffer: read there. Shown: only a kept copy has it, since what the back
    // buffer holds after the swap is up to the window system.
    std::vector<std::uint8_t> read;
    const std::vector<std::uint8_t>* bottomUp = &read;
    glm::ivec2 size = _targets.size();
    if (_frameInWindow) {
        ReadWindow(read);
    } else if (!_keptFrame.empty()) {
        bottomUp = &_keptFrame;
        // The copy goes with the size it was read at, not with the targets' present size.
        size = _keptSize;
    } else {
        return false;
    }
    width = size.x;
    height = size.y;
    rgba.resize(bottomUp->size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Turns the rows over, as the GL reads from the bottom: with a height of 3, row 0 comes from
    // row 2 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp->data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;  // the picture is opaque whatever alpha blending left behind
    return true;
}

}  // namespace engine::desktop
