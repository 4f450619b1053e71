#include "app/Application.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "app/AutoPlayer.h"
#include "app/BackKey.h"
#include "app/scenes/ClassicScene.h"
#include "app/CommandLine.h"
#include "app/DesktopPlatform.h"
#include "app/Script.h"
#include "app/ScriptFile.h"
#include "app/ScriptPlayer.h"
#include "app/StateDump.h"
#include "app/scenes/BootScene.h"
#include "app/scenes/DemoScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/LabScene.h"
#include "app/scenes/PlozarScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/MixerAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/loop/HeadlessBackend.h"
#include "engine/loop/HeadlessHostSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScriptPointer.h"
#include "engine/ui/Toggle.h"
#include "services/common/Common.h"
#include "services/common/CommonConfigs.h"
#include "services/language/DeviceLanguage.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) {
    g_stopRequested = 1;
}

// Ctrl-C, SIGTERM (a logout, a service manager) and SIGHUP (a closed terminal) end the run in
// order, so the game saves. The handler then falls back to the default: a second signal ends a
// run that no longer responds.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// A file the run writes at its end: its folder is checked before the run, so that an hour of play
// is not lost to a typo in a path.
std::string CheckOutputFolder(const std::string& flag, const std::string& file) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return flag + " " + file + ": the folder '" + folder.string() + "' does not exist";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return flag + " " + file + ": the folder '" + folder.string() + "' cannot be written";
    return {};
}

// The game opens the boot scene, which hands over to the cube game in its first frame; the
// demonstration scene is one `load Demo` away.
const char* StartScene() {
    return kBootScene;
}

// A toggle already in the asked state is left alone; otherwise it is clicked like a player would.
std::string ScriptToggle(engine::World& world, const std::string& path, bool on) {
    engine::SceneObject* obj = world.FindByPath(path);
    engine::Toggle* toggle = obj ? obj->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) return "toggle " + path + ": no toggle at that path";
    if (toggle->isOn() == on) return {};
    return engine::ScriptClick(world, path);
}

}  // namespace

void RegisterScenes(engine::World& world) {
    world.RegisterScene(kBootScene, BuildBootScene);
    world.RegisterScene(kDemoScene, BuildDemoScene);
    world.RegisterScene(kPlozarScene, BuildPlozarScene);
    world.RegisterScene(kClassicScene, BuildClassicScene);
    world.RegisterScene(kMainScene, BuildMainScene);
    world.RegisterScene(kLabScene, BuildLabScene);
}

int RunApplication(const std::vector<std::string>& args) {
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    const Options& o = *parsed.options;
    const std::filesystem::path dataDir =
        o.dataDir.empty() ? engine::Preferences::DefaultFolder() : std::filesystem::path(o.dataDir);
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        std::fputs(FoldersText(dataDir, engine::Resources::AssetFolder()).c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("plozar %s\n", PLOZAR_VERSION);
        return 0;
    }
    if (!o.screenshotPath.empty() && o.headless) {
        std::fprintf(stderr, "plozar: --screenshot needs a window; run without --headless\n");
        return 2;
    }
    if (!o.headless) {
        if (!HasDisplay()) {
            std::fprintf(stderr,
                         "plozar: no display found; use --headless to run without a window\n");
            return 1;
        }
    }

    for (const auto& [flag, file] : {std::pair<std::string, std::string>{"--dump", o.dumpPath},
                                     {"--screenshot", o.screenshotPath}}) {
        if (file.empty()) continue;
        if (std::string why = CheckOutputFolder(flag, file); !why.empty()) {
            std::fprintf(stderr, "plozar: %s\n", why.c_str());
            return 2;
        }
    }

    engine::World world;
    RegisterScenes(world);

    std::vector<ScriptCommand> commands;
    if (!o.scriptPath.empty()) {
        std::string why;
        const auto text = ReadScriptFile(o.scriptPath, &why);
        if (!text) {
            std::fprintf(stderr, "plozar: script '%s' %s\n", o.scriptPath.c_str(), why.c_str());
            return 2;
        }
        ScriptAbilities abilities;
        abilities.sceneExists = [&](const std::string& name) { return world.HasScene(name); };
        abilities.click = true;
        abilities.screenshot = !o.headless;
        abilities.ads = true;
        ScriptParse script = ParseScript(*text, abilities);
        if (!script.ok()) {
            std::fprintf(stderr, "plozar: script '%s' %s\n", o.scriptPath.c_str(),
                         script.error.c_str());
            return 2;
        }
        commands = std::move(script.commands);
    }

    // Before the window opens, so that a signal during start-up also ends the run in order.
    InstallStopHandlers();
    if (!o.lang.empty()) {
        engine::SystemLanguage::SetOverride(o.lang);
        // Any other language shows the English texts, as on a phone set to a language the table
        // lacks; said once, so that a typo in the code is seen.
        if (services::LanguageFromTag(o.lang) == services::DeviceLanguage::Other) {
            engine::Log::Warning("--lang " + engine::QuotedExcerpt(o.lang) +
                                 ": the game has no texts in that language; the English texts "
                                 "are used");
        }
    }

    // The window first: a run that gets none stops with the one line that says so.
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::AudioBackend> sound;
    std::unique_ptr<engine::HostSystem> host;
    if (o.headless) {
        backend = std::make_unique<engine::HeadlessBackend>();
        host = std::make_unique<engine::HeadlessHostSystem>(glm::ivec2(o.width, o.height));
    } else {
        engine::desktop::DesktopOptions desktop;
        desktop.size = {o.width, o.height};
        desktop.assetFolders = engine::Resources::Roots();
        desktop.keepFrames = !o.screenshotPath.empty() ||
                             std::any_of(commands.begin(), commands.end(), [](const auto& c) {
                                 return c.kind == ScriptCommand::Kind::Screenshot;
                             });
        const std::vector<std::string> languages = engine::SystemLanguage::Preferred();
        if (!languages.empty()) desktop.language = languages.front();
        std::string why;
        auto window = engine::desktop::DesktopBackend::Open(desktop, &why);
        if (!window) {
            std::fprintf(stderr, "plozar: %s; use --headless to run without a window\n",
                         why.c_str());
            return 1;
        }
        host = window->CreateHostSystem();
        backend = std::move(window);
        sound = engine::desktop::MixerAudioBackend::Open(desktop.assetFolders);
    }

    // Without --seed every run differs; the seed is logged so that a run can be repeated.
    const std::uint64_t seed = o.seed ? *o.seed
                                      : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                            static_cast<std::uint64_t>(std::time(nullptr));
    engine::Random::Seed(seed);
    engine::Log::Info("Random seed " + std::to_string(seed));

    engine::Input& input = engine::Input::Install(world);
    input.SetScreenSize({o.width, o.height});
    // Commits from the frame and at focus loss; the world's end commits the rest and waits for it.
    engine::Preferences& prefs = engine::Preferences::Install(world, dataDir);
    // Identifiers come from the shipped configuration, overridden by the data folder's copy.
    services::CommonConfigs::Load(dataDir);
    services::Common::MeasureCenter({o.width, o.height});

    // No sound device, or a headless run: the null backend keeps the game's sounds in step.
    engine::Audio::Install(world, std::move(sound));
    world.AddService<engine::HostSystem>(std::move(host));
    DesktopPlatform platformServices(world, dataDir);

    ScriptPlayer::Hooks hooks;
    hooks.dump = [&](const std::string& file) { return WriteStateDump(world, &prefs, file); };
    hooks.screenshot = [&](const std::string& file) {
        std::string err;
        return backend->SaveScreenshot(file, &err) ? std::string() : err;
    };
    hooks.click = [&](const std::string& path) { return engine::ScriptClick(world, path); };
    hooks.toggle = [&](const std::string& path, bool on) { return ScriptToggle(world, path, on); };
    hooks.ad = [&](const ScriptCommand& command) { return platformServices.ScriptAd(command); };
    std::optional<ScriptPlayer> player;
    if (!o.scriptPath.empty()) player.emplace(std::move(commands), world, input, hooks);

    world.LoadSceneNow(StartScene());
    engine::SceneObject& backKey = world.CreateObject("BackKey");
    backKey.AddComponent<BackKey>();
    world.DontDestroyOnLoad(backKey);
    if (o.autoplay) {
        engine::SceneObject& bot = world.CreateObject("AutoPlayer");
        bot.AddComponent<AutoPlayer>();
        world.DontDestroyOnLoad(bot);
    }
    int exitCode = 0;
    bool lastFrameShown = false;
    while (!g_stopRequested) {
        if (o.frames && world.time().frameCount >= *o.frames) break;
        if (o.seconds && world.time().time + 1e-9 >= *o.seconds) break;
        // The script begins once the boot scene has had its frame and handed over to the game,
        // as a player's first touch comes once the game is open: its times count from the game's
        // first frame, and its first `load` is not overtaken by the boot's own.
        if (player && world.time().frameCount > 0) {
            const ScriptPlayer::Status status = player->BeforeFrame();
            if (status == ScriptPlayer::Status::Finished) break;
            if (status == ScriptPlayer::Status::Failed) {
                std::fprintf(stderr, "plozar: %s\n", player->error().c_str());
                exitCode = 3;
                break;
            }
        }
        if (!backend->PumpEvents(world)) break;
        // The boot scene shows nothing and is gone at the end of its frame, so that frame is not
        // drawn: the game's first frame is not held up by a first draw and a swap of nothing.
        const bool booting = world.activeScene() == kBootScene;
        world.Frame(backend->NextFrameDelta());
        lastFrameShown = !booting;
        if (lastFrameShown) backend->Present(world);
        if (world.quitRequested()) break;
    }
    // However the run ends (a closed window, a signal, the end of a script or of --frames or
    // --seconds), it is the app leaving the foreground: the game saves on focus loss before the
    // store's last write.
    world.SendApplicationFocus(false);

    if (!o.screenshotPath.empty()) {
        // A run that ended on the boot's frame has drawn nothing: the game it handed over to is
        // drawn once for the picture.
        if (!lastFrameShown && world.time().frameCount > 0) backend->Present(world);
        if (std::string err; !backend->SaveScreenshot(o.screenshotPath, &err)) {
            std::fprintf(stderr, "plozar: %s\n", err.c_str());
            if (exitCode == 0) exitCode = 1;
        }
    }
    if (!o.dumpPath.empty()) {
        if (std::string err = WriteStateDump(world, &prefs, o.dumpPath); !err.empty()) {
            std::fprintf(stderr, "plozar: %s\n", err.c_str());
            if (exitCode == 0) exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace app
