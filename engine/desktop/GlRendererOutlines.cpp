// GlRenderer's outline bands: the opaque boxes' edges smoothed inside the scene's own pass (see
// BoxOutlines.h), drawn after everything opaque and the sky, before what is translucent; the
// world's sprites then fade over their own last pixel.
#include <epoxy/gl.h>

#include <cstddef>

#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/GlStream.h"

namespace engine::desktop {

void GlRenderer::CreateOutlinePass() {
    _outlineProgram = BuildProgram("outlines");
    _outlineLit = FindLitUniforms(_outlineProgram);
    _fadedQuadProgram = BuildProgram("fadedQuads");
    _fadedQuadMatrix = glGetUniformLocation(_fadedQuadProgram, "uMatrix");
    glGenVertexArrays(1, &_outlineVao);
    glGenBuffers(1, &_outlineVbo);
    glBindVertexArray(_outlineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _outlineVbo);
    auto attribute = [](GLuint location, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(sizeof(OutlineVertex)),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, offsetof(OutlineVertex, clip));
    attribute(1, offsetof(OutlineVertex, color));
    attribute(2, offsetof(OutlineVertex, world));  // and the finish
    attribute(3, offsetof(OutlineVertex, normal));
    attribute(4, offsetof(OutlineVertex, segment));
    glBindVertexArray(0);
}

void GlRenderer::DeleteOutlinePass() {
    glDeleteBuffers(1, &_outlineVbo);
    glDeleteVertexArrays(1, &_outlineVao);
    glDeleteProgram(_outlineProgram);
    glDeleteProgram(_fadedQuadProgram);
}

void GlRenderer::DrawOutlines(const glm::mat4& viewProjection, float focal, const glm::vec3& eye,
                              glm::ivec2 pixels) {
    if (_opaque.empty() && _mirrored.empty()) return;
    _outlines.Begin(viewProjection, pixels, eye, focal);
    for (const auto* list : {&_opaque, &_mirrored})
        for (const BoxInstance& b : *list)
            _stats.outlinedBoxes += _outlines.Add(b.model, b.params.x, b.color, b.params.y);
    const std::vector<OutlineVertex>& vertices = _outlines.vertices();
    if (vertices.empty()) return;
    glUseProgram(_outlineProgram);
    SetLitUniforms(_outlineLit, eye);
    // Over what the opaque pass left, nearer than what lies behind the box, never hiding what
    // is drawn later.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    BlendIntoScene();
    glBindVertexArray(_outlineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _outlineVbo);
    StreamToBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(OutlineVertex),
                   _outlineCapacity);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++_stats.drawCalls;
}

}  // namespace engine::desktop
