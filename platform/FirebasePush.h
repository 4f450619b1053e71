#pragma once
// FirebasePush: the boot component. When first enabled, before its first frame, it starts the
// advertisements (the three advertisements load once the network is ready, while the game goes
// on), logs the analytics login event and loads the cube game in place of the boot scene.
// Whatever it starts lives in process-wide services, so nothing of it is needed once the boot
// scene is gone.
#include <string_view>

#include "engine/core/Component.h"

namespace platform {

class FirebasePush : public engine::Component {
public:
    static constexpr std::string_view kGameScene = "Plozar";

    void Start() override;
};

}  // namespace platform
