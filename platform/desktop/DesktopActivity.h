#pragma once
// DesktopActivity: the desktop's stand-in for the phone's activity. It answers the four methods
// the game's bridge invokes as a desktop user would expect:
//   shareGame(String)             the address goes to the clipboard, and the log says so;
//   startVibrator(int)            there is no vibrator: a debug line (one per shot would flood
//                                 the console);
//   composeEmail(String, String)  the desktop's mail program opens a mailto: address with the
//                                 subject (a run without a desktop only logs what it would open);
//   isPad()                       answers later, as the phone's native part does, with a call by
//                                 name to SystemCallback.IsPad: true when the window's shorter
//                                 side is at least 600 logical pixels.
// Any other method, or a known name with other arguments, is one error line, as a missing Java
// method would be. It reaches the clipboard, the mail program and the window through the world's
// HostSystem; the world must outlive its installation.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ObjectMessenger.h"
#include "platform/Activity.h"

namespace engine {
class World;
}

namespace platform {

class DesktopActivity : public Activity {
public:
    static constexpr int kPadShortSide = 600;

    explicit DesktopActivity(engine::World& world);

    void Call(std::string_view method, const ActivityArguments& arguments) override;

private:
    void ShareGame(const std::string& url);
    void StartVibrator(std::int32_t milliseconds);
    void ComposeEmail(const std::string& address, const std::string& subject);
    void IsPad();

    engine::World* _world;
    engine::ObjectMessenger _messenger;
};

}  // namespace platform
