# Writes OUT, a C++ source holding every shader file of FILES as text by file name, so the renderer
# carries its shaders and the shader tests read the very same text.
#   cmake -DOUT=ShaderSources.cpp -DFILES="a.vert;b.frag" -P EmbedShaders.cmake
set(entries "")
foreach(file ${FILES})
    file(READ ${file} text)
    get_filename_component(name ${file} NAME)
    string(APPEND entries "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
set(source "// Made by cmake/EmbedShaders.cmake from engine/desktop/shaders/; do not edit.
#include \"engine/desktop/ShaderSources.h\"

namespace engine::desktop {

namespace {
const ShaderFile kFiles[] = {
${entries}};
}  // namespace

std::span<const ShaderFile> ShaderFiles() {
    return kFiles;
}

}  // namespace engine::desktop
")
file(WRITE ${OUT}.new "${source}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
