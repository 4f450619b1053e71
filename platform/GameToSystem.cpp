/*
 * Passes each call straight to the Android bridge with its arguments unchanged, keeping no state
 * but a process-wide count of vibrations.
 */
#include "platform/GameToSystem.h"

#include "platform/AndroidSDKCore.h"
#include "services/common/Common.h"

namespace platform {
namespace {
int g_vibrations = 0;
}

void GameToSystem::ShareGame() {
    AndroidSDKCore::ShareGame();
}

// The count goes up after the switch is checked and before the bridge is called, so it records
// requests, not what the phone did with them.
void GameToSystem::Vibrator(int milliseconds) {
    if (!services::Common::isVibration) return;
    ++g_vibrations;
    AndroidSDKCore::Vibrator(milliseconds);
}

void GameToSystem::ComposeEmail() {
    AndroidSDKCore::ComposeEmail();
}

void GameToSystem::OnCopy(const std::string& str) {
    AndroidSDKCore::OnCopy(str);
}

void GameToSystem::ShowMessage(const std::string& title, const std::string& message,
                               const std::string& ok) {
    AndroidSDKCore::ShowMessage(title, message, ok);
}

int GameToSystem::vibrationCount() {
    return g_vibrations;
}

}  // namespace platform
