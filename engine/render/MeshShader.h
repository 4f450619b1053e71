#pragma once
// How a mesh is shaded. Lit: lit by the scene's light (a mesh without normals is drawn flat in
// its colours). Wireframe: only the edges of its triangles, read from marker colours that give a
// triangle's three corners red, green and blue; each fragment's distance to the nearest edge is
// its smallest marker channel, so the shader needs no geometry stage (OpenGL ES 3.0 has none).
namespace engine {

enum class MeshShader { Lit, Wireframe };

inline const char* MeshShaderName(MeshShader shader) {
    return shader == MeshShader::Wireframe ? "Wireframe" : "Lit";
}

}  // namespace engine
