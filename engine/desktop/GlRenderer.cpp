#include "engine/desktop/GlRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/desktop/GlProgram.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

namespace engine::desktop {

namespace {

const char* kBoxVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out float vHeight;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
    vHeight = aPosition.y;
    gl_Position = uViewProjection * world;
}
)";
const char* kBoxFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in float vHeight;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLight), 0.0);
    // Soft light from above and a touch of shade towards each box's foot.
    float sky = 0.5 + 0.5 * n.y;
    float shade = 0.92 + 0.08 * (vHeight + 0.5);
    vec3 lit = vColor.rgb * (0.38 + 0.22 * sky + 0.5 * diffuse) * shade;
    fragColor = vec4(min(lit, vec3(1.0)), vColor.a);
}
)";

// The unit cube about the origin: position and outward normal per vertex, two triangles a face.
std::vector<float> BoxVertices() {
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[6] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                           {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    std::vector<float> out;
    for (const Face& f : faces) {
        const glm::vec3 c = f.n * 0.5f;
        const glm::vec3 corners[4] = {c - f.u * 0.5f - f.v * 0.5f, c + f.u * 0.5f - f.v * 0.5f,
                                      c + f.u * 0.5f + f.v * 0.5f, c - f.u * 0.5f + f.v * 0.5f};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            out.insert(out.end(), {corners[i].x, corners[i].y, corners[i].z, f.n.x, f.n.y, f.n.z});
        }
    }
    return out;
}

}  // namespace

GlRenderer::GlRenderer(std::vector<std::filesystem::path> assetFolders, std::string_view language)
    : _fonts(language) {
    _sprites = std::make_unique<SpriteLibrary>(std::move(assetFolders), _textCache);
    _batch.Create();
    _meshPass = std::make_unique<GlMeshPass>();
    _boxProgram = BuildProgram(kBoxVertex, kBoxFragment, "boxes");
    _boxViewProjection = glGetUniformLocation(_boxProgram, "uViewProjection");
    _boxLight = glGetUniformLocation(_boxProgram, "uLight");

    glGenVertexArrays(1, &_boxVao);
    glGenBuffers(1, &_boxVbo);
    glGenBuffers(1, &_instanceVbo);
    glBindVertexArray(_boxVao);
    const std::vector<float> box = BoxVertices();
    glBindBuffer(GL_ARRAY_BUFFER, _boxVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.size() * sizeof(float)), box.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(BoxInstance));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BoxInstance, color)));
    glVertexAttribDivisor(2, 1);
    for (int column = 0; column < 4; ++column) {
        const GLuint loc = 3 + static_cast<GLuint>(column);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(sizeof(glm::vec4) * column));
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    _opaque.reserve(256);
    _translucent.reserve(64);
    _spriteOrder.reserve(128);
}

GlRenderer::~GlRenderer() {
    for (std::uint32_t t : _textCache.released())
        glDeleteTextures(1, &t);
    _sprites.reset();
    _meshPass.reset();
    _batch.Destroy();
    glDeleteBuffers(1, &_boxVbo);
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteVertexArrays(1, &_boxVao);
    glDeleteProgram(_boxProgram);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colorRb) glDeleteRenderbuffers(1, &_colorRb);
    if (_depthRb) glDeleteRenderbuffers(1, &_depthRb);
}

void GlRenderer::EnsureFramebuffer(glm::ivec2 pixels) {
    if (_fbo && _fboSize == pixels) return;
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_colorRb);
        glGenRenderbuffers(1, &_depthRb);
    }
    _fboSize = pixels;
    glBindRenderbuffer(GL_RENDERBUFFER, _colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.x, pixels.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
    _drewFrame = false;
}

void GlRenderer::Render(World& world, glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    _stats = {};
    EnsureFramebuffer(pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, pixels.x, pixels.y);
    glDepthMask(GL_TRUE);

    RenderScene* scene = world.FindService<RenderScene>();
    Camera* camera = scene ? scene->mainCamera() : nullptr;
    const glm::vec4 bg = camera ? camera->backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const float aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
        const glm::mat4 viewProjection = camera->ViewProjection(aspect);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        DrawBoxes(*scene, viewProjection);
        _stats.drawCalls += _meshPass->Draw(*scene, viewProjection);
        DrawWorldQuads(*scene, *camera, viewProjection);
    }
    DrawCanvases(world, pixels);

    // To the window; the offscreen copy stays for screenshots.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, pixels.x, pixels.y, 0, 0, pixels.x, pixels.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _drewFrame = true;

    _textCache.EndFrame();
    for (std::uint32_t t : _textCache.released())
        glDeleteTextures(1, &t);
    _textCache.released().clear();
}

void GlRenderer::DrawBoxes(const RenderScene& scene, const glm::mat4& viewProjection) {
    _opaque.clear();
    _translucent.clear();
    for (const Ref<MeshRenderer>& ref : scene.meshes()) {
        const MeshRenderer* m = ref.get();
        if (!m || !m->isActiveAndEnabled() || m->color.a <= 0.0f) continue;
        if (FilterMeshOf(*m)) continue;  // the mesh pass draws it
        BoxInstance instance{m->transform().localToWorldMatrix(), m->color};
        (m->color.a < 0.999f ? _translucent : _opaque).push_back(instance);
    }
    _stats.boxes = static_cast<int>(_opaque.size() + _translucent.size());
    if (_stats.boxes == 0) return;
    glUseProgram(_boxProgram);
    glUniformMatrix4fv(_boxViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 light = glm::normalize(glm::vec3(-0.35f, 0.8f, -0.5f));
    glUniform3f(_boxLight, light.x, light.y, light.z);
    glDisable(GL_BLEND);
    DrawInstances(_opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawInstances(_translucent);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawInstances(const std::vector<BoxInstance>& instances) {
    if (instances.empty()) return;
    glBindVertexArray(_boxVao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const std::size_t bytes = instances.size() * sizeof(BoxInstance);
    if (bytes > _instanceCapacity) {
        _instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, static_cast<GLsizei>(instances.size()));
    ++_stats.drawCalls;
    glBindVertexArray(0);
}

std::uint32_t GlRenderer::TextureOf(TextEntry& entry) {
    if (!entry.texture)
        entry.texture =
            SpriteLibrary::Upload(entry.image.rgba.data(), entry.image.width, entry.image.height);
    return entry.texture;
}

bool GlRenderer::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (!_drewFrame) return false;
    width = _fboSize.x;
    height = _fboSize.y;
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(flipped.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(flipped.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;  // the picture is opaque whatever alpha blending left behind
    return true;
}

}  // namespace engine::desktop
