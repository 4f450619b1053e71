// The scene on screens of every shape: the whole board and its controls stay on the screen.
#include "ClassicFixture.h"
#include "engine/ui/RectTransform.h"

using board_test::ClassicFixture;

namespace glm {
void PrintTo(const ivec2& v, std::ostream* os) {
    *os << v.x << "x" << v.y;
}
}  // namespace glm

namespace {

class ScreenShapeTest : public ClassicFixture, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(ScreenShapeTest, EveryControlIsOnTheScreen) {
    const glm::ivec2 size = GetParam();
    input->SetScreenSize(size);
    Build();
    for (const char* panel : {"Canvas/GameWonPanel", "Canvas/GameOverPanel"})
        Object(panel).SetActive(true);
    Frames(1);
    for (const char* path :
         {"Canvas/Board", "Canvas/ScoreBox", "Canvas/BestBox", "Canvas/MenuBtn",
          "Canvas/NewGameBtn", "Canvas/GameWonPanel/Card", "Canvas/GameOverPanel/Card"}) {
        const engine::Rect r = Object(path).GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.min.x, 0.0f) << path << " starts inside the left edge on " << size.x << "x"
                                 << size.y;
        EXPECT_GE(r.min.y, 0.0f) << path << " starts above the bottom edge";
        EXPECT_LE(r.max().x, static_cast<float>(size.x)) << path << " ends inside the right edge";
        EXPECT_LE(r.max().y, static_cast<float>(size.y)) << path << " ends below the top edge";
        const float shortSide = static_cast<float>(std::min(size.x, size.y));
        EXPECT_GT(r.width(), (std::string(path) == "Canvas/Board" ? 0.5f : 0.15f) * shortSide)
            << path << " is not shrunk away";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(900, 600),
                                           glm::ivec2(1280, 720), glm::ivec2(480, 1040),
                                           glm::ivec2(1080, 2400), glm::ivec2(1536, 2048)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
