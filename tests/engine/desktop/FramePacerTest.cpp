#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/desktop/FramePacer.h"

namespace {

using engine::desktop::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A window's frames on a clock of our own: each frame works for `work`, the swap then blocks
// for `swapWait` (a vsync that paces), and the pacer's wait is slept, overshooting by
// `oversleep` as a real sleep does.
struct PacedRun {
    double frames = 0;
    double seconds = 0;
    int sleeps = 0;
};

PacedRun Simulate(double refreshHz, microseconds work, microseconds swapWait,
                  microseconds oversleep, int frames) {
    FramePacer pacer(refreshHz);
    Clock::time_point now{};
    const Clock::time_point start = now;
    PacedRun run;
    for (int i = 0; i < frames; ++i) {
        now += work + swapWait;
        const Clock::time_point next = pacer.FrameShown(now);
        EXPECT_GE(next, now) << "the pacer never asks to start a frame in the past";
        if (next > now) {
            ++run.sleeps;
            now = next + oversleep;
        }
    }
    run.frames = frames;
    run.seconds = Seconds(now - start);
    return run;
}

struct PacingCase {
    const char* name;
    double refreshHz;       // as the display says; 0: unknown
    microseconds work;      // drawing the frame
    microseconds swapWait;  // the swap waiting for the display
    microseconds oversleep;
    double expectedFps;
    bool sleeps;  // whether the pacer has to sleep at all
};

void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, FramesComeAtTheDisplaysRate) {
    const PacingCase& c = GetParam();
    const PacedRun run = Simulate(c.refreshHz, c.work, c.swapWait, c.oversleep, 600);
    const double fps = run.frames / run.seconds;
    EXPECT_NEAR(fps, c.expectedFps, c.expectedFps * 0.01) << c.name;
    if (c.sleeps)
        EXPECT_GT(run.sleeps, 590) << c.name << ": the pacer sleeps out every early frame";
    else
        EXPECT_EQ(run.sleeps, 0) << c.name << ": a swap that waits leaves nothing to wait for";
}

INSTANTIATE_TEST_SUITE_P(Displays, FramePacing,
                         ::testing::Values(
                             // No vsync at all: a cheap frame would run at hundreds a second.
                             PacingCase{"NoVsync60", 60.0, microseconds(1500), microseconds(0),
                                        microseconds(0), 60.0, true},
                             PacingCase{"NoVsyncRefreshUnknown", 0.0, microseconds(1500),
                                        microseconds(0), microseconds(0), 60.0, true},
                             PacingCase{"NoVsync144", 144.0, microseconds(1500), microseconds(0),
                                        microseconds(0), 144.0, true},
                             // Sleeps that end late do not add up: the rate stays the display's.
                             PacingCase{"NoVsyncOversleeping", 60.0, microseconds(1500),
                                        microseconds(0), microseconds(900), 60.0, true},
                             // A vsync that paces: the swap takes up the rest of the period.
                             PacingCase{"Vsync60", 60.0, microseconds(4000), microseconds(12667),
                                        microseconds(0), 60.0, false},
                             // A frame that takes longer than a period is not slowed further.
                             PacingCase{"SlowFrames", 60.0, microseconds(25000), microseconds(0),
                                        microseconds(0), 40.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacer, RefreshRateUnknownIsSixtyHertz) {
    for (double hz : {0.0, -1.0}) {
        FramePacer pacer(hz);
        EXPECT_DOUBLE_EQ(pacer.refreshRate(), 60.0) << hz << " Hz means the display did not say";
        EXPECT_NEAR(Seconds(pacer.period()), 1.0 / 60.0, 1e-9);
    }
    FramePacer pacer(75.0);
    EXPECT_NEAR(Seconds(pacer.period()), 1.0 / 75.0, 1e-9) << "a display that says is believed";
    pacer.SetRefreshRate(0.0);
    EXPECT_DOUBLE_EQ(pacer.refreshRate(), 60.0) << "a display that stops saying falls back";
}

// After a stall (a dragged window, a debugger) the pacer does not rush to catch up.
TEST(FramePacer, AStallIsNotMadeUpWithAFlurryOfFrames) {
    FramePacer pacer(60.0);
    Clock::time_point now{};
    pacer.FrameShown(now);
    now += std::chrono::milliseconds(500);
    EXPECT_EQ(pacer.FrameShown(now), now) << "the stalled frame goes on at once";
    now += microseconds(1000);
    const Clock::time_point next = pacer.FrameShown(now);
    EXPECT_NEAR(Seconds(next - now), 1.0 / 60.0 - 0.001, 1e-6)
        << "the frame after it waits out its own period, not none";
}

}  // namespace
