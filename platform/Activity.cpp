/*
 * Keeps one shared activity for the whole process; readers get their own reference to it.
 */
#include "platform/Activity.h"

#include <utility>

namespace platform {
namespace {

std::shared_ptr<Activity>& Current() {
    // Built on first use, so calls during static initialisation find it ready.
    static std::shared_ptr<Activity> current;
    return current;
}

}  // namespace

std::shared_ptr<Activity> Activity::currentActivity() {
    return Current();
}

std::shared_ptr<Activity> Activity::Install(std::shared_ptr<Activity> activity) {
    return std::exchange(Current(), std::move(activity));
}

}  // namespace platform
