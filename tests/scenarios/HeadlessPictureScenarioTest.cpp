// A headless run draws nothing, so every way of asking it for a picture is refused before the run
// starts, naming the reason, rather than ending a long run without the picture.
#include <gtest/gtest.h>

#include "ProcessRunner.h"

using namespace scenario;

TEST(HeadlessPictureScenario, AskingAHeadlessRunForAPictureIsRefusedBeforeItStarts) {
    const auto dir = FreshFolder("headless-picture");
    WriteText(dir / "shot.txt", "wait 0.1\nscreenshot " + (dir / "s.png").string() + "\n");
    const std::string data = (dir / "data").string();
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"the flag", {"--frames", "5", "--screenshot", (dir / "f.png").string()}, "--headless"},
        {"the script command", {"--script", (dir / "shot.txt").string()}, "line 2"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunPlozar(args);
        EXPECT_EQ(r.exitCode, 2) << c.name << ": a bad command line or script: " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ": " << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "data")) << c.name << ": nothing ran";
        EXPECT_FALSE(std::filesystem::exists(dir / "f.png")) << c.name << ": no picture";
        EXPECT_FALSE(std::filesystem::exists(dir / "s.png")) << c.name << ": no picture";
    }
}
