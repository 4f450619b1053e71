// The developer lab run by the program: `load Lab` from a script, a press that sends the units
// walking (headless, read from the dump), and the lab drawn in a window, where the wireframe shows
// as thin edges rather than a filled shape.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "ProcessRunner.h"

using namespace scenario;

namespace {

// At 1280 x 1024 the lab's camera shows 32 x 25.6 world units centred on (3.5, 0): 40 pixels a
// unit, so world (x, z) is pixel (640 + 40 (x - 3.5), 512 + 40 z) from the bottom left.
constexpr const char* kPressAt = "760 452";  // world (6.5, -1.5), an open node

std::string LabScript(const std::string& extra) {
    return std::string("load Lab\nmove 640 512\nframes 5\npress ") + kPressAt + "\nrelease " +
           kPressAt + "\n" + extra;
}

double Distance2D(const nlohmann::json& position, double x, double z) {
    return std::hypot(position[0].get<double>() - x, position[2].get<double>() - z);
}

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
    const stbi_uc* at(int x, int y) const {
        return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
};

bool Near(const stbi_uc* px, int r, int g, int b, int tolerance) {
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance &&
           std::abs(px[2] - b) <= tolerance;
}

}  // namespace

TEST(LabScenario, APressSendsTheUnitsWalking) {
    const auto dir = FreshFolder("lab");
    WriteText(dir / "s.txt", LabScript("wait 12\n"));  // the longest way is about 50 units
    const auto r = RunPlozar({"--headless", "--size", "1280x1024", "--seed", "1", "--data-dir",
                              (dir / "data").string(), "--script", (dir / "s.txt").string(),
                              "--dump", (dir / "d.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "d.json");
    EXPECT_EQ(dump["scene"], "Lab") << "the script loaded the lab";
    const auto* clicks = FindObject(dump, "LabClicks");
    ASSERT_NE(clicks, nullptr) << "the dump has the lab's click listener";
    EXPECT_EQ((*clicks)["state"]["LabClicks"]["clicks"], 1) << "one scripted press, one click";
    EXPECT_LT(Distance2D((*clicks)["state"]["LabClicks"]["lastTarget"], 6.5, -1.5), 0.05)
        << "the press lands where the camera shows that point";
    const struct {
        const char* name;
        double x, z;
    } starts[] = {{"UnitA", -10.5, -8.5}, {"UnitB", -10.5, 0.5}, {"UnitC", -10.5, 8.5}};
    for (const auto& s : starts) {
        const auto* unit = FindObject(dump, s.name);
        ASSERT_NE(unit, nullptr) << s.name;
        EXPECT_GT(Distance2D((*unit)["position"], s.x, s.z), 10.0) << s.name << " walked away";
        EXPECT_LT(Distance2D((*unit)["position"], 6.5, -1.5), 3.0) << s.name << " to the press";
        EXPECT_GT((*unit)["state"]["Unit"]["wayPoints"].get<int>(), 0) << s.name;
    }
    int errors = 0;
    bool built = false;
    for (const auto& line : dump["log"]) {
        errors += line["level"] == "error";
        built |= line["text"] == "Grid size = 480";
    }
    EXPECT_TRUE(built) << "the grid logs its node count";
    EXPECT_EQ(errors, 0) << "a press on open ground logs no error";
}

TEST(LabScenario, TheLabIsDrawnWithAWireframeOfThinEdges) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("lab-window");
    WriteText(dir / "s.txt", LabScript("wait 1.5\n"));
    const auto r =
        RunPlozar({"--size", "1280x1024", "--data-dir", (dir / "data").string(), "--script",
                   (dir / "s.txt").string(), "--screenshot", (dir / "lab.png").string()},
                  "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Picture p;
    int channels = 0;
    p.pixels.reset(
        stbi_load((dir / "lab.png").string().c_str(), &p.width, &p.height, &channels, 3));
    ASSERT_TRUE(p.pixels) << "lab.png is a PNG";
    ASSERT_EQ(p.width, 1280) << "the screenshot has the window's width";
    ASSERT_EQ(p.height, 1024) << "the screenshot has the window's height";

    EXPECT_TRUE(Near(p.at(2, p.height - 3), 26, 31, 41, 3)) << "the lab's background in a corner";
    int tiles = 0, ribbon = 0;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            tiles += Near(p.at(x, y), 209, 219, 230, 3);  // walkable tiles, flat
            ribbon += Near(p.at(x, y), 250, 158, 51, 3);  // the first unit's path, flat
        }
    EXPECT_GT(tiles, 40000) << "the grid's walkable tiles cover much of the picture";
    EXPECT_GT(ribbon, 40) << "the orange unit's way is drawn";

    // The torus stands at world (16.5, 4): pixel (1160, 352) from the top.
    int wire = 0, thick = 0, background = 0, total = 0;
    for (int y = 252; y < 452; ++y)
        for (int x = 1060; x < 1260; ++x) {
            ++total;
            const stbi_uc* px = p.at(x, y);
            background += Near(px, 26, 31, 41, 3);
            if (px[2] < 200 || px[1] < 180 || px[0] > 180) continue;  // not the cyan wire
            ++wire;
            auto cyan = [&](int dx, int dy) {
                const stbi_uc* q = p.at(x + dx, y + dy);
                return q[2] >= 200 && q[1] >= 180 && q[0] <= 180;
            };
            thick += cyan(3, 0) && cyan(0, 3) && cyan(-3, 0) && cyan(0, -3);
        }
    EXPECT_GT(wire, total / 20) << "the wireframe's edges are drawn in its colour";
    EXPECT_GT(background, total / 4) << "between its edges the background shows";
    // The edge smoothing widens each line by a pixel or so (about a third of the wire pixels then
    // have wire all around); a filled shape has nearly all of them so.
    EXPECT_LT(thick, wire / 2) << "edges are lines: few wire pixels have wire all around them";
}
