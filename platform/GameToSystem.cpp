#include "platform/GameToSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "services/common/Common.h"

namespace platform {
namespace {
int g_vibrations = 0;
}

void GameToSystem::Vibrator(int milliseconds) {
    if (!services::Common::isVibration) return;
    ++g_vibrations;
    engine::Log::Debug("startVibrator " + std::to_string(milliseconds) + " ms");
}

int GameToSystem::vibrationCount() {
    return g_vibrations;
}

}  // namespace platform
