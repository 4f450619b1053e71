// GlRenderer's full-target passes: the sky under the scene and the edge smoothing over it. Where
// the scene is smoothed after the fact the sky is laid under it in that same pass, which spares a
// pass over every pixel; otherwise it is a pass of its own, drawn after the opaque boxes so that
// only the pixels they leave are shaded.
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/desktop/GlRenderer.h"
#include "engine/render/Camera.h"

namespace engine::desktop {

namespace {
// The gradient's shading starts a quarter of the way down: the sky above the scene keeps the
// camera's colour exactly.
constexpr float kGradientStart = 0.25f;
// The dither's reach: a step and a half of an 8-bit channel, enough to hide the bands.
constexpr float kDither = 1.5f / 255.0f;
}  // namespace

GlRenderer::SkyUniforms GlRenderer::FindSkyUniforms(std::uint32_t program) {
    return {glGetUniformLocation(program, "uTop"), glGetUniformLocation(program, "uBottom"),
            glGetUniformLocation(program, "uStart"), glGetUniformLocation(program, "uDither")};
}

void GlRenderer::SetSky(const SkyUniforms& u, const Camera* camera) const {
    const glm::vec3 top = camera ? glm::vec3(camera->backgroundColor) : glm::vec3(0.0f);
    const float amount = camera && _settings.backgroundGradient
                             ? std::clamp(camera->backgroundGradient, 0.0f, 1.0f)
                             : 0.0f;
    // Lighter towards the bottom, keeping the colour's hue: a third of the way to white at most.
    const glm::vec3 bottom = glm::mix(top, glm::vec3(1.0f), amount / 3.0f);
    glUniform3f(u.top, top.r, top.g, top.b);
    glUniform3f(u.bottom, bottom.r, bottom.g, bottom.b);
    glUniform1f(u.start, kGradientStart);
    glUniform1f(u.dither, amount > 0.0f ? kDither : 0.0f);
}

void GlRenderer::DrawBackground(const Camera& camera) {
    if (!_settings.backgroundGradient || camera.backgroundGradient <= 0.0f) return;
    // At the far plane with the depth test: only the pixels no box covers are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(_backgroundProgram);
    SetSky(_backgroundSky, &camera);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++_stats.drawCalls;
}

void GlRenderer::SmoothEdges(const Camera* camera) {
    if (_targets.smoothing() == EdgeSmoothing::Multisample) {
        _targets.Resolve();
        return;
    }
    if (_targets.smoothing() != EdgeSmoothing::PostProcess) return;
    const glm::ivec2 size = _targets.size();
    glBindFramebuffer(GL_FRAMEBUFFER, _targets.finalFramebuffer());
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(_smoothingProgram);
    SetSky(_smoothingSky, camera);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _targets.sceneTexture());
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++_stats.drawCalls;
}

}  // namespace engine::desktop
