#pragma once
// FrameTargets: the framebuffers a frame is drawn through. The 3D scene goes into the scene
// target: multisampled, or a texture for the smoothing pass, or (no smoothing, or smoothing inside
// the scene's own pass) the window itself.
// The UI is then drawn into the final target at one sample a pixel, so text stays exactly as
// rasterised. The final target is the window's back buffer, except with multisampling, where the
// scene is resolved into an offscreen one that is then copied to the window: a software renderer
// spends a full-screen pass on every such copy, so the other ways draw their last pass straight
// into the window and no copy is made.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/desktop/RenderSettings.h"

namespace engine::desktop {

class FrameTargets {
public:
    FrameTargets() = default;
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    // Makes or remakes the targets; smoothing is what is asked for (not Automatic, which the
    // renderer decides), and what is granted may be less (see smoothing()). Needs a current GL
    // context.
    void Ensure(glm::ivec2 pixels, EdgeSmoothing smoothing, int samples);

    EdgeSmoothing smoothing() const { return _granted; }
    int samples() const { return _samplesGranted; }
    glm::ivec2 size() const { return _size; }
    std::uint32_t sceneFramebuffer() const;
    // 0 (the window) unless the scene is multisampled.
    std::uint32_t finalFramebuffer() const { return _final.fbo; }
    // The scene as a texture, for the smoothing pass (PostProcess only).
    std::uint32_t sceneTexture() const { return _postColor; }
    // Multisample: resolves the scene into the final target. Others: nothing to do.
    void Resolve() const;
    // Multisample: copies the finished final target to the window. Others: nothing to do, the
    // frame is there already.
    void ToWindow() const;

private:
    struct Target {
        std::uint32_t fbo = 0, color = 0, depth = 0;
    };
    void Release();
    static void Delete(Target& t);

    Target _final, _multi, _post;
    std::uint32_t _postColor = 0;  // texture of the post target
    glm::ivec2 _size{0};
    bool _made = false;
    EdgeSmoothing _asked = EdgeSmoothing::None, _granted = EdgeSmoothing::None;
    int _samplesAsked = 0, _samplesGranted = 0;
};

// The blending of translucent things in the scene: colour over colour as usual, and alpha adding
// up how much of each pixel the scene covers, so that the post pass can lay the sky under it.
void BlendIntoScene();

}  // namespace engine::desktop
