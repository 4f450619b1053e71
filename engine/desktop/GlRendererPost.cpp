// GlRenderer's full-target passes: the background gradient under the scene and the edge
// smoothing over it.
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/desktop/GlRenderer.h"
#include "engine/render/Camera.h"

namespace engine::desktop {

namespace {
// The gradient's shading starts a quarter of the way down: the sky above the scene keeps the
// camera's colour exactly.
constexpr float kGradientStart = 0.25f;
}  // namespace

void GlRenderer::DrawBackground(const Camera& camera) {
    const float amount = std::clamp(camera.backgroundGradient, 0.0f, 1.0f);
    if (!_settings.backgroundGradient || amount <= 0.0f) return;
    const glm::vec3 top(camera.backgroundColor);
    // Lighter towards the bottom, keeping the colour's hue: a third of the way to white at most.
    const glm::vec3 bottom = glm::mix(top, glm::vec3(1.0f), amount / 3.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(_backgroundProgram);
    glUniform3f(_backgroundTop, top.r, top.g, top.b);
    glUniform3f(_backgroundBottom, bottom.r, bottom.g, bottom.b);
    glUniform1f(_backgroundStart, kGradientStart);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++_stats.drawCalls;
}

void GlRenderer::SmoothEdges() {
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
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _targets.sceneTexture());
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++_stats.drawCalls;
}

}  // namespace engine::desktop
