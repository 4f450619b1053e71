#pragma once
// The desktop's simulated ad network attached to the advertisement wrapper for one test, its
// events handed to the world's main thread as in the program; detached again at the end. Its
// delays are short (0.1 s to initialise and to load, 1 s before a full-screen advertisement can
// be closed), so that a test reaches each state in a few frames.
#include <memory>

#include "engine/core/World.h"
#include "platform/ads/AdmobManager.h"
#include "platform/desktop/SimulatedAdNetwork.h"

namespace testing_support {

struct SimulatedAds {
    explicit SimulatedAds(engine::World& world) {
        platform::AdSimulationSettings settings;
        settings.initDelay = 0.1;
        settings.loadDelay = 0.1;
        settings.closeDelay = 1.0;
        network = std::make_shared<platform::SimulatedAdNetwork>(world, settings);
        platform::AdmobManager::instance().Attach(network, world.mainThreadQueue());
    }
    ~SimulatedAds() { platform::AdmobManager::instance().Attach(nullptr, nullptr); }
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    std::shared_ptr<platform::SimulatedAdNetwork> network;
};

}  // namespace testing_support
