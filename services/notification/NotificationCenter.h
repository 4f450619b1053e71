#pragma once
// NotificationCenter: the event bus. Events are named by strings; each pair of name and target has
// at most one handler, and a post calls the name's handlers synchronously, in registration order,
// with one shared message. A name once registered stays known (with no handlers, posting it is
// silent); a name never registered is logged when posted or removed from.
//
// Shaped for safety where the game's listeners are components: delivery walks a snapshot, so a
// handler may register or remove handlers of the event being delivered (changes count from the
// next post), and a scene-object or component target that was destroyed without removing itself
// is skipped and dropped instead of being called. Handlers' failures reach the poster unchanged.
//
// Default() is the process-wide bus the game uses; tests may build their own.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/notification/EventName.h"
#include "services/notification/NotificationDelegate.h"
#include "services/notification/NotificationMessage.h"
#include "services/notification/NotificationTarget.h"

namespace Notification {

class NotificationCenter {
public:
    static constexpr std::string_view kPostUnknown = "抛通知操作：没有这个通知";
    static constexpr std::string_view kRemoveUnknown = "移除操作：没有这个通知";

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide bus, created on first use and never replaced.
    static NotificationCenter& Default();

    // Adds or replaces target's handler for name. A null name, target or handler is rejected
    // with services::ArgumentNullError naming the parameter; nothing is stored then.
    void Register(EventName name, NotificationTarget target, NotificationDelegate action);
    // Removes target's handler for name; the name stays known.
    void RemoveRegister(EventName name, NotificationTarget target);
    // Calls every handler of name with one message carrying name and obj.
    void Post(EventName name, std::any obj = {});
    // The two-level insert behind Register, without its checks.
    void AddValue(std::string_view key1, NotificationTarget key2, NotificationDelegate val);

    bool IsKnown(std::string_view name) const { return _dic.find(name) != _dic.end(); }
    // Live handlers registered under name.
    std::size_t HandlerCount(std::string_view name) const;

private:
    struct Entry {
        NotificationTarget target;
        std::shared_ptr<const NotificationDelegate> action;
    };
    using Handlers = std::vector<Entry>;

    std::map<std::string, Handlers, std::less<>> _dic;
};

}  // namespace Notification
