// Draws the game's button icons into a folder, one PNG each (see ButtonIconArt.h):
//   plozar_button_icons OUTPUT_DIR [SIZE]
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ButtonIconArt.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: plozar_button_icons OUTPUT_DIR [SIZE]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Text that is not a number reads as 0, which yields an empty image and ends the run at the
    // first icon.
    const int size = argc > 2 ? std::atoi(argv[2]) : 128;
    std::error_code ec;
    // The error code is not read here; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(dir, ec);
    for (const std::string& name : tools::ButtonIconNames()) {
        const tools::IconImage icon = tools::DrawButtonIcon(name, size);
        const std::string file = (dir / (name + ".png")).string();
        // The size test comes first, so an empty image never reaches the writer.
        if (icon.size == 0 || !stbi_write_png(file.c_str(), icon.size, icon.size, 4,
                                              icon.rgba.data(), icon.size * 4)) {
            std::fprintf(stderr, "plozar_button_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
