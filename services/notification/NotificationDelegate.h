#pragma once
// The handler of an event: it gets the one message of the post and returns nothing.
#include <functional>

#include "services/notification/NotificationMessage.h"

namespace Notification {

using NotificationDelegate = std::function<void(const NotificationMessage&)>;

}  // namespace Notification
