/*
 * Keeps one process-wide service behind a function-local static and falls back to a service that
 * drops events, so Current can return a reference in every case.
 */
#include "platform/analytics/Analytics.h"

namespace platform {
namespace {

class NoAnalytics final : public Analytics {
public:
    using Analytics::LogEvent;
    void LogEvent(std::string_view, const Parameters&) override {}
};

std::shared_ptr<Analytics>& Installed() {
    static std::shared_ptr<Analytics> installed;
    return installed;
}

}  // namespace

Analytics& Analytics::Current() {
    static NoAnalytics none;
    const std::shared_ptr<Analytics>& installed = Installed();
    return installed ? *installed : static_cast<Analytics&>(none);
}

std::shared_ptr<Analytics> Analytics::Install(std::shared_ptr<Analytics> analytics) {
    // After the swap the parameter holds the former service, so returning it passes its ownership
    // on.
    std::swap(Installed(), analytics);
    return analytics;
}

}  // namespace platform
