/*
 * Holds the table of programs and assembles the GLSL text of a stage from it. A caller finds a
 * program by name, then passes its vertex or fragment file list to StageSource, which looks each
 * file up and joins the texts behind the version line. The table is static, so the spans and
 * pointers given out stay valid.
 */
#include "engine/desktop/ShaderSources.h"

namespace engine::desktop {

namespace {
// Lit programs share the light and shadow helpers of lighting.glsl.
const ProgramSource kPrograms[] = {
    {"boxes", {"box.vert"}, {"lighting.glsl", "box.frag"}},
    {"woodBoxes", {"box.vert"}, {"finish_wood.glsl", "lighting.glsl", "box.frag"}},
    {"printedBoxes",
     {"finish_print.glsl", "box.vert"},
     {"finish_print.glsl", "lighting.glsl", "box.frag"}},
    {"outlines", {"lighting.glsl", "outline.vert"}, {"outline.frag"}},
    {"shadow", {"box.vert"}, {"depth.frag"}},
    {"quads", {"quad.vert"}, {"quad.frag"}},
    {"fadedQuads", {"quad.vert"}, {"edge_fade.glsl", "quad.frag"}},
    {"decals", {"quad.vert"}, {"lighting.glsl", "decal.frag"}},
    {"background", {"fullscreen.vert"}, {"sky.glsl", "background.frag"}},
    {"smoothing", {"fullscreen.vert"}, {"sky.glsl", "fxaa.frag"}},
    {"meshes", {"mesh.vert"}, {"mesh_lit.frag"}},
    {"wireframes", {"mesh.vert"}, {"mesh_wire.frag"}},
};
}  // namespace

std::string_view ShaderText(std::string_view name) {
    for (const ShaderFile& f : ShaderFiles())
        if (f.name == name) return f.text;
    return {};
}

std::span<const ProgramSource> Programs() {
    return kPrograms;
}

const ProgramSource* FindProgram(std::string_view name) {
    for (const ProgramSource& p : kPrograms)
        if (p.name == name) return &p;
    return nullptr;
}

std::string StageSource(std::string_view version, std::span<const std::string_view> files) {
    // GLSL wants #version ahead of everything but comments and white space, so it goes in before
    // any file.
    std::string out(version);
    for (std::string_view name : files) {
        // A stage with fewer than three files leaves its remaining array places empty.
        if (name.empty()) continue;
        const std::string_view text = ShaderText(name);
        if (text.empty()) {
            out += "#error missing shader file " + std::string(name) + "\n";
            continue;
        }
        out += text;
        // Without a line end here, the next file's first line would run on from this one, and a
        // preprocessor directive there would no longer start its own line.
        if (text.back() != '\n') out += '\n';
    }
    return out;
}

}  // namespace engine::desktop
