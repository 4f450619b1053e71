// Paints the pictures of the cube game's panels and celebration: cards, buttons, switches and a
// cube tile in shades of white (the widget's colour tints them), and the heart, stars, streamers,
// confetti and trophy of the celebration. Every shape is a signed distance field, so its edges are
// smooth at any size. Pictures are painted at twice their size in canvas units, so that they stay
// sharp on a large window. Usage: plozar_sprite_painter OUT_DIR (writes OUT_DIR/UI, OUT_DIR/Fx).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

constexpr float kPixelsPerUnit = 2.0f;

struct V2 {
    float x = 0, y = 0;
};
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(V2 a) {
    return std::sqrt(Dot(a, a));
}

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};
Rgba Grey(float lum, float alpha = 1.0f) {
    return {lum, lum, lum, alpha};
}
Rgba Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}
Rgba Scaled(Rgba c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// ---------------------------------------------------------------- distances (units, y up)

float RoundBox(V2 p, V2 centre, V2 half, float r) {
    const V2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
    const V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Circle(V2 p, V2 centre, float r) {
    return Length(p - centre) - r;
}

// A heart with its tip at the origin, about 1.21 wide and 1.10 high.
float Heart(V2 p) {
    p.x = std::fabs(p.x);
    if (p.y + p.x > 1.0f) return Length(p - V2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    const V2 a = p - V2{0.0f, 1.0f};
    const V2 b = p - V2{1.0f, 1.0f} * (0.5f * std::max(p.x + p.y, 0.0f));
    return std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (p.x - p.y > 0 ? 1.0f : -1.0f);
}

// A five-pointed star pointing up, outer radius r, inner points at rf of the way.
float Star(V2 p, float r, float rf) {
    const V2 k1{0.809016994f, -0.587785252f};
    const V2 k2{-k1.x, k1.y};
    p.x = std::fabs(p.x);
    p = p - k1 * (2.0f * std::max(Dot(k1, p), 0.0f));
    p = p - k2 * (2.0f * std::max(Dot(k2, p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= r;
    const V2 ba = V2{-k1.y, k1.x} * rf - V2{0.0f, 1.0f};
    const float h = std::clamp(Dot(p, ba) / Dot(ba, ba), 0.0f, r);
    const float side = p.y * ba.x - p.x * ba.y;
    return Length(p - ba * h) * (side > 0 ? 1.0f : -1.0f);
}

// ---------------------------------------------------------------- the picture

class Picture {
public:
    // width x height in canvas units.
    Picture(float width, float height)
        : _w(static_cast<int>(std::lround(width * kPixelsPerUnit))),
          _h(static_cast<int>(std::lround(height * kPixelsPerUnit))),
          _units{width, height},
          _px(static_cast<std::size_t>(_w) * _h, Rgba{0.0f, 0.0f, 0.0f, 0.0f}) {}

    V2 size() const { return _units; }

    // Lays paint over the picture wherever the distance is below zero, with an edge of one pixel;
    // paint gives the colour at a point (units, origin at the bottom-left, y up).
    void Fill(const std::function<float(V2)>& distance, const std::function<Rgba(V2)>& paint,
              float feather = 0.0f) {
        const float edge = 1.0f / kPixelsPerUnit;
        for (int y = 0; y < _h; ++y) {
            for (int x = 0; x < _w; ++x) {
                const V2 p{(x + 0.5f) / kPixelsPerUnit, (_h - y - 0.5f) / kPixelsPerUnit};
                const float d = distance(p);
                const float cover = feather > 0.0f ? 1.0f - Smooth(-feather * 0.25f, feather, d)
                                                   : Clamp01(0.5f - d / edge);
                if (cover <= 0.0f) continue;
                Over(_px[static_cast<std::size_t>(y) * _w + x], paint(p), cover);
            }
        }
    }
    void Fill(const std::function<float(V2)>& distance, Rgba color, float feather = 0.0f) {
        Fill(
            distance, [color](V2) { return color; }, feather);
    }

    bool Write(const std::filesystem::path& file) const {
        std::vector<unsigned char> out(_px.size() * 4);
        for (std::size_t i = 0; i < _px.size(); ++i) {
            const Rgba& c = _px[i];
            const float a = c.a;
            const auto channel = [&](float premultiplied) {
                const float straight = a > 0.0f ? premultiplied / a : 0.0f;
                return static_cast<unsigned char>(std::lround(Clamp01(straight) * 255.0f));
            };
            out[i * 4 + 0] = channel(c.r);
            out[i * 4 + 1] = channel(c.g);
            out[i * 4 + 2] = channel(c.b);
            out[i * 4 + 3] = static_cast<unsigned char>(std::lround(Clamp01(a) * 255.0f));
        }
        std::filesystem::create_directories(file.parent_path());
        return stbi_write_png(file.string().c_str(), _w, _h, 4, out.data(), _w * 4) != 0;
    }

private:
    // Premultiplied "over".
    static void Over(Rgba& dst, Rgba src, float cover) {
        const float a = src.a * cover;
        dst.r = src.r * a + dst.r * (1.0f - a);
        dst.g = src.g * a + dst.g * (1.0f - a);
        dst.b = src.b * a + dst.b * (1.0f - a);
        dst.a = a + dst.a * (1.0f - a);
    }

    int _w, _h;
    V2 _units;
    std::vector<Rgba> _px;  // premultiplied, starts clear
};

// ---------------------------------------------------------------- the panels' pieces

// A card: a rounded face with a soft shadow below it, inside a margin of the picture.
Picture Card(float w, float h, float margin = 12.0f, float radius = 26.0f) {
    Picture pic(w, h);
    const V2 c{w * 0.5f, h * 0.5f};
    const V2 half{w * 0.5f - margin, h * 0.5f - margin};
    pic.Fill(
        [&](V2 p) {
            return RoundBox(p, c + V2{0.0f, -5.0f}, half, radius);
        },
        Grey(0.0f, 0.38f), margin);
    pic.Fill([&](V2 p) { return RoundBox(p, c, half, radius); },
             [&](V2 p) { return Grey(0.90f + 0.10f * Clamp01((p.y - margin) / (2 * half.y))); });
    // A light rim along the top edge, a darker one along the bottom.
    pic.Fill([&](V2 p) { return std::fabs(RoundBox(p, c, half, radius) + 1.5f) - 1.0f; },
             [&](V2 p) { return Grey(p.y > c.y ? 1.0f : 0.80f, 0.55f); });
    return pic;
}

// The end panel's card: a card with a darker plate sunk into it where the scores stand
// (centre and half size in the card's units, from its bottom-left corner).
Picture CardWithPlate(float w, float h, V2 plateCentre, V2 plateHalf) {
    Picture pic = Card(w, h);
    pic.Fill([&](V2 p) { return RoundBox(p, plateCentre, plateHalf, 18.0f); }, Grey(0.76f));
    // Its lower edge catches the light, as a groove's does; its upper edge lies in shadow.
    pic.Fill(
        [&](V2 p) { return std::fabs(RoundBox(p, plateCentre, plateHalf, 18.0f) + 1.0f) - 1.0f; },
        [&](V2 p) {
            const float t = Clamp01((p.y - plateCentre.y + plateHalf.y) / (2 * plateHalf.y));
            return Grey(1.0f - 0.5f * t, 0.5f);
        });
    return pic;
}

// A push button: a rounded face over a darker lip along its bottom, a gloss on its upper half.
Picture Button(float w, float h) {
    Picture pic(w, h);
    const float r = h * 0.34f;
    const float lip = h * 0.11f;
    const V2 c{w * 0.5f, h * 0.5f};
    pic.Fill([&](V2 p) { return RoundBox(p, c, {w * 0.5f, h * 0.5f}, r); }, Grey(0.62f));
    const V2 faceCentre{c.x, c.y + lip * 0.5f};
    const V2 faceHalf{w * 0.5f, h * 0.5f - lip * 0.5f};
    pic.Fill([&](V2 p) { return RoundBox(p, faceCentre, faceHalf, r); },
             [&](V2 p) { return Grey(0.86f + 0.14f * Clamp01((p.y - lip) / (h - lip))); });
    const V2 glossCentre{c.x, h - lip * 0.4f - (h - lip) * 0.25f};
    const V2 glossHalf{w * 0.5f - r * 0.55f, (h - lip) * 0.2f};
    pic.Fill([&](V2 p) { return RoundBox(p, glossCentre, glossHalf, glossHalf.y); },
             Grey(1.0f, 0.30f));
    return pic;
}

Picture Pill(float w, float h) {
    Picture pic(w, h);
    pic.Fill(
        [&](V2 p) {
            return RoundBox(p, {w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f}, h * 0.5f);
        },
        Grey(1.0f));
    return pic;
}

Picture Row(float w, float h) {
    Picture pic(w, h);
    pic.Fill(
        [&](V2 p) {
            return RoundBox(p, {w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f}, 18.0f);
        },
        Grey(1.0f));
    return pic;
}

// A cube's face seen head on: a rounded square with a bevelled lower edge.
Picture Tile(float size) {
    Picture pic(size, size);
    const float r = size * 0.17f;
    const float lip = size * 0.08f;
    const V2 c{size * 0.5f, size * 0.5f};
    pic.Fill([&](V2 p) { return RoundBox(p, c, {size * 0.5f, size * 0.5f}, r); }, Grey(0.68f));
    pic.Fill(
        [&](V2 p) {
            return RoundBox(p, {c.x, c.y + lip * 0.5f}, {size * 0.5f, size * 0.5f - lip * 0.5f}, r);
        },
        [&](V2 p) { return Grey(0.88f + 0.12f * Clamp01(p.y / size)); });
    pic.Fill(
        [&](V2 p) {
            return std::fabs(RoundBox(p, {c.x, c.y + lip * 0.5f},
                                      {size * 0.5f - 6, size * 0.5f - lip * 0.5f - 6}, r - 4)) -
                   1.2f;
        },
        Grey(1.0f, 0.45f));
    return pic;
}

// A switch: a rounded track and its knob at one end, in full colour.
Picture Switch(float w, float h, bool on, bool knobLeft) {
    Picture pic(w, h);
    const V2 c{w * 0.5f, h * 0.5f};
    const Rgba track = on ? Hex(0x34C17B) : Hex(0x1B1F3B);
    pic.Fill(
        [&](V2 p) {
            return RoundBox(p, c, {w * 0.5f, h * 0.5f}, h * 0.5f);
        },
        [&](V2 p) { return Scaled(track, 0.85f + 0.25f * Clamp01(p.y / h)); });
    // The inner shadow under the top edge of the groove.
    pic.Fill(
        [&](V2 p) {
            return std::fabs(RoundBox(p, c, {w * 0.5f - 1, h * 0.5f - 1}, h * 0.5f - 1)) - 1.5f;
        },
        [&](V2 p) { return Grey(0.0f, p.y > c.y ? 0.25f : 0.0f); });
    const float kr = h * 0.5f - 5.0f;
    const V2 knob{knobLeft ? h * 0.5f : w - h * 0.5f, c.y};
    pic.Fill([&](V2 p) { return Circle(p, knob + V2{0.0f, -2.0f}, kr); }, Grey(0.0f, 0.3f), 3.0f);
    const Rgba face = on ? Hex(0xFFFFFF) : Hex(0xC9CCE8);
    pic.Fill(
        [&](V2 p) { return Circle(p, knob, kr); },
        [&](V2 p) { return Scaled(face, 0.9f + 0.1f * Clamp01((p.y - knob.y + kr) / (2 * kr))); });
    return pic;
}

// ---------------------------------------------------------------- the celebration

Picture HeartPicture(float w, float h) {
    Picture pic(w, h);
    const float scale = std::min(w / 1.26f, h / 1.16f);
    const V2 tip{w * 0.5f, (h - 1.104f * scale) * 0.5f};
    const auto heart = [=](V2 p) { return Heart((p - tip) * (1.0f / scale)) * scale; };
    pic.Fill([&](V2 p) { return heart(p) - 3.0f; }, Grey(0.45f));  // a darker rim
    pic.Fill(heart,
             [&](V2 p) { return Grey(0.78f + 0.22f * Clamp01((p.y - tip.y) / (1.1f * scale))); });
    // The shine on the upper left lobe.
    const V2 shine{tip.x - 0.3f * scale, tip.y + 0.82f * scale};
    pic.Fill([&](V2 p) { return Circle(p, shine, 0.11f * scale); }, Grey(1.0f, 0.9f));
    pic.Fill(
        [&](V2 p) {
            return Circle(p, shine + V2{0.15f * scale, 0.09f * scale}, 0.05f * scale);
        },
        Grey(1.0f, 0.9f));
    return pic;
}

Picture StarPicture(float size) {
    Picture pic(size, size);
    const V2 c{size * 0.5f, size * 0.47f};
    const float r = size * 0.47f;
    const auto star = [=](V2 p) { return Star(p - c, r - 3.0f, 0.45f) - 2.0f; };
    pic.Fill([&](V2 p) { return star(p) - 2.0f; }, Grey(0.55f));
    pic.Fill(star, [&](V2 p) { return Grey(0.80f + 0.20f * Clamp01((p.y - c.y + r) / (2 * r))); });
    pic.Fill([&](V2 p) { return Star(p - c, r * 0.42f, 0.45f); }, Grey(1.0f, 0.5f));
    return pic;
}

// A strip of paper waving along its length, lighter and darker as it turns.
Picture Streamer(float w, float h) {
    Picture pic(w, h);
    const float amplitude = w * 0.22f;
    const float half = w * 0.2f;
    const float wave = h * 0.5f;
    constexpr float kTau = 6.2831853f;
    pic.Fill(
        [=](V2 p) {
            const float centre = w * 0.5f + amplitude * std::sin(kTau * p.y / wave);
            const float slope = amplitude * kTau / wave * std::cos(kTau * p.y / wave);
            const float across = std::fabs(p.x - centre) / std::sqrt(1.0f + slope * slope) - half;
            const float along = std::max(3.0f - p.y, p.y - (h - 3.0f));
            return std::max(across, along);
        },
        [=](V2 p) { return Grey(0.80f + 0.20f * std::cos(kTau * p.y / wave)); });
    return pic;
}

Picture Confetti(float size) {
    Picture pic(size, size);
    const V2 c{size * 0.5f, size * 0.5f};
    pic.Fill(
        [&](V2 p) {
            return RoundBox(p, c, {size * 0.5f - 1, size * 0.5f - 1}, size * 0.15f);
        },
        [&](V2 p) { return Grey(p.x + p.y > size ? 1.0f : 0.82f); });
    return pic;
}

// The end panel's title picture: a golden cup with a star, in full colour, outlined.
Picture Trophy(float w, float h) {
    Picture pic(w, h);
    const float cx = w * 0.5f;
    const float k = h / 200.0f;  // drawn on a 200-high grid
    const auto at = [&](float x, float y) { return V2{cx + x * k, y * k}; };
    const auto plate = [&](V2 p) { return RoundBox(p, at(0, 16), V2{60, 12} * k, 6 * k); };
    const auto block = [&](V2 p) { return RoundBox(p, at(0, 36), V2{38, 10} * k, 5 * k); };
    const auto stem = [&](V2 p) { return RoundBox(p, at(0, 58), V2{11, 15} * k, 4 * k); };
    const auto cup = [&](V2 p) {
        return std::min(RoundBox(p, at(0, 150), V2{62, 32} * k, 6 * k),
                        Circle(p, at(0, 128), 62 * k));
    };
    const auto rim = [&](V2 p) { return RoundBox(p, at(0, 182), V2{72, 9} * k, 7 * k); };
    const auto handles = [&](V2 p) {
        const float d = std::min(Circle(p, at(-66, 138), 26 * k), Circle(p, at(66, 138), 26 * k));
        return std::fabs(d) - 6.0f * k;
    };
    const auto all = [&](V2 p) {
        return std::min({plate(p), block(p), stem(p), cup(p), rim(p), handles(p)});
    };
    const Rgba outline = Hex(0x8A4B0F);
    const Rgba gold = Hex(0xFFC93C);
    const Rgba deep = Hex(0xE39B1B);
    pic.Fill([&](V2 p) { return all(p) - 3.5f * k; }, outline);
    // Lit from the upper left.
    const auto lit = [&](Rgba base) {
        return [=](V2 p) {
            const float side = Clamp01((p.x - cx) / (70.0f * k) * 0.5f + 0.5f);
            return Scaled(base, 1.12f - 0.3f * side);
        };
    };
    pic.Fill(handles, lit(deep));
    pic.Fill(plate, lit(Hex(0xB8741A)));
    pic.Fill(block, lit(deep));
    pic.Fill(stem, lit(deep));
    pic.Fill(cup, lit(gold));
    pic.Fill(rim, lit(Hex(0xFFE08A)));
    pic.Fill([&](V2 p) { return Star(p - at(0, 128), 28 * k, 0.48f) - 2.0f * k; }, Hex(0xFFF6CF));
    pic.Fill(
        [&](V2 p) {
            return RoundBox(p, at(-40, 142), V2{6, 24} * k, 6 * k);
        },
        Hex(0xFFFFFF, 0.45f));
    return pic;
}

struct Entry {
    std::string name;
    std::function<Picture()> paint;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plozar_sprite_painter OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::vector<Entry> entries = {
        {"UI/EndCard_480x600",
         [] {
             return CardWithPlate(480, 600, {240, 450}, {196, 64});
         }},
        {"UI/Card_464x584", [] { return Card(464, 584); }},
        {"UI/Card_464x624", [] { return Card(464, 624); }},
        {"UI/Card_520x320", [] { return Card(520, 320); }},
        {"UI/Button_340x92", [] { return Button(340, 92); }},
        {"UI/Button_320x84", [] { return Button(320, 84); }},
        {"UI/Button_260x76", [] { return Button(260, 76); }},
        {"UI/Pill_170x54", [] { return Pill(170, 54); }},
        {"UI/Row", [] { return Row(384, 72); }},
        {"UI/Tile_184", [] { return Tile(184); }},
        {"UI/SwitchOff", [] { return Switch(115, 58, false, true); }},
        {"UI/SwitchOn", [] { return Switch(115, 58, true, false); }},
        {"UI/SwitchOffRtl", [] { return Switch(115, 58, false, false); }},
        {"UI/SwitchOnRtl", [] { return Switch(115, 58, true, true); }},
        {"Fx/Heart", [] { return HeartPicture(150, 136); }},
        {"Fx/Star", [] { return StarPicture(64); }},
        {"Fx/Streamer", [] { return Streamer(16, 60); }},
        {"Fx/Confetti", [] { return Confetti(20); }},
        {"Fx/Trophy", [] { return Trophy(220, 200); }},
    };
    for (const Entry& e : entries) {
        if (!e.paint().Write(out / (e.name + ".png"))) {
            std::fprintf(stderr, "plozar_sprite_painter: cannot write %s\n", e.name.c_str());
            return 1;
        }
    }
    return 0;
}
