/*
 * Keeps a list of target and handler pairs for each event name and calls them when the name is
 * posted. Register checks its arguments and hands over to AddValue, which does the storing. Lists
 * are emptied but never erased from the map, which is how a known name without handlers differs
 * from an unknown one. Dead targets are dropped when their name is posted.
 */
#include "services/notification/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/ArgumentNullError.h"

namespace Notification {

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::Register(EventName name, NotificationTarget target,
                                  NotificationDelegate action) {
    // All checks come before AddValue, so a rejected call does not even make the name known.
    if (name.isNull()) throw services::ArgumentNullError("name");
    if (target.isNull()) throw services::ArgumentNullError("target");
    if (!action) throw services::ArgumentNullError("action");
    AddValue(name.view(), std::move(target), std::move(action));
}

void NotificationCenter::AddValue(std::string_view key1, NotificationTarget key2,
                                  NotificationDelegate val) {
    auto found = _dic.find(key1);
    if (found == _dic.end()) found = _dic.emplace(std::string(key1), Handlers{}).first;
    Handlers& handlers = found->second;
    // A re-registration replaces the old handler and counts as the newest registration.
    std::erase_if(handlers, [&](const Entry& e) { return e.target.SameAs(key2); });
    handlers.push_back(
        {std::move(key2), std::make_shared<const NotificationDelegate>(std::move(val))});
}

void NotificationCenter::RemoveRegister(EventName name, NotificationTarget target) {
    if (name.isNull()) throw services::ArgumentNullError("name");
    const auto found = _dic.find(name.view());
    if (found == _dic.end()) {
        engine::Log::Info(kRemoveUnknown);
        return;
    }
    // Reached only for a known name: a null target removes nothing and logs nothing, whereas an
    // unknown name is logged first whatever the target.
    if (target.isNull()) return;
    std::erase_if(found->second, [&](const Entry& e) { return e.target.SameAs(target); });
}

void NotificationCenter::Post(EventName name, std::any obj) {
    if (name.isNull()) throw services::ArgumentNullError("name");
    const auto found = _dic.find(name.view());
    if (found == _dic.end()) {
        engine::Log::Info(kPostUnknown);
        return;
    }
    if (found->second.empty()) return;
    // Pruning before the copy keeps dead entries out of the snapshot and the stored list.
    std::erase_if(found->second, [](const Entry& e) { return !e.target.alive(); });
    const NotificationMessage message(std::string(name.view()), std::move(obj));
    // A snapshot: handlers may change this name's registrations while it is delivered.
    const Handlers snapshot = found->second;
    // The snapshot shares ownership of each handler, so one that unregisters itself stays alive
    // until it returns. A handler removed by an earlier one is still called in this post if its
    // target lives, and an exception ends the loop before the remaining handlers run.
    for (const Entry& entry : snapshot) {
        // A target destroyed by an earlier handler of this post is not called any more.
        if (!entry.target.alive()) continue;
        (*entry.action)(message);
    }
}

// Being const, this skips dead targets without dropping them, so the count can be below the stored
// list's size.
std::size_t NotificationCenter::HandlerCount(std::string_view name) const {
    const auto found = _dic.find(name);
    if (found == _dic.end()) return 0;
    return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(),
                                                  [](const Entry& e) { return e.target.alive(); }));
}

}  // namespace Notification
