#pragma once
// A clock for tests: the instant is set by hand, and the zone is a fixed offset or, for summer
// time, a second offset from a given instant on.
#include <chrono>
#include <optional>

#include "services/common/Clock.h"

namespace services_test {

class TestClock : public services::Clock {
public:
    Instant now{};
    std::chrono::seconds offset{0};
    std::optional<std::chrono::sys_seconds> summerFrom;
    std::chrono::seconds summerOffset{0};

    Instant Now() const override { return now; }
    std::chrono::seconds UtcOffset(std::chrono::sys_seconds at) const override {
        return (summerFrom && at >= *summerFrom) ? summerOffset : offset;
    }
};

}  // namespace services_test
