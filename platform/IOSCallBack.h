#pragma once
// IOSCallBack: how a video advertisement shown by the iOS part ended, reported by calling this
// component's methods by name with the text true (watched) or false. Each gives the game's sound
// back first (the show paused it), then tells the game on the event bus and reports the outcome to
// the backend when the reporting component exists: 10 watched, 20 not. A text that is not a
// boolean stops after the sound is back: nothing is posted or reported (FormatError).
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MessageReceiver.h"

namespace platform {

// The name is kept as the game's interface spells it.
class IOSCallBack : public engine::Component, public engine::MessageReceiver {
public:
    // The scene object that carries it; the native part calls it by this name.
    static constexpr const char* kObjectName = "IOSCallBack";
    static constexpr int kWatched = 10;
    static constexpr int kNotWatched = 20;

    // A rewarded video: posts "ViewAd". The name is kept as the game's interface spells it.
    void ShowRwardVideoCallback(const std::string& resultStr);
    // A full-screen video: posts "EnergyRecovery".
    void ShowVideoCallback(const std::string& resultStr);

    const engine::MessageTable& messageTable() const override;

private:
    void VideoEnded(const std::string& resultStr, std::string_view event);
};

}  // namespace platform
