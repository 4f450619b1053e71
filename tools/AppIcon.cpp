// Draws the game's launcher icon at the sizes desktops look for, as PNG files in the hicolor
// theme's layout: <out>/<n>x<n>/apps/<name>.png. The icon is a rounded tile in the game's night
// blue with two cubes numbered 2 about to merge, drawn from shapes (no pixels checked in), each
// pixel sampled 8 x 8 times so the small sizes stay smooth.
//
// Usage: plozar_app_icon OUT_DIR NAME SIZE...
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Color {
    float r, g, b, a;
};

Color Rgb(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// "Over" compositing of a colour with coverage `c` onto `dst`.
Color Over(Color dst, Color src, float c) {
    const float a = src.a * c;
    return {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
            a + dst.a * (1 - a)};
}

struct Point {
    float x, y;
};

// Inside a convex polygon given counter-clockwise or clockwise.
bool InConvex(const std::vector<Point>& poly, Point p) {
    int sign = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

bool InRoundedSquare(Point p, float inset, float radius) {
    const float lo = inset + radius, hi = 1.0f - inset - radius;
    const float dx = std::max({lo - p.x, 0.0f, p.x - hi});
    const float dy = std::max({lo - p.y, 0.0f, p.y - hi});
    return dx * dx + dy * dy <= radius * radius;
}

// A cube seen from above and the front: three faces of one colour in three lights.
struct Cube {
    Point centre;
    float size;
    Color color;
};

// Which face of the cube the point is on (0 none, 1 top, 2 left, 3 right).
int CubeFace(const Cube& cube, Point p) {
    const float s = cube.size, cx = cube.centre.x, cy = cube.centre.y;
    const float h = s * 0.5f, q = s * 0.25f;
    const Point top = {cx, cy - h}, left = {cx - h, cy - q}, right = {cx + h, cy - q},
                mid = {cx, cy}, bottomLeft = {cx - h, cy + q}, bottomRight = {cx + h, cy + q},
                bottom = {cx, cy + h};
    if (InConvex({top, right, mid, left}, p)) return 1;
    if (InConvex({left, mid, bottom, bottomLeft}, p)) return 2;
    if (InConvex({mid, right, bottomRight, bottom}, p)) return 3;
    return 0;
}

// A "2" of strokes on the cube's front-left face, as a seven-segment digit: three bars and two
// uprights in the face's own coordinates (u along its top edge, v down its side).
bool InDigitTwo(const Cube& cube, Point p) {
    const float s = cube.size, h = s * 0.5f, q = s * 0.25f;
    const Point left = {cube.centre.x - h, cube.centre.y - q};
    const float u = (p.x - left.x) / h;
    const float v = (p.y - left.y - u * q) / (s * 0.5f);
    const float a = u - 0.5f, b = v - 0.5f;
    const float w = 0.07f;  // stroke half width, in face units
    auto bar = [&](float y) { return std::abs(b - y) < w && std::abs(a) < 0.2f + w; };
    auto upright = [&](float x, float y0, float y1) {
        return std::abs(a - x) < w && b > y0 && b < y1;
    };
    return bar(-0.28f) || bar(0.0f) || bar(0.28f) || upright(0.2f, -0.28f, 0.0f) ||
           upright(-0.2f, 0.0f, 0.28f);
}

Color Shade(Color c, float light) {
    return {c.r * light, c.g * light, c.b * light, c.a};
}

Color Sample(Point p) {
    Color out{0, 0, 0, 0};
    // The tile: night blue, lighter towards the top.
    if (InRoundedSquare(p, 0.04f, 0.2f)) out = Mix(Rgb(0x3A5A80), Rgb(0x1D3557), p.y);
    // The box's floor line.
    if (InRoundedSquare(p, 0.04f, 0.2f) && p.y > 0.80f && p.y < 0.83f && p.x > 0.14f && p.x < 0.86f)
        out = Over(out, Rgb(0xE9E4D8), 0.8f);
    const Cube cubes[] = {{{0.34f, 0.56f}, 0.36f, Rgb(0xF4A261)},
                          {{0.64f, 0.50f}, 0.36f, Rgb(0xF4A261)}};
    for (const Cube& cube : cubes) {
        const int face = CubeFace(cube, p);
        if (face == 0) continue;
        const float light = face == 1 ? 1.1f : face == 2 ? 0.85f : 0.65f;
        Color c = Shade(cube.color, light);
        c.r = std::min(c.r, 1.0f);
        c.g = std::min(c.g, 1.0f);
        c.b = std::min(c.b, 1.0f);
        if (face == 2 && InDigitTwo(cube, p)) c = Rgb(0xFFFFFF);
        out = Over(out, c, 1.0f);
    }
    // A spark where the twins meet.
    const float dx = p.x - 0.50f, dy = p.y - 0.27f;
    const float star = std::abs(dx) * std::abs(dy) * 900.0f + (dx * dx + dy * dy) * 60.0f;
    if (star < 0.6f) out = Over(out, Rgb(0xFFF3B0), std::clamp(1.0f - star / 0.6f, 0.0f, 1.0f));
    return out;
}

std::vector<std::uint8_t> Draw(int size) {
    constexpr int kSamples = 8;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p = {(x + (sx + 0.5f) / kSamples) / size,
                                     (y + (sy + 0.5f) / kSamples) / size};
                    const Color c = Sample(p);
                    // Premultiplied, so that edges blend into transparency without dark fringes.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            const float n = kSamples * kSamples;
            const float a = sum.a / n;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            px[0] = byte(a > 0 ? sum.r / sum.a : 0);
            px[1] = byte(a > 0 ? sum.g / sum.a : 0);
            px[2] = byte(a > 0 ? sum.b / sum.a : 0);
            px[3] = byte(a);
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT_DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "%s: size '%s' is not from 8 to 1024\n", argv[0], argv[i]);
            return 2;
        }
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = out / dim / "apps";
        std::filesystem::create_directories(folder);
        const std::vector<std::uint8_t> rgba = Draw(size);
        const std::string file = (folder / (name + ".png")).string();
        if (!stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
