// A straight shot that hits a cube standing just beyond the end line: the shot has left the line's
// volume before it touches the cube, so the game goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ProcessRunner.h"

using namespace scenario;

namespace {

struct Blocker {
    const char* name;
    double z;  // where the saved game's only cube, a 128, stands
};

std::ostream& operator<<(std::ostream& os, const Blocker& b) {
    return os << b.name;
}

class EndLineScenario : public ::testing::TestWithParam<Blocker> {};

TEST_P(EndLineScenario, AShotStoppedJustBeyondTheLineDoesNotEndTheGame) {
    const Blocker& b = GetParam();
    const auto dir = FreshFolder(std::string("plozar-endline-") + b.name);
    std::filesystem::create_directories(dir / "data");
    const std::string memento =
        "{\"score\":\"0\", \"cubesInfo\":[ {\"position\":\"(0.0, 1.3, " + std::to_string(b.z) +
        ")\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", \"cubeIndex\":\"6\"} ], "
        "\"bgColor\":\"22313FFF\", \"wallColor\":\"5D7599FF\"}";
    WriteText(dir / "data" / "preferences.json", nlohmann::json({{"Memento", memento}}).dump());
    WriteText(dir / "s.txt", "wait 1.0\npress 270 200\nrelease 270 200\nwait 1.0\n");
    const auto r =
        RunPlozar({"--headless", "--seed", "1", "--data-dir", (dir / "data").string(), "--dump",
                   (dir / "d.json").string(), "--script", (dir / "s.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "d.json");

    // The shot went: it lies beyond the line, in front of the 128 it pushed.
    const auto* blocker = FindObject(dump, "Stage/128");
    ASSERT_NE(blocker, nullptr) << "the saved 128 is back";
    const double blockerZ = (*blocker)["position"][2].get<double>();
    EXPECT_GE(blockerZ, b.z - 0.1) << "the 128 was not pulled toward the line";
    int shotsInTheBox = 0;
    for (const auto& o : dump["objects"]) {
        if (!o["state"].contains("CubeItem") || o["name"] == "128") continue;
        const double z = o["position"][2].get<double>();
        if (z > 6.5 && z < blockerZ) ++shotsInTheBox;
    }
    EXPECT_EQ(shotsInTheBox, 1) << "the shot crossed the line and stopped at the 128";
    const auto* panel = FindObject(dump, "Canvas/EndPanel");
    ASSERT_NE(panel, nullptr) << "the dump has the end panel";
    EXPECT_FALSE((*panel)["active"].get<bool>())
        << "the shot had left the line before it touched the 128: the game goes on";
}

INSTANTIATE_TEST_SUITE_P(Blockers, EndLineScenario,
                         ::testing::Values(Blocker{"Near", 10.5}, Blocker{"Farther", 11.5}),
                         [](const ::testing::TestParamInfo<Blocker>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
