#pragma once
// RenderSettings: how finely the desktop renderer draws. The defaults are the game's look; a
// benchmark or a slow machine may switch parts off.
namespace engine::desktop {

enum class EdgeSmoothing {
    // Multisample on a graphics processor; Outlines on a software renderer, where every extra
    // sample, and every extra pass over the frame, is paid for on the CPU.
    Automatic,
    None,
    Multisample,  // several samples a pixel where the GL offers multisampled framebuffers
    PostProcess,  // one pass over the finished scene, blending across the edges it finds
    // In the scene's own pass: the opaque boxes' outlines blended over what lies behind them
    // (BoxOutlines.h), and world sprites faded over their last pixel.
    Outlines,
};

struct RenderSettings {
    bool shadows = true;
    int shadowMapSize = 1024;
    // Particles, ribbons, translucent boxes and world sprites cast shadows too (with shadows on),
    // into a map a quarter of the boxes' size a side, drawn every frame they are there.
    bool effectShadows = true;
    // Multisample falls back to PostProcess where the GL has no multisampled framebuffer.
    EdgeSmoothing smoothing = EdgeSmoothing::Automatic;
    int samples = 4;
    // Lit sprites lying on the faces of an opaque box (a cube's numbers) are printed by the box's
    // own pass; off, each is a lit quad of its own, drawn over the face: the same look, at the
    // price of lighting those faces twice.
    bool facePrints = true;
    bool backgroundGradient = true;  // a camera's gradient, when it asks for one
    bool operator==(const RenderSettings&) const = default;
};

const char* ToString(EdgeSmoothing smoothing);

}  // namespace engine::desktop
