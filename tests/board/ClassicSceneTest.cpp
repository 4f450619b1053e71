// The scene on screens of every shape: the whole board and its controls stay on the screen, and
// its ways back to the menu show their icon.
#include "ClassicFixture.h"
#include "engine/ui/RectTransform.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"
#include "support/ButtonIcons.h"
#include "support/ParamNames.h"

using board_test::ClassicFixture;

namespace glm {
// Placed in the vector's own namespace because the test library finds it by argument-dependent
// lookup; a failing case then shows its screen as 540x960.
void PrintTo(const ivec2& v, std::ostream* os) {
    *os << v.x << "x" << v.y;
}
}  // namespace glm

namespace {

// The parameter comes in through WithParamInterface because ClassicFixture already derives from
// the test base class, which must not be inherited twice.
class ScreenShapeTest : public ClassicFixture, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(ScreenShapeTest, EveryControlIsOnTheScreen) {
    const glm::ivec2 size = GetParam();
    // Replaces the fixture's 540 x 960 before the scene is built, so the very first layout is
    // already made for this shape.
    input->SetScreenSize(size);
    Build();
    // Both end-of-game panels are switched on so that their cards are laid out too; the frame
    // after this gives them their rectangles.
    for (const char* panel : {"Canvas/GameWonPanel", "Canvas/GameOverPanel"})
        Object(panel).SetActive(true);
    Frames(1);
    for (const char* path :
         {"Canvas/Board", "Canvas/ScoreBox", "Canvas/BestBox", "Canvas/MenuBtn",
          "Canvas/NewGameBtn", "Canvas/GameWonPanel/Card", "Canvas/GameOverPanel/Card"}) {
        // Screen rectangles have their origin at the bottom left with y growing upwards, so min.y
        // is tested against the bottom edge and max().y against the top.
        const engine::Rect r = Object(path).GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.min.x, 0.0f) << path << " starts inside the left edge on " << size.x << "x"
                                 << size.y;
        EXPECT_GE(r.min.y, 0.0f) << path << " starts above the bottom edge";
        EXPECT_LE(r.max().x, static_cast<float>(size.x)) << path << " ends inside the right edge";
        EXPECT_LE(r.max().y, static_cast<float>(size.y)) << path << " ends below the top edge";
        const float shortSide = static_cast<float>(std::min(size.x, size.y));
        // Being on the screen is not enough, as a control shrunk to nothing would pass. On 1280 x
        // 720 the short side is 720, so the board must be wider than 360 pixels and every other
        // control wider than 108.
        EXPECT_GT(r.width(), (std::string(path) == "Canvas/Board" ? 0.5f : 0.15f) * shortSide)
            << path << " is not shrunk away";
    }
}

// Mixes tall phones, a tablet shape and two landscape screens, so both width and height get to be
// the side that limits the layout.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(900, 600),
                                           glm::ivec2(1280, 720), glm::ivec2(480, 1040),
                                           glm::ivec2(1080, 2400), glm::ivec2(1536, 2048)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, which a
                             // plain x between the two numbers respects.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace

namespace {

// One button on one screen. The caption key is a view that does not own its text; the cases below
// point it at the language table's key constants.
struct ClassicIconCase {
    std::string name;
    std::string path;
    std::string sprite;
    std::string_view captionKey;
    glm::ivec2 screen;
};

void PrintTo(const ClassicIconCase& c, std::ostream* os) {
    *os << c.name;
}

class ClassicIcons : public ClassicFixture,
                     public ::testing::WithParamInterface<ClassicIconCase> {};

// The ways back to the menu carry the back icon beside their caption, with a hit area a finger
// finds on the smallest phone screen too; the buttons beside them keep their captions.
TEST_P(ClassicIcons, TheMenuButtonsShowTheBackIconBesideTheirCaption) {
    // The panel is opened in every case, also for the top row's button, so a single path of steps
    // serves both places.
    const ClassicIconCase& c = GetParam();
    input->SetScreenSize(c.screen);
    Build();
    Object("Canvas/GameOverPanel").SetActive(true);
    Frames(1);
    EXPECT_TRUE(testing_support::ShowsIcon(world, c.path, c.sprite));
    // Compares with the language table instead of a fixed word, so the check holds in whichever
    // language is active.
    EXPECT_EQ(TextAt(c.path + "/Text"), services::Language::GetNativeLanguage(c.captionKey))
        << c.path << " keeps its caption";
    const engine::Rect hit = Object(c.path).GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect again =
        Object("Canvas/NewGameBtn").GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_GE(again.height(), testing_support::kMinHitPixels) << "the new-game button too";
    // Only the top row's menu button shares its row with the new-game button. The panel's button
    // sits on a card of its own, so its position relative to that button is not compared.
    if (c.path == "Canvas/MenuBtn") {
        EXPECT_FALSE(testing_support::Overlap(hit, again)) << "the pair stand apart";
    }
}

// Each button is tried on two screens of the same shape. The smaller has two thirds of the larger
// one's width and height, so a control that merely scales with the screen would drop from 60
// pixels to 40.
INSTANTIATE_TEST_SUITE_P(Buttons, ClassicIcons,
                         ::testing::Values(ClassicIconCase{"TopRow",
                                                           "Canvas/MenuBtn",
                                                           "Icon/Back",
                                                           services::LanguageKey::Game_Menu,
                                                           {540, 960}},
                                           ClassicIconCase{"TopRowOnASmallPhone",
                                                           "Canvas/MenuBtn",
                                                           "Icon/Back",
                                                           services::LanguageKey::Game_Menu,
                                                           {360, 640}},
                                           ClassicIconCase{"GameOverPanel",
                                                           "Canvas/GameOverPanel/Card/MenuBtn",
                                                           "Icon/Back",
                                                           services::LanguageKey::Game_Menu,
                                                           {540, 960}},
                                           ClassicIconCase{"GameOverPanelOnASmallPhone",
                                                           "Canvas/GameOverPanel/Card/MenuBtn",
                                                           "Icon/Back",
                                                           services::LanguageKey::Game_Menu,
                                                           {360, 640}}),
                         testing_support::NameField());

}  // namespace
