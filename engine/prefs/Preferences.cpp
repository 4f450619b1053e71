/*
 * Keeps the values in a map, reads them from the JSON file on construction and sends snapshots of
 * them to a CommitThread. Setters change the map and raise `_dirty`; Tick, Commit and Flush turn
 * that into a submitted text, and CollectResults later brings the outcome back into `_failing`
 * and, after a failure, `_dirty`. `_memoryOnly` switches the disk side off: Tick and Commit then
 * do nothing and Flush reports success.
 */
#include "engine/prefs/Preferences.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/CommitThread.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// UTC to the second, year first, so the names sort by time. Two calls within one second give the
// same text; SetAside deals with that.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

}  // namespace

Preferences::Preferences(fs::path folder, PreferencesOptions options)
    : _folder(std::move(folder)), _options(std::move(options)) {
    if (_folder.empty()) {
        _memoryOnly = true;
        return;
    }
    std::string error;
    // Said once at the start, so a player learns before playing that nothing will be kept.
    if (!EnsureFolder(_folder, &error) || !CanCreateFilesIn(_folder, &error)) {
        Log::Error("Preferences: data folder '" + _folder.string() + "' cannot be written (" +
                   error + "); values are kept in memory only");
        // `_memoryOnly` stays false here, so commits are still attempted, and the first one that
        // succeeds clears this flag and is logged.
        _failing = true;  // already said; later failed commits stay quiet
    } else if (const int removed = RemoveStaleTemporaryFiles(filePath()); removed > 0) {
        // Saves cut short by a kill leave their temporary file; nothing else ever removes it.
        Log::Info("Preferences: removed " + std::to_string(removed) +
                  (removed == 1 ? " temporary file" : " temporary files") +
                  " of interrupted saves");
    }
    // Runs even when the folder can't be written, so values saved earlier can still be read.
    Load();
}

Preferences::~Preferences() {
    // Must come first, while the I/O thread and the values still exist.
    Flush();
    if (_world) _world->RemoveSystem(*this);
}

Preferences& Preferences::Install(World& world, fs::path folder, PreferencesOptions options) {
    Preferences& prefs = world.EmplaceService<Preferences>(std::move(folder), std::move(options));
    // Lets the destructor take the store out of the world's systems. A store built without Install
    // has no world and is ticked only if its owner does so.
    prefs._world = &world;
    // The last phase of the frame, so that a commit carries everything the frame changed.
    world.AddSystem(FramePhase::Draw, prefs);
    return prefs;
}

fs::path Preferences::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG rules say.
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "plozar";
    const char* home = std::getenv("HOME");
    // An unset or relative HOME falls back to the current directory.
    const fs::path base = (home && home[0] == '/') ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / "plozar";
}

bool Preferences::EnsureFolder(const fs::path& folder, std::string* error) {
    return EnsurePrivateFolder(folder, error);
}

fs::path Preferences::filePath() const {
    return _folder / kFileName;
}

void Preferences::Load() {
    const fs::path path = filePath();
    std::error_code ec;
    // No file is the normal first start: the map stays empty and the store clean.
    if (!fs::exists(path, ec)) return;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        SetAside("cannot be sized: " + ec.message());
        return;
    }
    // Checked before reading, so an oversized file is never pulled into memory.
    if (size > kMaxJsonBytes) {
        SetAside("larger than 1 MiB");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Preferences file '" + path.string() +
                   "' cannot be opened; values are kept in memory only");
        // The file exists but its contents are unknown, so no commit may replace it.
        _memoryOnly = true;
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto loaded = ParseText(text.str(), &why);
    if (!loaded) {
        SetAside(why);
        return;
    }
    // Replaced in one go after a full parse; `_dirty` stays false because the file already holds
    // these values.
    _values = std::move(*loaded);
}

// All or nothing: one unsuitable value rejects the whole text, so a partly read store is never
// taken for a complete one. `why` may be null.
std::optional<Preferences::Values> Preferences::ParseText(std::string_view text, std::string* why) {
    std::string ignored;
    if (!why) why = &ignored;
    auto doc = ParseJsonLimited(text, why);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        *why = "not a JSON object";
        return std::nullopt;
    }
    Values loaded;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const auto& v = it.value();
        // Has to come before the signed test, because the JSON library counts unsigned numbers as
        // integers too. 2147483647 passes; 2147483648 is refused.
        if (v.is_number_unsigned()) {
            // Tested apart from the signed case: read as signed, 2^64 - 2 would come out as -2.
            if (v.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                *why = "the value of '" + it.key() + "' is an integer outside the 32-bit range";
                return std::nullopt;
            }
            loaded.emplace(it.key(), static_cast<int>(v.get<std::uint64_t>()));
        } else if (v.is_number_integer()) {
            // Parsed text reaches this branch with negative numbers: -2147483648 passes,
            // -2147483649 is refused.
            const auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                *why = "the value of '" + it.key() + "' is an integer outside the 32-bit range";
                return std::nullopt;
            }
            loaded.emplace(it.key(), static_cast<int>(n));
        } else if (v.is_string()) {
            loaded.emplace(it.key(), v.get<std::string>());
        } else {
            *why = "the value of '" + it.key() + "' is neither an integer nor a string";
            // Fractions, booleans, null and nested values end here; even 1.0 is refused, as it is
            // parsed as a floating-point number.
            return std::nullopt;
        }
    }
    return loaded;
}

// Moves the unreadable file out of the way under a new name in the same folder, which leaves the
// original name free for the next commit.
void Preferences::SetAside(const std::string& why) {
    const fs::path path = filePath();
    fs::path aside = path;
    aside += ".broken-" + TimeStamp();
    std::error_code ec;
    // rename replaces an existing target without asking, so a free name is looked for first. A
    // second file set aside within the same second gets the suffix -1, the next -2.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = path;
        aside += ".broken-" + TimeStamp() + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        // Never overwrite what we could not keep a copy of.
        Log::Error("Preferences file '" + path.string() + "' couldn't be read (" + why +
                   ") nor set aside (" + std::strerror(errno) +
                   "); starting from defaults, kept in memory only");
        // With this set, no later commit can replace the file that is still in place.
        _memoryOnly = true;
        return;
    }
    Log::Error("Preferences file '" + path.string() + "' couldn't be read (" + why +
               "); set aside as '" + aside.filename().string() + "', starting from defaults");
}

// A key that holds a string gives the fallback; nothing is converted. GetString treats integers
// the same way.
int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(fallback);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Preferences::SetInt(std::string_view key, int value) {
    auto it = _values.find(key);
    // The type counts as well as the value: setting 1 over the string "1" is a change and replaces
    // it.
    if (it != _values.end() && std::holds_alternative<int>(it->second) &&
        std::get<int>(it->second) == value)
        return;  // unchanged: nothing to commit (the best score is set every frame)
    if (it == _values.end()) {
        _values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    _dirty = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    if (it != _values.end() && std::holds_alternative<std::string>(it->second) &&
        std::get<std::string>(it->second) == value)
        return;
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::string(value));
    } else {
        it->second = std::string(value);
    }
    _dirty = true;
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting an absent key leaves the store clean and costs no commit.
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void Preferences::DeleteAll() {
    _values.clear();
    // Set even when the map was already empty, so the next commit writes an empty object.
    _dirty = true;
}

nlohmann::ordered_json Preferences::ToJson() const {
    // The ordered type keeps insertion order and the map iterates by key, so equal values always
    // produce the same text.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value)) {
            out[key] = *i;
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    return out;
}

double Preferences::Now() const {
    if (_options.clock) return _options.clock();
    using Seconds = std::chrono::duration<double>;
    // Only differences between two readings are used, so the clock's starting point doesn't
    // matter.
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Preferences::Tick() {
    if (_memoryOnly) return;
    // Collected before the dirty test, since a failed commit raises `_dirty` again and may be
    // retried in this very tick.
    CollectResults();
    if (!_dirty) return;
    // Before the first commit there is no time to compare, so the first change goes out at once.
    // With an interval of 1.0 and a commit at 10.0, a change at 10.4 waits for the first tick at
    // 11.0 or later. Failed commits count too, which limits retries to the same pace.
    if (_lastCommit && Now() - *_lastCommit < _options.commitInterval) return;
    Commit();
}

void Preferences::Commit() {
    if (_memoryOnly) return;
    CollectResults();
    if (!_dirty) return;
    // Started on demand: a run that changes nothing creates no thread.
    if (!_io) {
        CommitThread::Writer write;
        if (_options.writer) {
            // The writer and the path are captured by copy, so the I/O thread never reaches into
            // this object.
            write = [writer = _options.writer, file = filePath()](std::string_view text,
                                                                  std::string* error) {
                return writer(file, text, error);
            };
        } else {
            write = [file = filePath()](std::string_view text, std::string* error) {
                return ReplaceFileDurably(file, text, error);
            };
        }
        _io = std::make_unique<CommitThread>(std::move(write));
    }
    // Cleared at handover, not when the write succeeds, so a change made during the write marks
    // the store dirty afresh. CollectResults raises it again if the write fails.
    _dirty = false;
    _lastCommit = Now();
    // Bytes that are not UTF-8 are stored replaced rather than failing every commit from now on.
    _io->Submit(
        ++_sequence,
        ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

// The order matters: WaitIdle ends the write, and only CollectResults brings its outcome into
// `_failing`. With nothing to commit, the answer reflects the last known outcome.
bool Preferences::Flush() {
    if (_memoryOnly) return true;
    Commit();
    if (_io) _io->WaitIdle();
    CollectResults();
    return !_failing;
}

void Preferences::CollectResults() {
    if (!_io) return;
    std::vector<CommitThread::Result> results;
    if (!_io->TakeResults(results)) return;
    // Logs only when the state changes, so a disk that stays full gives one error rather than one
    // per attempt. If commit 4 fails after 5 was submitted, the store stays clean, as 5 holds the
    // newer values; if 5 fails as well, it turns dirty.
    for (const CommitThread::Result& r : results) {
        if (r.ok) {
            if (_failing) Log::Info("Preferences are saved to '" + filePath().string() + "' again");
            _failing = false;
            continue;
        }
        if (!_failing) {
            Log::Error("Preferences couldn't be saved to '" + filePath().string() + "' (" +
                       r.error +
                       "); the values are kept in memory and the next commit tries again");
        }
        _failing = true;
        // A newer commit already on its way carries these values; otherwise try again later.
        if (r.sequence == _sequence) _dirty = true;
    }
}

// Called by the world in the phase Install registered; the interval check in Tick decides whether
// anything is written.
void Preferences::Run(World&, FramePhase) {
    Tick();
}

// Flush ignores the interval and blocks until the write has ended. Regaining focus needs no
// action.
void Preferences::OnApplicationFocus(World&, bool hasFocus) {
    // The system may end a program in the background at any moment: the file must hold the game.
    if (!hasFocus) Flush();
}

}  // namespace engine
