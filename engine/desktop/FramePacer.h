#pragma once
// FramePacer: keeps a window from drawing faster than its display shows. Vsync is asked for, but a
// driver may refuse it or accept it and not wait (a virtual display, a hidden window), so the
// pacer looks at how long each frame really took: a frame shown well before one refresh period
// has passed waits out the rest of it, asleep. A swap that does wait for the display leaves
// nothing to wait for, so a working vsync is never fought.
#include <chrono>

namespace engine::desktop {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kUnknownRefreshHz = 60.0;
    // A frame that took at least this share of the period was paced by the display itself.
    static constexpr double kPacedShare = 0.9;

    // A refresh rate of 0 or less is unknown: 60 Hz.
    explicit FramePacer(double refreshHz = 0.0);

    void SetRefreshRate(double hz);
    double refreshRate() const { return _hz; }
    Clock::duration period() const { return _period; }

    // Called when a frame has been shown at `now`: the time the next frame may start (`now`
    // itself when there is nothing to wait for).
    Clock::time_point FrameShown(Clock::time_point now);

private:
    double _hz = kUnknownRefreshHz;
    Clock::duration _period{};
    Clock::time_point _lastStart{};
    bool _started = false;
};

}  // namespace engine::desktop
