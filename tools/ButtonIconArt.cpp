/*
 * Builds each icon as a function from a point to a signed distance, then turns that distance into
 * alpha one pixel at a time. Small makers return closures over their parameters, and these nest
 * through union and cut into whole icons, held by name in a table built on first use. The name
 * list and the drawing both read that table, so an icon added there is listed and drawable at
 * once.
 */
#include "ButtonIconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace tools {

namespace {

using glm::vec2;
// A shape: the signed distance from a point (icon units: -1 to 1 across, y up) to its edge,
// negative inside.
using Shape = std::function<float(vec2)>;

constexpr float kPi = 3.14159265f;

// Counter-clockwise, as y points up: (1, 0) turned by pi/2 gives (0, 1). Shapes pass their own
// turn negated, which brings the point into the shape's frame instead of turning the shape.
vec2 Turn(vec2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

Shape Circle(vec2 centre, float radius) {
    return [=](vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Ellipse(vec2 centre, vec2 radii, float turn) {
    // Close enough to a distance near the edge, which is all the coverage needs.
    return [=](vec2 p) {
        const vec2 q = Turn(p - centre, -turn) / radii;
        // k is 1 on the edge in every direction. Scaling by the smaller radius understates
        // distance along the longer one: with radii 0.22 and 0.16, a point 0.33 out on the long
        // axis gives 0.08, not 0.11.
        const float k = glm::length(q);
        return (k - 1.0f) * std::min(radii.x, radii.y);
    };
}

Shape Box(vec2 centre, vec2 half, float rounding, float turn = 0.0f) {
    return [=](vec2 p) {
        // The half size is shrunk by the rounding and grown back at the end, so rounded corners
        // stay within the given size. The rounding must not exceed either half.
        const vec2 q = glm::abs(Turn(p - centre, -turn)) - half + vec2(rounding);
        // The first term counts outside the shrunk box, the second inside it. At the centre of a
        // 0.3 x 0.56 box rounded by 0.1, q is (-0.2, -0.46) and the result -0.3.
        return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
    };
}

Shape Capsule(vec2 a, vec2 b, float radius) {
    return [=](vec2 p) {
        const vec2 pa = p - a, ba = b - a;
        // The nearest point's place along the segment; the clamp makes the ends round. The two
        // ends must differ, or this divides by zero.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

// A closed polygon, corners in order (either way round).
Shape Polygon(std::vector<vec2> v) {
    return [v = std::move(v)](vec2 p) {
        // Squared until the return, so one root serves all edges. At least one corner is required.
        float d = glm::dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const vec2 e = v[j] - v[i], w = p - v[i];
            const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // Each edge crossed by a level ray from p flips the sign, so an odd count means
            // inside. Pairing >= with < keeps a corner level with p from counting twice.
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

// A band of that width along a circle, between two angles (radians, counter-clockwise from +x),
// with round ends.
Shape Arc(vec2 centre, float radius, float from, float to, float width) {
    return [=](vec2 p) {
        const vec2 q = p - centre;
        float a = std::atan2(q.y, q.x);
        // atan2 gives -pi to pi, while an arc may run past pi. From 0.5, an angle of -2.0 becomes
        // 4.28. Angles are only raised, so the start must not lie below -pi.
        while (a < from)
            a += 2.0f * kPi;
        if (a <= to) return std::abs(glm::length(q) - radius) - width * 0.5f;
        const vec2 ends[2] = {centre + radius * vec2(std::cos(from), std::sin(from)),
                              centre + radius * vec2(std::cos(to), std::sin(to))};
        return std::min(glm::length(p - ends[0]), glm::length(p - ends[1])) - width * 0.5f;
    };
}

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](vec2 p) {
        // An empty list therefore gives a shape that is outside everywhere.
        float d = 1e9f;
        for (const Shape& s : parts)
            d = std::min(d, s(p));
        return d;
    };
}

Shape Cut(Shape shape, Shape hole) {
    // Inside the hole its negated distance is positive and wins: at the gear's centre, max(-0.56,
    // 0.24) is 0.24, which is outside.
    return [=](vec2 p) { return std::max(shape(p), -hole(p)); };
}

// Struck through from top left to bottom right, with a gap either side of the stroke.
Shape Struck(Shape shape) {
    const vec2 a(-0.78f, 0.78f), b(0.78f, -0.78f);
    // The cut must come before the union, or it would remove the stroke too. Radii 0.2 and 0.085
    // leave a gap of 0.115 on each side.
    return Union({Cut(std::move(shape), Capsule(a, b, 0.2f)), Capsule(a, b, 0.085f)});
}

Shape Gear() {
    std::vector<Shape> parts{Circle({0, 0}, 0.56f)};
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        // Each tooth spans 0.49 to 0.83 from the centre, so it overlaps the 0.56 disc and leaves
        // no seam.
        parts.push_back(Box(vec2(std::cos(a), std::sin(a)) * 0.66f, {0.17f, 0.14f}, 0.05f, a));
    }
    return Cut(Union(std::move(parts)), Circle({0, 0}, 0.24f));
}

Shape Speaker() {
    return Union({Box({-0.5f, 0.0f}, {0.17f, 0.22f}, 0.05f),
                  Polygon({{-0.42f, -0.22f}, {0.02f, -0.6f}, {0.02f, 0.6f}, {-0.42f, 0.22f}})});
}

Shape Note() {
    return Union({Ellipse({-0.42f, -0.5f}, {0.22f, 0.16f}, 0.45f),
                  Ellipse({0.42f, -0.36f}, {0.22f, 0.16f}, 0.45f),
                  Capsule({-0.23f, -0.45f}, {-0.23f, 0.5f}, 0.055f),
                  Capsule({0.61f, -0.31f}, {0.61f, 0.64f}, 0.055f),
                  Polygon({{-0.285f, 0.36f}, {0.665f, 0.5f}, {0.665f, 0.72f}, {-0.285f, 0.58f}})});
}

Shape Phone() {
    return Union({Cut(Box({0, 0}, {0.3f, 0.56f}, 0.1f), Box({0, 0.02f}, {0.21f, 0.42f}, 0.04f)),
                  Circle({0, -0.49f}, 0.04f)});
}

Shape Shakes() {
    std::vector<Shape> parts;
    for (float side : {-1.0f, 1.0f}) {
        // The sign of side mirrors the zigzag, so both bulge away from the phone.
        const float x = side * 0.5f, out = side * 0.16f;
        parts.push_back(Capsule({x, 0.36f}, {x + out, 0.18f}, 0.05f));
        parts.push_back(Capsule({x + out, 0.18f}, {x, 0.0f}, 0.05f));
        parts.push_back(Capsule({x, 0.0f}, {x + out, -0.18f}, 0.05f));
        parts.push_back(Capsule({x + out, -0.18f}, {x, -0.36f}, 0.05f));
    }
    return Union(std::move(parts));
}

Shape Screen() {
    return Union(
        {Cut(Box({0, 0.06f}, {0.78f, 0.52f}, 0.14f), Box({0, 0.06f}, {0.66f, 0.4f}, 0.06f)),
         Polygon({{-0.16f, -0.16f}, {-0.16f, 0.28f}, {0.24f, 0.06f}}),
         Capsule({-0.3f, -0.66f}, {0.3f, -0.66f}, 0.06f)});
}

const std::map<std::string, Shape>& Icons() {
    // Built once, on the first call; the references handed out stay valid until the program exits.
    static const std::map<std::string, Shape> icons = [] {
        std::map<std::string, Shape> m;
        m["Settings"] = Gear();
        m["Back"] = Union({Capsule({-0.55f, 0.0f}, {0.6f, 0.0f}, 0.09f),
                           Capsule({-0.58f, 0.0f}, {-0.12f, 0.46f}, 0.09f),
                           Capsule({-0.58f, 0.0f}, {-0.12f, -0.46f}, 0.09f)});
        m["Sound"] = Union({Speaker(), Arc({0.02f, 0.0f}, 0.3f, -0.8f, 0.8f, 0.1f),
                            Arc({0.02f, 0.0f}, 0.56f, -0.85f, 0.85f, 0.1f)});
        m["SoundOff"] = Union({Speaker(), Capsule({0.26f, -0.24f}, {0.72f, 0.24f}, 0.07f),
                               Capsule({0.26f, 0.24f}, {0.72f, -0.24f}, 0.07f)});
        m["Music"] = Note();
        m["MusicOff"] = Struck(Note());
        m["Vibration"] = Union({Phone(), Shakes()});
        m["VibrationOff"] = Struck(Union({Phone(), Shakes()}));
        m["Ad"] = Screen();
        m["NoAds"] = Struck(Screen());
        m["Close"] = Union({Capsule({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.1f),
                            Capsule({-0.5f, 0.5f}, {0.5f, -0.5f}, 0.1f)});
        m["Home"] = Union(
            {Polygon({{-0.72f, 0.02f}, {0.0f, 0.7f}, {0.72f, 0.02f}}),
             Cut(Box({0, -0.3f}, {0.5f, 0.38f}, 0.05f), Box({0, -0.46f}, {0.14f, 0.24f}, 0.04f))});
        // The sweep of 1.7 pi leaves a gap of 54 degrees, and the arrowhead covers the arc's start
        // near (0.44, 0.24).
        m["Restart"] = Union({Arc({0, 0}, 0.5f, 0.5f, 0.5f + 1.7f * kPi, 0.14f),
                              Polygon({{0.26f, 0.28f}, {0.72f, 0.58f}, {0.62f, 0.06f}})});
        return m;
    }();
    return icons;
}

}  // namespace

const std::vector<std::string>& ButtonIconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, shape] : Icons())
            n.push_back(name);
        return n;
    }();
    return names;
}

IconImage DrawButtonIcon(const std::string& name, int size) {
    IconImage image;
    const auto it = Icons().find(name);
    if (it == Icons().end() || size <= 0) return image;
    image.size = size;
    // Colour stays white even where alpha becomes 0, so scaling the picture brings in no dark
    // fringe.
    image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
    // The icon's -1..1 square fills the picture less a margin of a sixteenth on each side, so a
    // button's edge never crops it.
    const float margin = static_cast<float>(size) / 16.0f;
    const float unitsPerPixel = 2.0f / (static_cast<float>(size) - 2.0f * margin);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres and flips y, since rows run downwards. At size 128 the margin
            // is 8 and a pixel is 2/112 of a unit.
            const vec2 p((static_cast<float>(x) + 0.5f - size * 0.5f) * unitsPerPixel,
                         (size * 0.5f - static_cast<float>(y) - 0.5f) * unitsPerPixel);
            const float d = it->second(p) / unitsPerPixel;  // in pixels
            // The edge ramp is one pixel wide: d = 0 gives half coverage, and d = -0.25 gives
            // 0.75, stored as 191.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

}  // namespace tools
