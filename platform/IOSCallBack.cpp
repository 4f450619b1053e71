/*
 * Offers two entry points that differ only in the event they name and share VideoEnded for the
 * rest. Calls arrive by text, so the names in messageTable must match the caller's exactly,
 * spelling included.
 */
#include "platform/IOSCallBack.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "platform/BooleanText.h"
#include "platform/SocketManager.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"

namespace platform {

void IOSCallBack::ShowRwardVideoCallback(const std::string& resultStr) {
    VideoEnded(resultStr, services::NotificationKey::ViewRewardAd);
}

void IOSCallBack::ShowVideoCallback(const std::string& resultStr) {
    VideoEnded(resultStr, services::NotificationKey::ViewFullScreenAd);
}

void IOSCallBack::VideoEnded(const std::string& resultStr, std::string_view event) {
    if (auto* audio = world().FindService<engine::Audio>()) audio->SetPaused(false);
    const bool watched = ParseBoolean(resultStr);
    // The outcome travels with the event, so listeners are told of an unwatched video too.
    Notification::NotificationCenter::Default().Post(event, watched);
    // Without a live reporter only the report is skipped; the event has already gone out.
    if (SocketManager* reporter = SocketManager::instance.get())
        reporter->PostAdRecord(watched ? kWatched : kNotWatched);
}

const engine::MessageTable& IOSCallBack::messageTable() const {
    // Built on the first call and shared by all instances, as it holds member pointers and no
    // object.
    static const engine::MessageTable table =
        engine::MessageTable()
            .Add("ShowRwardVideoCallback", &IOSCallBack::ShowRwardVideoCallback)
            .Add("ShowVideoCallback", &IOSCallBack::ShowVideoCallback);
    return table;
}

}  // namespace platform
