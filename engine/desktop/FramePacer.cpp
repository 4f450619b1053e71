#include "engine/desktop/FramePacer.h"

namespace engine::desktop {

FramePacer::FramePacer(double refreshHz) {
    SetRefreshRate(refreshHz);
}

void FramePacer::SetRefreshRate(double hz) {
    _hz = hz > 0.0 ? hz : kUnknownRefreshHz;
    _period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _hz));
}

FramePacer::Clock::time_point FramePacer::FrameShown(Clock::time_point now) {
    if (!_started) {
        _started = true;
        _lastStart = now;
        return now;
    }
    const Clock::duration took = now - _lastStart;
    // The next frame starts one period after this one did, counted from the planned start rather
    // than the moment a sleep happened to end, so oversleeping does not add up over frames.
    const Clock::time_point next = _lastStart + _period;
    if (took >= std::chrono::duration_cast<Clock::duration>(_period * kPacedShare) || next <= now) {
        _lastStart = now;
        return now;
    }
    _lastStart = next;
    return next;
}

}  // namespace engine::desktop
