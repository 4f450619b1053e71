#pragma once
// A world with one holder object beside a loopback server, and the configuration read from a data
// folder of the test's own, so that the backend's addresses and the time-out can point at the
// loopback server. The shipped configuration is read again afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "services/common/CommonConfigs.h"
#include "support/HttpFrames.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace platform_test {

class Holder : public engine::Component {};

class PlatformHttpFixture : public ::testing::Test {
protected:
    PlatformHttpFixture() {
        engine::Log::SetEcho(false);
        dataDir =
            std::filesystem::temp_directory_path() /
            ("plozar_http_" + std::to_string(::getpid()) + "_" + testing_support::CaseFolderName());
        std::filesystem::create_directories(dataDir);
    }
    ~PlatformHttpFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        services::CommonConfigs::Load({});
    }

    // Members of the data folder's configuration file, read at once.
    void Configure(const nlohmann::json& members) {
        std::ofstream(dataDir / services::CommonConfigs::kFileName) << members.dump();
        engine::Log::Capture capture;
        services::CommonConfigs::Load(dataDir);
        ASSERT_EQ(capture.Count(engine::LogLevel::Error), 0u)
            << "the test's configuration is valid";
    }

    std::filesystem::path dataDir;
    testing_support::LoopbackServer server;
    engine::World world;
    engine::SceneObject& object = world.CreateObject("Holder");
    Holder& holder = object.AddComponent<Holder>();
};

}  // namespace platform_test
