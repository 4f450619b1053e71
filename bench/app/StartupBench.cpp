// Start-up to the first frame of the cube game, in one process, two ways side by side in ABBA
// order:
//   direct: what the program did before it had a boot scene: the advertisements' start, the
//           login, the cube game built at once;
//   boot:   the boot scene built and its frame, which does the same and builds the cube game at
//           the frame's end.
// Each start is timed in a fresh world wired as the program wires a headless run (input, a
// preferences store, the null sound backend, the headless host, the desktop's ad network and
// analytics file), set up and torn down outside the timing, after one untimed start of each side
// has done what a process does once. "added_us" is what the boot scene adds (the goal is under
// 5 ms). After timing, each side is checked to have reached "Plozar" with one login per start.
// What the process does before (loading its libraries, opening a window) is the same either way
// and not measured here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/scenes/BootScene.h"
#include "app/scenes/PlozarScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/HeadlessHostSystem.h"
#include "engine/prefs/Preferences.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/desktop/AdSimulationSettings.h"
#include "platform/desktop/FileAnalytics.h"
#include "platform/desktop/SimulatedAdNetwork.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRounds = 10;  // two starts a side each

// One start's world, wired as the program wires it; leaving detaches the ad network and analytics.
class Start {
public:
    explicit Start(const std::filesystem::path& dataDir) {
        engine::Input::Install(world).SetScreenSize({540, 960});
        engine::Preferences::Install(world, dataDir);
        engine::Audio::Install(world);
        world.AddService<engine::HostSystem>(
            std::make_unique<engine::HeadlessHostSystem>(glm::ivec2(540, 960)));
        world.RegisterScene(app::kBootScene, app::BuildBootScene);
        world.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
        network = std::make_shared<platform::SimulatedAdNetwork>(
            world, platform::AdSimulationSettings::Load(dataDir));
        platform::AdmobManager::instance().Attach(network, world.mainThreadQueue());
        previous = platform::Analytics::Install(std::make_shared<platform::FileAnalytics>(dataDir));
    }
    ~Start() {
        platform::AdmobManager::instance().Attach(nullptr, nullptr);
        platform::Analytics::Install(previous);
    }

    engine::World world;
    std::shared_ptr<platform::SimulatedAdNetwork> network;
    std::shared_ptr<platform::Analytics> previous;
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int Logins(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find("\"name\":\"login\"") != std::string::npos;
    return n;
}

void BM_StartToTheGamesFirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto root = std::filesystem::temp_directory_path() /
                      ("plozar-startup-bench-" + std::to_string(::getpid()));
    double direct = 0.0, boot = 0.0;
    int starts = 0;
    bool reached = true;
    const auto run = [&](bool viaBoot) {
        const auto dataDir = root / (viaBoot ? "boot" : "direct");
        const auto start = std::make_unique<Start>(dataDir);
        const auto t0 = std::chrono::steady_clock::now();
        if (viaBoot) {
            start->world.LoadSceneNow(app::kBootScene);
            start->world.Frame(kFrame);
        } else {
            platform::AdsManager::Init();
            platform::Analytics::Current().LogEvent(platform::Analytics::kEventLogin);
            start->world.LoadSceneNow(app::kPlozarScene);
        }
        const double took = Seconds(std::chrono::steady_clock::now() - t0);
        reached = reached && start->world.activeScene() == app::kPlozarScene;
        (viaBoot ? boot : direct) += took;
    };
    // What a process does once (the configuration, the language table, the clips) is done before
    // timing, so the first side timed pays for neither.
    run(false);
    run(true);
    direct = boot = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(root);
        for (int round = 0; round < kRounds; ++round) {
            run(false);
            run(true);
            run(true);
            run(false);
        }
        starts += 2 * kRounds;
        if (!reached) {
            state.SkipWithError("a start did not reach the cube game");
            break;
        }
        if (Logins(root / "direct") != 2 * kRounds || Logins(root / "boot") != 2 * kRounds) {
            state.SkipWithError("not one login per start");
            break;
        }
    }
    std::filesystem::remove_all(root);
    if (starts == 0) return;
    state.counters["direct_us"] = direct / starts * 1e6;
    state.counters["boot_us"] = boot / starts * 1e6;
    state.counters["added_us"] = (boot - direct) / starts * 1e6;
}

BENCHMARK(BM_StartToTheGamesFirstFrame)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
