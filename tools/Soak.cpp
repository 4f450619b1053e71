// plozar_soak: lets the bot play (--headless --autoplay) for a given game time with several seeds
// side by side, samples each run's memory from /proc, and fails on any error or warning line (a
// stuck game is one: the bot says so in an error line), a run that does not end cleanly, a bot
// that never shot, or memory that grows past a bound after the warm-up.
//
//   plozar_soak --game PLOZAR [--seconds S] [--seeds 1,2,3] [--jobs J] [--warm-up F]
//               [--max-growth-mib M] [--folder DIR]
//
// Memory is the resident set (VmRSS) sampled every 20 ms of wall time; the warm-up is the first
// fraction F of a run's samples (default 0.25). Growth is the largest sample after the warm-up
// less the largest sample of the warm-up. Prints per seed the wall time and the memory at start
// (the end of the warm-up), middle and end, and the games and shots the bot played.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Flags.h"
#include "Process.h"

namespace fs = std::filesystem;
using plozar_tools::Process;
using plozar_tools::ReadText;

namespace {

struct Options {
    std::string game;
    double seconds = 3600.0;
    std::vector<unsigned long> seeds = {1, 2, 3, 4, 5, 6, 7, 8};
    int jobs = 4;
    double warmUp = 0.25;
    double maxGrowthMiB = 32.0;
    fs::path folder = fs::temp_directory_path() / "plozar-soak";
};

struct RunResult {
    unsigned long seed = 0;
    double wallSeconds = 0.0;
    std::vector<long> rssKiB;
    double growthMiB = 0.0;
    int games = -1;
    int shots = -1;
    std::vector<std::string> problems;
};

// The resident set of a process in KiB, or -1 once it is gone.
long ResidentKiB(pid_t pid) {
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

RunResult Soak(const Options& o, unsigned long seed) {
    RunResult r;
    r.seed = seed;
    const fs::path folder = o.folder / ("seed-" + std::to_string(seed));
    fs::remove_all(folder);
    fs::create_directories(folder);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", o.seconds);
    const auto start = std::chrono::steady_clock::now();
    // A sanitizer build holds freed memory back for a while; a small quarantine keeps that from
    // reading as growth.
    Process run(
        {o.game, "--headless", "--autoplay", "--seed", std::to_string(seed), "--seconds", seconds,
         "--data-dir", (folder / "data").string(), "--dump", (folder / "dump.json").string()},
        folder / "output.txt", {{"ASAN_OPTIONS", "quarantine_size_mb=8"}});
    if (!run.started()) {
        r.problems.push_back("the game did not start");
        return r;
    }
    while (!run.Poll()) {
        const long kib = ResidentKiB(run.pid());
        if (kib > 0) r.rssKiB.push_back(kib);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const plozar_tools::ProcessEnd end = run.Wait();
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!end.exited || end.code != 0)
        r.problems.push_back("the run ended with " + std::string(end.exited ? "code " : "signal ") +
                             std::to_string(end.code));
    std::istringstream output(ReadText(folder / "output.txt"));
    for (std::string line; std::getline(output, line);) {
        if (line.rfind("[error]", 0) == 0 || line.rfind("[warning]", 0) == 0 ||
            line.find("ERROR: ") != std::string::npos)
            r.problems.push_back(line.substr(0, 300));
    }
    const auto dump = nlohmann::json::parse(ReadText(folder / "dump.json"), nullptr, false);
    if (dump.is_object()) {
        for (const auto& object : dump["objects"]) {
            if (!object["state"].contains("AutoPlayer")) continue;
            r.games = object["state"]["AutoPlayer"]["gamesFinished"].get<int>();
            r.shots = object["state"]["AutoPlayer"]["shots"].get<int>();
        }
    }
    if (r.shots <= 0) r.problems.push_back("the bot shot nothing");
    const std::size_t n = r.rssKiB.size();
    if (n >= 4) {
        const std::size_t warm = std::max<std::size_t>(1, static_cast<std::size_t>(n * o.warmUp));
        const long warmPeak = *std::max_element(r.rssKiB.begin(), r.rssKiB.begin() + warm);
        const long laterPeak = *std::max_element(r.rssKiB.begin() + warm, r.rssKiB.end());
        r.growthMiB = static_cast<double>(laterPeak - warmPeak) / 1024.0;
        if (r.growthMiB > o.maxGrowthMiB) {
            char why[128];
            std::snprintf(why, sizeof why, "memory grew by %.1f MiB after the warm-up (bound %.0f)",
                          r.growthMiB, o.maxGrowthMiB);
            r.problems.push_back(why);
        }
    } else {
        r.problems.push_back("too short to sample its memory (" + std::to_string(n) + " samples)");
    }
    if (r.problems.empty()) fs::remove_all(folder);
    return r;
}

double MiB(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: plozar_soak --game PLOZAR [--seconds S] [--seeds 1,2,3] [--jobs J] "
                 "[--warm-up F] [--max-growth-mib M] [--folder DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const bool read = plozar_tools::ReadFlags(
        argc, argv,
        {{"--game", [&](const std::string& v) { o.game = v; }},
         {"--seconds", [&](const std::string& v) { o.seconds = std::atof(v.c_str()); }},
         {"--seeds",
          [&](const std::string& v) {
              o.seeds.clear();
              std::istringstream list(v);
              for (std::string seed; std::getline(list, seed, ',');)
                  o.seeds.push_back(std::strtoul(seed.c_str(), nullptr, 10));
          }},
         {"--jobs", [&](const std::string& v) { o.jobs = std::max(1, std::atoi(v.c_str())); }},
         {"--warm-up", [&](const std::string& v) { o.warmUp = std::atof(v.c_str()); }},
         {"--max-growth-mib", [&](const std::string& v) { o.maxGrowthMiB = std::atof(v.c_str()); }},
         {"--folder", [&](const std::string& v) { o.folder = v; }}});
    if (!read) return Usage();
    if (o.game.empty() || o.seeds.empty() || !(o.seconds > 0.0) || !(o.warmUp > 0.0) ||
        !(o.warmUp < 1.0))
        return Usage();
    std::vector<RunResult> results(o.seeds.size());
    std::mutex mutex;
    std::size_t next = 0;
    std::vector<std::thread> workers;
    for (int j = 0; j < o.jobs; ++j) {
        workers.emplace_back([&] {
            while (true) {
                std::size_t mine;
                {
                    std::lock_guard lock(mutex);
                    if (next >= o.seeds.size()) return;
                    mine = next++;
                }
                results[mine] = Soak(o, o.seeds[mine]);
            }
        });
    }
    for (auto& w : workers)
        w.join();
    bool failed = false;
    std::printf("soak: %g s of game per seed, %zu seeds, %d at a time\n", o.seconds, o.seeds.size(),
                o.jobs);
    std::printf("  seed   wall s   MiB at start  middle     end   growth   games   shots\n");
    for (const RunResult& r : results) {
        const std::size_t n = r.rssKiB.size();
        const std::size_t warm = std::max<std::size_t>(1, static_cast<std::size_t>(n * o.warmUp));
        const auto at = [&](std::size_t i) { return n ? MiB(r.rssKiB[std::min(i, n - 1)]) : 0.0; };
        std::printf("  %4lu %8.1f   %11.1f %7.1f %7.1f %8.1f %7d %7d\n", r.seed, r.wallSeconds,
                    at(warm - 1), at(n / 2), at(n - 1), r.growthMiB, r.games, r.shots);
        for (const std::string& p : r.problems) {
            std::printf("       problem: %s\n", p.c_str());
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
