// The board drawn in a real window (skipped without a display; scripts/test.sh runs the suite
// under xvfb-run): a game in progress, the won panel and the game-over panel, each captured to
// a PNG in the temporary folder and checked at a few telling pixels.
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ClassicFixture.h"
#include "board/TileStyleHolder.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

using board::MoveDirection;
using board_test::Board;
using board_test::ClassicFixture;

namespace {

// Channels run from 0 to 255, as stb_image loads them; int lets Near take signed differences.
struct Rgb {
    int r, g, b;
};

// SetUp opens the window and builds the board. Capture must run before At, FaceOf or CountNear,
// because those read the image it loads rather than the live window.
class ClassicWindowTest : public ClassicFixture {
protected:
    // A skip leaves before the base SetUp and before the window opens. GoogleTest then leaves out
    // the test body but still calls TearDown, with backend null.
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // A DISPLAY that is set but empty counts as no display.
        if (!display || !*display) GTEST_SKIP() << "no display";
        ClassicFixture::SetUp();
        engine::desktop::DesktopOptions options;
        options.title = "plozar classic test";
        options.assetFolders = engine::Resources::Roots();
        options.vsync = false;
        std::string why;
        backend = engine::desktop::DesktopBackend::Open(options, &why);
        ASSERT_TRUE(backend) << "the window opens: " << why;
        Build();
    }
    // Runs frames in the window, then captures the last one.
    void Capture(const std::string& name, int frames = 30) {
        // Each turn feeds events, advances the world by the fixed kFrame and draws it, so how far
        // an animation has run depends on the number of frames and not on the machine's speed.
        for (int i = 0; i < frames; ++i) {
            backend->PumpEvents(world);
            world.Frame(testing_support::kFrame);
            backend->Present(world);
        }
        const auto folder = std::filesystem::temp_directory_path() / "plozar-classic-window";
        std::filesystem::create_directories(folder);
        file = (folder / (name + ".png")).string();
        std::string err;
        ASSERT_TRUE(backend->SaveScreenshot(file, &err)) << "the frame is saved: " << err;
        int channels = 0;
        // The final 3 asks for RGB whatever the file holds, which At relies on when it steps three
        // bytes per pixel. The reset also frees the image of an earlier capture.
        pixels.reset(stbi_load(file.c_str(), &width, &height, &channels, 3));
        ASSERT_TRUE(pixels) << "the saved frame reads back: " << file;
        std::printf("screenshot: %s\n", file.c_str());
    }
    // The pixel at a point of the screen (origin bottom-left, as the UI's rectangles).
    Rgb At(glm::vec2 screen) const {
        // The image's row 0 is its top, so y is flipped: in an image 960 high, screen y 2 is row
        // 957.
        const int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
        const stbi_uc* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
    engine::Rect RectOf(const std::string& path) {
        return Object(path).GetComponent<engine::RectTransform>()->screenRect();
    }
    // Inside a cell's rounded face, clear of its number.
    Rgb FaceOf(int row, int column) {
        // A fifth of the way in from the lower left corner: a cell 100 wide starting at x 50 is
        // read at x 70.
        const engine::Rect r =
            TileAt(row, column).gameObject().GetComponent<engine::RectTransform>()->screenRect();
        return At({r.min.x + r.width() * 0.2f, r.min.y + r.height() * 0.2f});
    }
    // The tolerance is per channel and inclusive: at 6, a red of 36 is near 30 and 37 is not.
    static bool Near(Rgb a, Rgb b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // The expected colour comes from the scene's own styles, so restyling a tile needs no change
    // here. The number must have a style; callers handle 0 themselves.
    Rgb StyleFace(int number) {
        const auto& holder = *gm().TileStyleHolder;
        const auto& c =
            holder.TileStyles[static_cast<std::size_t>(holder.GetIndexOfNumber(number))].TileColor;
        return {c.r, c.g, c.b};
    }
    // Samples every second pixel both ways, so a count of 100 stands for about 400 matching
    // pixels.
    int CountNear(const engine::Rect& area, Rgb color, int tolerance = 10) {
        int n = 0;
        for (float y = area.min.y; y < area.max().y; y += 2.0f)
            for (float x = area.min.x; x < area.max().x; x += 2.0f)
                n += Near(At({x, y}), color, tolerance);
        return n;
    }

    std::unique_ptr<engine::desktop::DesktopBackend> backend;
    std::string file;
    int width = 0, height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

constexpr Rgb kBackground{30, 38, 51};
constexpr Rgb kSlot{58, 71, 90};

TEST_F(ClassicWindowTest, AGameInProgressShowsEveryNumberInItsColours) {
    // Down slides columns 0, 2 and 3 and merges nothing, so all twelve numbers from 2 to 4096 stay
    // on show and no 2048 is made that would raise the won panel. One new number leaves three
    // empty slots.
    Set({2, 4, 8, 16, 256, 128, 64, 32, 512, 1024, 2048, 0, 0, 4096, 0, 0});
    gm().Move(MoveDirection::Down);
    Capture("classic-in-progress");
    EXPECT_TRUE(Near(At({2, 2}), kBackground)) << file << ": the corner is the background";
    EXPECT_TRUE(Near(At({538, 958}), kBackground)) << "the far corner is the background too";
    const Board b = Read();
    for (int i = 0; i < 16; ++i) {
        const int n = b[static_cast<std::size_t>(i)];
        const Rgb face = FaceOf(i / 4, i % 4);
        const Rgb want = n == 0 ? kSlot : StyleFace(n);
        EXPECT_TRUE(Near(face, want)) << file << ": cell " << i << " holding " << n << " shows "
                                      << face.r << "," << face.g << "," << face.b;
    }
    EXPECT_GT(CountNear(RectOf("Canvas/ScoreBox/Value"), {255, 255, 255}, 30), 20)
        << "the score is written in white";
}

TEST_F(ClassicWindowTest, TheWonPanelCoversTheBoardWithItsGoldTitle) {
    Set({1024, 1024, 512, 256, 128, 64, 32, 16, 8, 4, 2, 0, 0, 0, 0, 0});
    gm().Move(MoveDirection::Left);
    ASSERT_TRUE(Shown("Canvas/GameWonPanel")) << "the winning move shows the won panel";
    Capture("classic-won");
    EXPECT_GT(CountNear(RectOf("Canvas/GameWonPanel/Card/Title"), {255, 210, 63}, 30), 100)
        << file << ": the title is gold";
    // This corner is plain background without a panel, so its channels must now add up to less
    // than 30 + 38 + 51 = 119.
    const Rgb veiled = At({3, 3});
    EXPECT_LT(veiled.r + veiled.g + veiled.b, kBackground.r + kBackground.g + kBackground.b)
        << "the veil darkens what lies behind";
    EXPECT_GT(CountNear(RectOf("Canvas/GameWonPanel/Card/ContinueBtn"), {63, 181, 150}, 12), 500)
        << "the continue button is drawn";
}

TEST_F(ClassicWindowTest, TheGameOverPanelShowsTheFinalScore) {
    Set({8, 16, 8, 16, 16, 8, 16, 8, 8, 16, 8, 16, 0, 32, 64, 128});
    // The move below merges nothing, so the score is still 1516 when the game ends.
    tracker().Score(1516);
    gm().Move(MoveDirection::Left);
    ASSERT_TRUE(Shown("Canvas/GameOverPanel")) << "the last move with no pair left ends the game";
    Capture("classic-game-over");
    EXPECT_EQ(TextAt("Canvas/GameOverPanel/Card/FinalScore"), "1516")
        << "the game-over panel shows the final score";
    // The text check above reads the label's content; this one shows that it really reaches the
    // screen.
    EXPECT_GT(CountNear(RectOf("Canvas/GameOverPanel/Card/FinalScore"), {255, 255, 255}, 30), 100)
        << file << ": the final score is written large";
    EXPECT_GT(CountNear(RectOf("Canvas/GameOverPanel/Card/NewGameBtn"), {243, 156, 74}, 12), 500)
        << "the new game button is drawn";
}

}  // namespace
