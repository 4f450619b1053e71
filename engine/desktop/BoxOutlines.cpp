#include "engine/desktop/BoxOutlines.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::desktop {

namespace {

// Twice the signed area of o, a, b: positive when they turn counter-clockwise (y up).
float Turn(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

BoxOutlines::BoxOutlines() : _mesh(MakeBevelledBoxMesh()) {
    _points.reserve(_mesh.vertices.size());
    _order.reserve(_mesh.vertices.size());
    _chain.reserve(2 * _mesh.vertices.size());
    _outline.reserve(_mesh.vertices.size());
    _vertices.reserve(3 * 16 * 64);
}

void BoxOutlines::Begin(const glm::mat4& viewProjection, glm::ivec2 pixels, const glm::vec3& eye,
                        float focal) {
    _viewProjection = viewProjection;
    _focal = std::max(focal, 1e-6f);
    _pixels = glm::vec2(pixels);
    _eye = eye;
    _vertices.clear();
    _outline.clear();
}

std::size_t BoxOutlines::Hull() {
    // Andrew's monotone chain: the lower chain, then the upper; points on an edge are left out.
    std::vector<int>& order = _order;
    order.clear();
    for (int i = 0; i < static_cast<int>(_points.size()); ++i)
        order.push_back(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const glm::vec2 pa = _points[static_cast<std::size_t>(a)].pixel,
                        pb = _points[static_cast<std::size_t>(b)].pixel;
        return pa.x < pb.x || (pa.x == pb.x && pa.y < pb.y);
    });
    const std::size_t n = order.size();
    std::vector<int>& chain = _chain;
    chain.resize(2 * n);
    std::size_t k = 0;
    auto at = [&](int i) { return _points[static_cast<std::size_t>(i)].pixel; };
    for (std::size_t i = 0; i < n; ++i) {
        while (k >= 2 && Turn(at(chain[k - 2]), at(chain[k - 1]), at(order[i])) <= 1e-4f)
            --k;
        chain[k++] = order[i];
    }
    for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Turn(at(chain[k - 2]), at(chain[k - 1]), at(order[i])) <= 1e-4f)
            --k;
        chain[k++] = order[i];
    }
    const std::size_t corners = k - 1;  // the last repeats the first
    if (corners < 3) return 0;
    float area = 0.0f;
    for (std::size_t i = 0; i < corners; ++i)
        area += Turn(at(chain[0]), at(chain[i]), at(chain[(i + 1) % corners]));
    if (area < 2.0f) return 0;  // under a pixel: nothing to smooth
    for (std::size_t i = 0; i < corners; ++i)
        _outline.push_back(at(chain[i]));
    return corners;
}

bool BoxOutlines::Add(const glm::mat4& model, float radiusShare, const glm::vec4& color,
                      float finish) {
    _outline.clear();
    _points.clear();
    const glm::mat3 axes(model);
    glm::mat3 turn;
    for (int a = 0; a < 3; ++a) {
        const float len = glm::length(axes[a]);
        turn[a] = len > 1e-6f ? axes[a] / len : axes[a];
    }
    glm::vec2 low(1e30f), high(-1e30f);
    for (const RoundedBoxVertex& v : _mesh.vertices) {
        Point p;
        p.world = RoundedBoxPoint(v, model, radiusShare);
        p.normal = glm::normalize(turn * v.normal);
        const glm::vec4 clip = _viewProjection * glm::vec4(p.world, 1.0f);
        if (clip.w <= 1e-6f || clip.z < -clip.w) return false;
        p.pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * _pixels;
        // Toward the eye by what kTowardEyePixels span there, never past a tenth of the way.
        const float toward =
            std::min(kTowardEyePixels * clip.w / _focal, 0.1f * glm::length(_eye - p.world));
        const glm::vec3 nearer = p.world + glm::normalize(_eye - p.world) * toward;
        p.clip = _viewProjection * glm::vec4(nearer, 1.0f);
        low = glm::min(low, p.pixel);
        high = glm::max(high, p.pixel);
        _points.push_back(p);
    }
    if (high.x < -kWidth || high.y < -kWidth || low.x > _pixels.x + kWidth ||
        low.y > _pixels.y + kWidth)
        return false;

    const std::size_t corners = Hull();
    if (corners == 0) return false;

    // One triangle an edge. Its base runs along the edge's line, past each end by as much as
    // it takes for the triangle to stand kWidth high over the edge's ends. Depth along a line on
    // the screen is even in screen space, so each corner's depth is the edge's own, carried on
    // from its ends; and w is 1, so that depth and light are spread evenly over the screen, the
    // way the thin triangle is measured.
    for (std::size_t i = 0; i < corners; ++i) {
        const Point& a = _points[static_cast<std::size_t>(_chain[i])];
        const Point& b = _points[static_cast<std::size_t>(_chain[(i + 1) % corners])];
        const glm::vec2 along = b.pixel - a.pixel;
        const float len = glm::length(along);
        if (len < 0.25f) continue;  // its neighbours' triangles reach over it
        const glm::vec2 dir = along / len;
        const glm::vec2 out(dir.y, -dir.x);
        const float past = kWidth * len / (2.0f * (kApex - kWidth));
        const float depthA = a.clip.z / a.clip.w, depthB = b.clip.z / b.clip.w;
        auto corner = [&](float s, glm::vec2 offset, const glm::vec3& world,
                          const glm::vec3& normal) {
            const glm::vec2 ndc = (glm::mix(a.pixel, b.pixel, s) + offset) / _pixels * 2.0f - 1.0f;
            return OutlineVertex{glm::vec4(ndc, depthA + (depthB - depthA) * s, 1.0f),
                                 color,
                                 world,
                                 finish,
                                 normal,
                                 0.0f,
                                 glm::vec4(a.pixel, b.pixel)};
        };
        // Corners of a sharp box may end an edge on opposite faces.
        const glm::vec3 sum = a.normal + b.normal;
        const glm::vec3 middleNormal = glm::length(sum) > 1e-3f ? glm::normalize(sum) : a.normal;
        const float reach = past / len;
        _vertices.push_back(corner(-reach, glm::vec2(0.0f), a.world, a.normal));
        _vertices.push_back(corner(1.0f + reach, glm::vec2(0.0f), b.world, b.normal));
        _vertices.push_back(corner(0.5f, out * kApex, 0.5f * (a.world + b.world), middleNormal));
    }
    return true;
}

}  // namespace engine::desktop
