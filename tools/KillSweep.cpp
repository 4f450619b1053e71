// plozar_kill_sweep: kills the game at random instants while it saves, and checks what each kill
// leaves: the preferences file parses, the saved game in it reads whole (every cube record as the
// stage reads it), nothing was set aside, and the next run starts cleanly, restores that board
// and removes the temporary file the killed save left.
//
//   plozar_kill_sweep --game PLOZAR [--kills N] [--jobs J] [--seed S] [--min-delay-ms m]
//                     [--max-delay-ms M] [--folder DIR]
//
// Each job plays in a data folder of its own, kill after kill, so that every run starts from what
// the last kill left, as a phone's game does. A run is the bot playing (--autoplay) with a script
// that takes the focus away every three frames: each focus loss saves the board and waits for the
// disk, so most of a run's time is spent inside saves. The delay before each SIGKILL is drawn from
// [m, M] ms (default 0 to 1500) by a generator seeded with S; a lower bound past the start-up puts
// more kills among the saves. Prints the counts; exit code 1 when any store was broken,
// any saved game inconsistent or any next start failed.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Flags.h"
#include "Process.h"
#include "cubegame/CubeRecord.h"
#include "cubegame/Memento.h"
#include "cubegame/SaveText.h"
#include "cubegame/Stage.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;
using plozar_tools::Process;
using plozar_tools::ReadText;

namespace {

constexpr int kLastCubeIndex = 15;  // the game's cube table has sixteen kinds
constexpr int kFocusLosses = 2000;  // far more than a run lives before its kill

struct Options {
    std::string game;
    int kills = 300;
    int jobs = 4;
    unsigned long seed = 1;
    int minDelayMs = 0;
    int maxDelayMs = 1500;
    fs::path folder = fs::temp_directory_path() / "plozar-kill-sweep";
};

struct Counts {
    int kills = 0;
    int endedBeforeKill = 0;
    int noStoreYet = 0;
    int storesRead = 0;
    int brokenStores = 0;
    int setAside = 0;
    int savedGames = 0;
    int inconsistentGames = 0;
    int failedStarts = 0;
    int temporaryAfterKill = 0;
    int temporaryAfterStart = 0;
};

std::mutex g_mutex;
Counts g_counts;
std::vector<std::string> g_problems;  // the first few, for the report

void Problem(const std::string& what) {
    std::lock_guard lock(g_mutex);
    if (g_problems.size() < 20) g_problems.push_back(what);
}

struct FolderCounts {
    int temporary = 0;
    int aside = 0;
};

FolderCounts CountLeftovers(const fs::path& data) {
    FolderCounts n;
    std::error_code ec;
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        n.temporary += name.rfind(".preferences.json.tmp-", 0) == 0;
        n.aside += name.find(".broken-") != std::string::npos;
    }
    return n;
}

// Why a saved game does not read whole, or empty when it does; `records` gets its cube count.
std::string CheckSavedGame(const std::string& text, int& records) {
    engine::Preferences memory;
    memory.SetString(cubegame::Memento::kPreferenceKey, text);
    cubegame::Memento memento(memory);
    const auto doc = memento.GetStageInfo();
    if (!doc) return "the saved game is not a JSON object";
    if (!doc->contains("score") || !cubegame::ReadWholeNumber((*doc)["score"], 2147483647))
        return "its score is not a whole number";
    for (const char* colour : {"bgColor", "wallColor"}) {
        const auto it = doc->find(colour);
        if (it == doc->end() || !it->is_string() ||
            !cubegame::ParseHtmlColor("#" + it->get<std::string>()))
            return std::string("its ") + colour + " is not a colour";
    }
    memento.ReloadStageInfo();
    const auto& cubes = memento.GetCubesInfo();
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        const auto read = cubegame::ReadCubeRecord(cubes[i] ? *cubes[i] : nlohmann::ordered_json(),
                                                   kLastCubeIndex);
        if (!read.cube) return "cube " + std::to_string(i) + ": " + read.why;
    }
    records = static_cast<int>(cubes.size());
    return {};
}

// Checks the folder a kill left; the saved game's cube count, or -1 without one.
int CheckStore(const fs::path& data, int kill, const fs::path& keep) {
    const FolderCounts left = CountLeftovers(data);
    std::lock_guard lock(g_mutex);
    g_counts.temporaryAfterKill += left.temporary;
    if (left.aside > 0) {
        ++g_counts.setAside;
        if (g_problems.size() < 20)
            g_problems.push_back("kill " + std::to_string(kill) + ": a store was set aside");
    }
    const fs::path store = data / engine::Preferences::kFileName;
    if (!fs::exists(store)) {
        ++g_counts.noStoreYet;
        return -1;
    }
    ++g_counts.storesRead;
    const std::string text = ReadText(store);
    std::string why;
    const auto values = engine::Preferences::ParseText(text, &why);
    if (!values) {
        ++g_counts.brokenStores;
        fs::copy_file(store, keep / ("broken-" + std::to_string(kill) + ".json"),
                      fs::copy_options::overwrite_existing);
        if (g_problems.size() < 20)
            g_problems.push_back("kill " + std::to_string(kill) + ": the store is broken (" + why +
                                 ")");
        return -1;
    }
    const auto memento = values->find(cubegame::Memento::kPreferenceKey);
    if (memento == values->end() || !std::holds_alternative<std::string>(memento->second) ||
        std::get<std::string>(memento->second).empty())
        return -1;
    ++g_counts.savedGames;
    int records = 0;
    if (std::string problem = CheckSavedGame(std::get<std::string>(memento->second), records);
        !problem.empty()) {
        ++g_counts.inconsistentGames;
        if (g_problems.size() < 20)
            g_problems.push_back("kill " + std::to_string(kill) + ": " + problem);
        return -1;
    }
    return records;
}

// The next run: it must start, end cleanly, log nothing worse than info, restore every saved cube
// and leave no temporary file behind.
void CheckNextStart(const Options& o, const fs::path& job, int kill, int records) {
    const fs::path dump = job / "next.json";
    fs::remove(dump);
    // One frame of the cube game: a script's frames count from its first, after the start-up.
    const fs::path oneFrame = job / "one-frame.txt";
    if (!fs::exists(oneFrame)) {
        std::FILE* f = std::fopen(oneFrame.c_str(), "w");
        if (f) {
            std::fputs("frames 1\n", f);
            std::fclose(f);
        }
    }
    Process next({o.game, "--headless", "--script", oneFrame.string(), "--data-dir",
                  (job / "data").string(), "--dump", dump.string()},
                 job / "next.log");
    const plozar_tools::ProcessEnd end = next.Wait();
    std::string problem;
    if (!end.exited || end.code != 0) {
        problem = "the next run ended with " + std::string(end.exited ? "code " : "signal ") +
                  std::to_string(end.code);
    } else {
        const auto state = nlohmann::json::parse(ReadText(dump), nullptr, false);
        if (!state.is_object()) {
            problem = "the next run wrote no dump";
        } else {
            for (const auto& line : state["log"]) {
                if (line["level"] == "error" || line["level"] == "warning") {
                    problem = "the next run logged: " + line["text"].get<std::string>();
                    break;
                }
            }
            if (problem.empty() && records >= 0) {
                int registered = -1;
                for (const auto& object : state["objects"]) {
                    if (object["state"].contains("Stage"))
                        registered = object["state"]["Stage"]["registeredCubes"].get<int>();
                }
                const int expected =
                    std::min(records, static_cast<int>(cubegame::Stage::kMaxRestoredCubes)) + 1;
                if (registered != expected)
                    problem = "the next run restored " + std::to_string(registered - 1) + " of " +
                              std::to_string(records) + " saved cubes";
            }
        }
    }
    const int left = CountLeftovers(job / "data").temporary;
    std::lock_guard lock(g_mutex);
    g_counts.temporaryAfterStart += left;
    if (!problem.empty()) {
        ++g_counts.failedStarts;
        if (g_problems.size() < 20)
            g_problems.push_back("kill " + std::to_string(kill) + ": " + problem);
    }
}

void RunJob(const Options& o, int jobIndex, std::atomic<int>& nextKill, const fs::path& script) {
    const fs::path job = o.folder / ("job-" + std::to_string(jobIndex));
    fs::create_directories(job);
    for (int kill = nextKill++; kill < o.kills; kill = nextKill++) {
        std::mt19937_64 rng(o.seed * 1000003u + static_cast<unsigned long>(kill));
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<long>(o.minDelayMs * 1000L, o.maxDelayMs * 1000L)(rng));
        Process run({o.game, "--headless", "--autoplay", "--seed",
                     std::to_string(o.seed + static_cast<unsigned long>(kill)), "--data-dir",
                     (job / "data").string(), "--script", script.string()},
                    job / "run.log");
        const auto start = std::chrono::steady_clock::now();
        bool ended = false;
        while (std::chrono::steady_clock::now() - start < delay) {
            if (run.Poll()) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!ended) run.Kill(SIGKILL);
        const plozar_tools::ProcessEnd end = run.Wait();
        {
            std::lock_guard lock(g_mutex);
            ++g_counts.kills;
            if (ended || end.exited) ++g_counts.endedBeforeKill;
        }
        if (end.exited && end.code != 0)
            Problem("kill " + std::to_string(kill) + ": the run ended by itself with code " +
                    std::to_string(end.code));
        const int records = CheckStore(job / "data", kill, o.folder);
        CheckNextStart(o, job, kill, records);
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: plozar_kill_sweep --game PLOZAR [--kills N] [--jobs J] [--seed S] "
                 "[--min-delay-ms m] [--max-delay-ms M] [--folder DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const bool read = plozar_tools::ReadFlags(
        argc, argv,
        {{"--game", [&](const std::string& v) { o.game = v; }},
         {"--kills", [&](const std::string& v) { o.kills = std::atoi(v.c_str()); }},
         {"--jobs", [&](const std::string& v) { o.jobs = std::max(1, std::atoi(v.c_str())); }},
         {"--seed", [&](const std::string& v) { o.seed = std::strtoul(v.c_str(), nullptr, 10); }},
         {"--min-delay-ms",
          [&](const std::string& v) { o.minDelayMs = std::max(0, std::atoi(v.c_str())); }},
         {"--max-delay-ms",
          [&](const std::string& v) { o.maxDelayMs = std::max(1, std::atoi(v.c_str())); }},
         {"--folder", [&](const std::string& v) { o.folder = v; }}});
    if (!read) return Usage();
    if (o.game.empty() || o.kills <= 0 || o.minDelayMs > o.maxDelayMs) return Usage();
    engine::Log::SetEcho(false);
    fs::remove_all(o.folder);
    fs::create_directories(o.folder);
    const fs::path script = o.folder / "focus-loss.txt";
    {
        std::string text = "# the focus goes every three frames: each loss saves and waits\n";
        for (int i = 0; i < kFocusLosses; ++i)
            text += "frames 3\nfocus lost\nfocus gained\n";
        std::FILE* f = std::fopen(script.c_str(), "w");
        if (!f) return Usage();
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> nextKill{0};
    std::vector<std::thread> jobs;
    for (int j = 0; j < o.jobs; ++j)
        jobs.emplace_back(RunJob, std::cref(o), j, std::ref(nextKill), std::cref(script));
    for (auto& t : jobs)
        t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Counts& c = g_counts;
    std::printf(
        "kill sweep: %d kills in %.0f s with %d jobs (%d runs had ended before their kill)\n",
        c.kills, seconds, o.jobs, c.endedBeforeKill);
    std::printf("  stores: %d read, %d broken, %d set aside, %d kills before the first save\n",
                c.storesRead, c.brokenStores, c.setAside, c.noStoreYet);
    std::printf("  saved games: %d read, %d inconsistent\n", c.savedGames, c.inconsistentGames);
    std::printf("  next starts: %d, %d failed\n", c.kills, c.failedStarts);
    std::printf("  temporary files: %d left by kills, %d left after the next start\n",
                c.temporaryAfterKill, c.temporaryAfterStart);
    for (const std::string& p : g_problems)
        std::printf("  problem: %s\n", p.c_str());
    const bool bad = c.brokenStores || c.setAside || c.inconsistentGames || c.failedStarts ||
                     c.temporaryAfterStart || !g_problems.empty();
    if (!bad) fs::remove_all(o.folder);
    return bad ? 1 : 0;
}
