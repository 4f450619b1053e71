#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/desktop/DesktopBackend.h"
#include "engine/loop/HostSystem.h"

namespace {

std::unique_ptr<engine::desktop::DesktopBackend> OpenWindow(glm::ivec2 size) {
    engine::desktop::DesktopOptions options;
    options.size = size;
    options.vsync = false;
    std::string why;
    return engine::desktop::DesktopBackend::Open(options, &why);
}

}  // namespace

// The window's host: what goes on the clipboard comes back from it, the window's size is read in
// window points, and a host that outlives its window reads no size instead of a closed window.
TEST(SdlHostSystem, ClipboardRoundTripAndTheWindowsSizeUntilItCloses) {
    auto window = OpenWindow({640, 480});
    if (!window) GTEST_SKIP() << "no display here";
    const std::unique_ptr<engine::HostSystem> host = window->CreateHostSystem();
    ASSERT_NE(host, nullptr);

    const std::string address = "https://example.com/store?id=com.example.game&hl=en";
    std::string why;
    ASSERT_TRUE(host->SetClipboardText(address, &why)) << why;
    EXPECT_EQ(host->clipboardText(), address) << "the clipboard holds the text as given";

    EXPECT_EQ(host->windowSize(), glm::ivec2(640, 480)) << "the size the window was opened at";
    window.reset();
    EXPECT_EQ(host->windowSize(), glm::ivec2(0, 0)) << "no window, no size";
}
