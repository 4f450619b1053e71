/*
 * Owns a depth-only framebuffer and its texture. Ensure has to succeed before BeginDrawing, and
 * these calls, like the destructor of a filled map, need the GL context current.
 */
#include "engine/desktop/ShadowMap.h"

#include <epoxy/gl.h>

namespace engine::desktop {

ShadowMap::~ShadowMap() {
    Release();
}

void ShadowMap::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) glDeleteTextures(1, &_texture);
    // Zeroed names and size make a second Release harmless and let the next Ensure build afresh.
    _fbo = _texture = 0;
    _size = 0;
    _ok = false;
}

bool ShadowMap::Ensure(int size) {
    // The size is remembered even when the framebuffer came out incomplete, so a refused size
    // returns false again without being retried each frame.
    if (_size == size) return _ok;
    Release();
    _size = size;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // ES 3.0 has no border colour: lookups outside the map are answered in the shader.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler gets the result of reference <= stored depth instead of
    // the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    _ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return _ok;
}

void ShadowMap::BeginDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _size, _size);
    // glClear obeys the depth mask; if an earlier pass left it off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::desktop
