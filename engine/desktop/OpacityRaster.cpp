#include "engine/desktop/OpacityRaster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::desktop {

namespace {
// Below this an opacity leaves nothing, neither shade nor depth: a clear corner of a picture must
// not hide what lies beyond it.
constexpr float kClear = 1.0f / 255.0f;

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Texels on an edge shared by two triangles belong to one of them: the top and left edges
// (counter-clockwise, y up) keep them.
bool OwnsEdge(glm::vec2 a, glm::vec2 b) {
    return (a.y == b.y && b.x < a.x) || b.y < a.y;
}
}  // namespace

float OpacityRaster::SoftDot(glm::vec2 uv) {
    // By the squared distance from the middle, from a table: a root and a smooth step for each
    // texel would be most of the drawing's time.
    constexpr int kSteps = 1024;
    static const auto table = [] {
        std::array<float, kSteps + 1> t{};
        for (int i = 0; i <= kSteps; ++i) {
            const float d = std::sqrt(static_cast<float>(i) / kSteps);
            const float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
            t[static_cast<std::size_t>(i)] = a * a * (3.0f - 2.0f * a);
        }
        return t;
    }();
    const glm::vec2 r = 2.0f * uv - 1.0f;
    const float squared = glm::dot(r, r);
    if (squared >= 1.0f) return 0.0f;
    return table[static_cast<std::size_t>(squared * kSteps + 0.5f)];
}

void OpacityRaster::Begin(int size, const glm::mat4& toMap) {
    const std::size_t bytes = static_cast<std::size_t>(size) * size * 2;
    if (size != _size || _texels.size() != bytes) {
        _size = size;
        _texels.assign(bytes, 255);
        _firstRow = 0;  // a new texture: every row is new to it
        _lastRow = size;
    } else if (_lastRow > _firstRow) {
        // Only the rows last frame drew on need clearing again.
        std::fill(_texels.begin() + static_cast<std::ptrdiff_t>(_firstRow) * size * 2,
                  _texels.begin() + static_cast<std::ptrdiff_t>(_lastRow) * size * 2, 255);
    }
    _lastFirst = _firstRow;
    _lastLast = _lastRow;
    _toMap = toMap;
    _firstRow = size;
    _lastRow = 0;
}

void OpacityRaster::Quad(const CastCorner (&corners)[4], const CastPicture* picture) {
    Corner c[4];
    float most = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = _toMap * glm::vec4(corners[i].world, 1.0f);
        c[i] = {glm::vec2(p) / p.w * static_cast<float>(_size), p.z / p.w, corners[i].uv,
                corners[i].opacity};
        most = std::max(most, corners[i].opacity);
    }
    if (most < kClear) return;
    Triangle(c[0], c[1], c[2], picture);
    Triangle(c[0], c[2], c[3], picture);
}

void OpacityRaster::Triangle(const Corner& a0, const Corner& b0, const Corner& c0,
                             const CastPicture* picture) {
    const Corner* a = &a0;
    const Corner* b = &b0;
    const Corner* c = &c0;
    float area = Cross(a->at, b->at, c->at);
    if (std::abs(area) < 1e-8f) return;
    if (area < 0.0f) {  // counter-clockwise from here on
        std::swap(b, c);
        area = -area;
    }
    const float lowX = std::min({a->at.x, b->at.x, c->at.x});
    const float highX = std::max({a->at.x, b->at.x, c->at.x});
    const float lowY = std::min({a->at.y, b->at.y, c->at.y});
    const float highY = std::max({a->at.y, b->at.y, c->at.y});
    // Texel centres lie at whole numbers and a half.
    const int x0 = std::max(0, static_cast<int>(std::ceil(lowX - 0.5f)));
    const int x1 = std::min(_size - 1, static_cast<int>(std::floor(highX - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(lowY - 0.5f)));
    const int y1 = std::min(_size - 1, static_cast<int>(std::floor(highY - 0.5f)));
    if (x0 > x1 || y0 > y1) return;
    const bool ownA = OwnsEdge(b->at, c->at), ownB = OwnsEdge(c->at, a->at),
               ownC = OwnsEdge(a->at, b->at);
    const bool solid = picture && picture->alpha.empty();
    const float inverse = 1.0f / area;
    // Each corner's weight is k * x + (j * y + m), over the area: the edge across from it.
    struct Edge {
        glm::vec2 from, to;
        bool owns;
        float k, j, m;
    };
    Edge edges[3] = {{b->at, c->at, ownA, 0, 0, 0},
                     {c->at, a->at, ownB, 0, 0, 0},
                     {a->at, b->at, ownC, 0, 0, 0}};
    for (Edge& e : edges) {
        e.k = -(e.to.y - e.from.y);
        e.j = e.to.x - e.from.x;
        e.m = -e.j * e.from.y + (e.to.y - e.from.y) * e.from.x;
    }
    // What the corners carry (opacity, the picture's u and v, depth) is a plane over the map:
    // value = x * slope + (y * rise + base), from the weights above.
    const glm::vec4 at[3] = {{a->opacity, a->uv, a->depth},
                             {b->opacity, b->uv, b->depth},
                             {c->opacity, c->uv, c->depth}};
    glm::vec4 slope(0.0f), rise(0.0f), base(0.0f);
    for (int i = 0; i < 3; ++i) {
        slope += edges[i].k * inverse * at[i];
        rise += edges[i].j * inverse * at[i];
        base += edges[i].m * inverse * at[i];
    }
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Where along this row the centres lie inside every edge, a little widened: the weights
        // below decide the texels on an edge.
        float from = static_cast<float>(x0) + 0.5f, to = static_cast<float>(x1) + 0.5f;
        float row[3];
        for (int i = 0; i < 3; ++i) {
            const Edge& e = edges[i];
            row[i] = e.j * py + e.m;
            if (e.k > 0.0f)
                from = std::max(from, -row[i] / e.k - 1e-3f);
            else if (e.k < 0.0f)
                to = std::min(to, -row[i] / e.k + 1e-3f);
            else if (row[i] < 0.0f)
                to = from - 1.0f;
        }
        if (to < from) continue;
        const int xs = std::max(x0, static_cast<int>(std::ceil(from - 0.5f)));
        const int xe = std::min(x1, static_cast<int>(std::floor(to - 0.5f)));
        if (xs > xe) continue;
        std::uint8_t* texel = _texels.data() + (static_cast<std::size_t>(y) * _size + xs) * 2;
        const glm::vec4 rowStart = rise * py + base;
        bool drew = false;
        for (int x = xs; x <= xe; ++x, texel += 2) {
            const float px = static_cast<float>(x) + 0.5f;
            const float wa = edges[0].k * px + row[0], wb = edges[1].k * px + row[1],
                        wc = edges[2].k * px + row[2];
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
            if ((wa == 0.0f && !ownA) || (wb == 0.0f && !ownB) || (wc == 0.0f && !ownC)) continue;
            const glm::vec4 v = slope * px + rowStart;
            float alpha = v.x;
            if (!solid) {
                if (!picture) {
                    alpha *= SoftDot({v.y, v.z});
                } else {
                    const int pu =
                        std::clamp(static_cast<int>(v.y * picture->width), 0, picture->width - 1);
                    const int pv =
                        std::clamp(static_cast<int>(v.z * picture->height), 0, picture->height - 1);
                    alpha *=
                        picture->alpha[static_cast<std::size_t>(pv) * picture->width + pu] / 255.0f;
                }
            }
            if (alpha < kClear) continue;
            const float depth = std::clamp(v.w, 0.0f, 1.0f);
            // Blending by one less the opacity, in the texture's own eight bits.
            const int pass = 255 - static_cast<int>(std::min(alpha, 1.0f) * 255.0f + 0.5f);
            texel[0] = static_cast<std::uint8_t>((texel[0] * pass + 127) / 255);
            texel[1] = std::min(texel[1], static_cast<std::uint8_t>(depth * 255.0f + 0.5f));
            drew = true;
        }
        if (drew) {
            _firstRow = std::min(_firstRow, y);
            _lastRow = std::max(_lastRow, y + 1);
        }
    }
}

}  // namespace engine::desktop
