/*
 * Gathers quads as vertices plus a list of draws, each draw a run of neighbouring quads with the
 * same texture, clip and fade. Quad extends or opens a run and then adds four corners; each Flush
 * picks a program for the plain runs and one for the faded, and DrawAll streams the vertices,
 * issues the runs in order and empties the batch. Create must come before the first Flush, and
 * both need the GL context current.
 */
#include "engine/desktop/QuadBatch.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlStream.h"

namespace engine::desktop {

void QuadBatch::Create() {
    _program = BuildProgram("quads");
    _matrixLocation = glGetUniformLocation(_program, "uMatrix");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);  // kept by the vertex array
    // Needs the vertex array still bound, since the element buffer binding belongs to it.
    CoverQuads(kFirstIndexedQuads);
    glBindVertexArray(0);
    _vertices.reserve(4 * kFirstIndexedQuads);
    _draws.reserve(256);
}

void QuadBatch::Destroy() {
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_program) glDeleteProgram(_program);
    _ibo = _vbo = _vao = _program = 0;
    // CoverQuads takes the length of _indices for what the GL buffer holds. Left uncleared, it
    // would make a later Create skip filling its new index buffer.
    _indices.clear();
    _capacity = 0;
}

// With the vertex array bound: the index buffer covers at least that many quads. Every quad's
// indices are the same six numbers offset by its first corner, so the buffer is only ever grown,
// twice over to spare the next growth, never refilled.
void QuadBatch::CoverQuads(std::size_t quads) {
    const std::size_t covered = _indices.size() / 6;
    if (quads <= covered) return;
    // With 1024 quads covered, a need for 1500 grows the buffer to 2048, and a need for 5000 to
    // exactly 5000.
    const std::size_t wanted = std::max(quads, covered * 2);
    _indices.reserve(wanted * 6);
    for (std::size_t q = covered; q < wanted; ++q) {
        // Quad 3 starts at vertex 12 and gets the indices 12, 13, 14, 12, 14, 15.
        const auto first = static_cast<std::uint32_t>(q * 4);
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            _indices.push_back(first + corner);
    }
    // This replaces the buffer's whole store, so the older indices are sent along with the new
    // ones.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)), _indices.data(),
                 GL_STATIC_DRAW);
}

// Must run before Push, because a new run takes its first quad from the vertices stored so far.
// Only the last run is compared, which keeps the drawing order: textures A, B, A make three runs,
// not two.
void QuadBatch::Open(std::uint32_t texture) {
    if (_draws.empty() || _draws.back().texture != texture || !(_draws.back().clip == _clip) ||
        _draws.back().fade != _fade)
        _draws.push_back(
            {texture, _clip, _fade, static_cast<std::uint32_t>(_vertices.size() / 4), 0});
    ++_draws.back().quads;
}

void QuadBatch::Push(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                     const BatchVertex& d) {
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _vertices.push_back(d);
}

void QuadBatch::Quad(std::uint32_t texture, const glm::vec3& a, const glm::vec3& b,
                     const glm::vec3& c, const glm::vec3& d, const glm::vec4& color, glm::vec2 uv0,
                     glm::vec2 uv1) {
    Open(texture);
    Push({a, {uv0.x, uv0.y}, color}, {b, {uv1.x, uv0.y}, color}, {c, {uv1.x, uv1.y}, color},
         {d, {uv0.x, uv1.y}, color});
}

void QuadBatch::Quad(std::uint32_t texture, const BatchVertex (&v)[4]) {
    Open(texture);
    Push(v[0], v[1], v[2], v[3]);
}

void QuadBatch::Flush(const glm::mat4& matrix) {
    const QuadProgram own{_program, _matrixLocation};
    DrawAll(matrix, own, own);
}

void QuadBatch::Flush(const glm::mat4& matrix, std::uint32_t program, int matrixLocation) {
    const QuadProgram given{program, matrixLocation};
    DrawAll(matrix, given, given);
}

void QuadBatch::Flush(const glm::mat4& matrix, QuadProgram faded) {
    const QuadProgram own{_program, _matrixLocation};
    // A faded program of 0 means none was given, and those quads are drawn like the rest.
    DrawAll(matrix, own, faded.program ? faded : own);
}

void QuadBatch::DrawAll(const glm::mat4& matrix, QuadProgram plain, QuadProgram faded) {
    if (_vertices.empty()) return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    StreamToBuffer(GL_ARRAY_BUFFER, _vertices.data(), _vertices.size() * sizeof(BatchVertex),
                   _capacity);
    CoverQuads(_vertices.size() / 4);
    glActiveTexture(GL_TEXTURE0);
    // Each program is told the matrix the first time a draw uses it.
    std::uint32_t current = 0;
    // A uniform's value stays with its program, so switching back needs no second upload: runs
    // that go plain, faded, plain with two programs switch three times but send the matrix twice.
    bool plainSet = false, fadedSet = false;
    for (const Draw& d : _draws) {
        const QuadProgram& p = d.fade ? faded : plain;
        if (p.program != current) {
            glUseProgram(p.program);
            current = p.program;
            bool& set = d.fade ? fadedSet : plainSet;
            if (!set) glUniformMatrix4fv(p.matrixLocation, 1, GL_FALSE, glm::value_ptr(matrix));
            set = true;
        }
        // A width of 0 still clips, and cuts away the whole run; only a negative width turns
        // clipping off.
        if (d.clip.width >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(d.clip.x, d.clip.y, d.clip.width, d.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, d.texture);
        // The last argument of the draw is an offset in bytes into the index buffer: first quad 10
        // gives index 60, byte 240.
        const std::size_t firstIndex = static_cast<std::size_t>(d.firstQuad) * 6;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Empties the batch and ends the fade, so drawCalls() has to be read before flushing. The clip
    // rectangle stays set for the next quads.
    Begin();
}

}  // namespace engine::desktop
