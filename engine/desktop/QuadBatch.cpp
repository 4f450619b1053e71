#include "engine/desktop/QuadBatch.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlStream.h"

namespace engine::desktop {

void QuadBatch::Create() {
    _program = BuildProgram("quads");
    _matrixLocation = glGetUniformLocation(_program, "uMatrix");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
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
    glBindVertexArray(0);
    _vertices.reserve(6 * 1024);
    _draws.reserve(256);
}

void QuadBatch::Destroy() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_program) glDeleteProgram(_program);
    _vbo = _vao = _program = 0;
}

void QuadBatch::Open(std::uint32_t texture) {
    if (_draws.empty() || _draws.back().texture != texture || !(_draws.back().clip == _clip))
        _draws.push_back({texture, _clip, static_cast<std::uint32_t>(_vertices.size()), 0});
    _draws.back().count += 6;
}

void QuadBatch::Quad(std::uint32_t texture, const glm::vec3& a, const glm::vec3& b,
                     const glm::vec3& c, const glm::vec3& d, const glm::vec4& color, glm::vec2 uv0,
                     glm::vec2 uv1) {
    const BatchVertex corners[4] = {{a, {uv0.x, uv0.y}, color},
                                    {b, {uv1.x, uv0.y}, color},
                                    {c, {uv1.x, uv1.y}, color},
                                    {d, {uv0.x, uv1.y}, color}};
    Quad(texture, corners);
}

void QuadBatch::Quad(std::uint32_t texture, const BatchVertex (&v)[4]) {
    Open(texture);
    _vertices.push_back(v[0]);
    _vertices.push_back(v[1]);
    _vertices.push_back(v[2]);
    _vertices.push_back(v[0]);
    _vertices.push_back(v[2]);
    _vertices.push_back(v[3]);
}

void QuadBatch::Flush(const glm::mat4& matrix) {
    Flush(matrix, _program, _matrixLocation);
}

void QuadBatch::Flush(const glm::mat4& matrix, std::uint32_t program, int matrixLocation) {
    if (_vertices.empty()) return;
    glUseProgram(program);
    glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, glm::value_ptr(matrix));
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    StreamToBuffer(GL_ARRAY_BUFFER, _vertices.data(), _vertices.size() * sizeof(BatchVertex),
                   _capacity);
    glActiveTexture(GL_TEXTURE0);
    for (const Draw& d : _draws) {
        if (d.clip.width >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(d.clip.x, d.clip.y, d.clip.width, d.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, d.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    Begin();
}

}  // namespace engine::desktop
