/*
 * Builds the framebuffers for the chosen edge smoothing and moves the finished picture between
 * them. Ensure settles what is granted, stepping down from multisampling to post-processing to
 * none when a target cannot be made, and the other methods follow that result. In a multisampled
 * frame the scene is drawn first, then Resolve, then whatever goes on top, then ToWindow; in the
 * other modes both calls return at once.
 */
#include "engine/desktop/FrameTargets.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::desktop {

const char* ToString(EdgeSmoothing smoothing) {
    switch (smoothing) {
        case EdgeSmoothing::Automatic:
            return "automatic";
        case EdgeSmoothing::None:
            return "none";
        case EdgeSmoothing::Multisample:
            return "multisampling";
        case EdgeSmoothing::PostProcess:
            return "post-process";
        case EdgeSmoothing::Outlines:
            return "outlines";
    }
    return "none";
}

namespace {

// Attaches the new buffer to whichever framebuffer is bound, so the caller binds its own first.
// The sample count must equal that of the colour attachment, or the framebuffer is incomplete.
GLuint DepthBuffer(glm::ivec2 pixels, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, pixels.x,
                                         pixels.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    return rb;
}

bool Complete() {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

FrameTargets::~FrameTargets() {
    Release();
}

// Resetting the names to 0 lets this run again on the same target without harm, and makes
// finalFramebuffer fall back to the window.
void FrameTargets::Delete(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

void FrameTargets::Release() {
    Delete(_final);
    Delete(_multi);
    Delete(_post);
    if (_postColor) glDeleteTextures(1, &_postColor);
    _postColor = 0;
}

std::uint32_t FrameTargets::sceneFramebuffer() const {
    switch (_granted) {
        case EdgeSmoothing::Multisample:
            return _multi.fbo;
        case EdgeSmoothing::PostProcess:
            return _post.fbo;
        case EdgeSmoothing::Automatic:
        case EdgeSmoothing::None:
        case EdgeSmoothing::Outlines:  // drawn in the scene's pass, into the window
            break;
    }
    return 0;
}

void FrameTargets::Ensure(glm::ivec2 pixels, EdgeSmoothing smoothing, int samples) {
    // Compares with what was asked, not with what was granted; otherwise a request that had been
    // stepped down would rebuild everything each frame. The flag makes the first call go through
    // even if its arguments equal the initial values.
    if (_made && pixels == _size && smoothing == _asked && samples == _samplesAsked) return;
    Release();
    _made = true;
    _size = pixels;
    _asked = smoothing;
    _samplesAsked = samples;
    _samplesGranted = 1;

    _granted = smoothing == EdgeSmoothing::Automatic ? EdgeSmoothing::None : smoothing;
    if (_granted == EdgeSmoothing::Multisample) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Asking for 8 samples where the driver allows 4 gives 4, and samples() then reports 4.
        // Below 2 nothing is made, and the step down to post-processing follows.
        const int n = std::min(samples, static_cast<int>(most));
        bool made = false;
        if (n >= 2) {
            glGenFramebuffers(1, &_multi.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, _multi.fbo);
            glGenRenderbuffers(1, &_multi.color);
            glBindRenderbuffer(GL_RENDERBUFFER, _multi.color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, pixels.x, pixels.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      _multi.color);
            _multi.depth = DepthBuffer(pixels, n);
            _samplesGranted = n;
            made = Complete();
            // The resolve's target: a blit from many samples to one needs the same colour format
            // on both sides, which the window's need not have.
            glGenFramebuffers(1, &_final.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, _final.fbo);
            glGenRenderbuffers(1, &_final.color);
            glBindRenderbuffer(GL_RENDERBUFFER, _final.color);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.x, pixels.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      _final.color);
            made = made && Complete();
        }
        if (!made) {
            Delete(_multi);
            Delete(_final);
            _samplesGranted = 1;
            _granted = EdgeSmoothing::PostProcess;
        }
    }
    // Not an else branch: a failed multisample attempt arrives here with its grant changed to
    // PostProcess.
    if (_granted == EdgeSmoothing::PostProcess) {
        glGenFramebuffers(1, &_post.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _post.fbo);
        glGenTextures(1, &_postColor);
        glBindTexture(GL_TEXTURE_2D, _postColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps, and this texture has only level 0, so it
        // could not be sampled without this setting.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _postColor, 0);
        _post.depth = DepthBuffer(pixels, 1);
        if (!Complete()) {
            Delete(_post);
            glDeleteTextures(1, &_postColor);
            _postColor = 0;
            _granted = EdgeSmoothing::None;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void BlendIntoScene() {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Source and destination rectangles are the same size, as a multisample blit requires. The final
// target is left bound, so drawing that follows lands on the resolved picture.
void FrameTargets::Resolve() const {
    if (_granted != EdgeSmoothing::Multisample) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multi.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _final.fbo);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _final.fbo);
}

// The final framebuffer exists only when multisampling was granted, so a zero name means the
// picture is in the window already.
void FrameTargets::ToWindow() const {
    if (!_final.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _final.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

}  // namespace engine::desktop
