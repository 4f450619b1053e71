/*
 * Requests the game scene last, after the calls whose effects must outlive the boot scene.
 */
#include "platform/FirebasePush.h"

#include "engine/core/World.h"
#include "platform/ads/AdsManager.h"
#include "platform/analytics/Analytics.h"

namespace platform {

void FirebasePush::Start() {
    AdsManager::Init();
    Analytics::Current().LogEvent(Analytics::kEventLogin);
    world().LoadScene(kGameScene);
}

}  // namespace platform
