#pragma once
// ActivityInstall: an activity installed for a scope, the one before it back at the scope's end
// (a test, a run of the program).
#include <memory>
#include <utility>

#include "platform/Activity.h"

namespace platform {

class ActivityInstall {
public:
    explicit ActivityInstall(std::shared_ptr<Activity> activity)
        : _previous(Activity::Install(std::move(activity))) {}
    ~ActivityInstall() { Activity::Install(std::move(_previous)); }
    ActivityInstall(const ActivityInstall&) = delete;
    ActivityInstall& operator=(const ActivityInstall&) = delete;

private:
    std::shared_ptr<Activity> _previous;
};

}  // namespace platform
