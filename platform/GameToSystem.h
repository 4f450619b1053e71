#pragma once
// GameToSystem: the platform-neutral facade through which the game calls the phone's native part;
// each operation hands on to the Android bridge (AndroidSDKCore). Vibration alone is gated, by the
// settings' switch in Common: with it off, not even the bridge is called.
#include <string>

namespace platform {

class GameToSystem {
public:
    static void ShareGame();
    // Vibrates for that many milliseconds when vibration is switched on, else nothing.
    static void Vibrator(int milliseconds);
    static void ComposeEmail();
    static void OnCopy(const std::string& str);
    static void ShowMessage(const std::string& title, const std::string& message,
                            const std::string& ok);

    // How many vibrations were requested (and let through by the switch) in this process.
    static int vibrationCount();
};

}  // namespace platform
