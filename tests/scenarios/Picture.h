#pragma once
// A screenshot read back for a window scenario: RGB pixels with the origin at the top-left.
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace scenario {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};

    const stbi_uc* at(int x, int y) const {
        return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
    // The share of the rectangle [x0, x1) x [y0, y1) within 12 of the colour in every channel.
    double Share(int x0, int y0, int x1, int y1, unsigned rgb) const {
        const int want[3] = {int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255)};
        int near = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const stbi_uc* p = at(x, y);
                bool close = true;
                for (int c = 0; c < 3; ++c)
                    close &= std::abs(p[c] - want[c]) <= 12;
                near += close;
                ++all;
            }
        return all ? double(near) / all : 0.0;
    }
};

inline Picture LoadPicture(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    p.pixels.reset(stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3));
    return p;
}

}  // namespace scenario
