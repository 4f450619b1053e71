#pragma once
// Preferences: the persistent store of integer and string values by key, one JSON object in one
// file of the data folder.
//
// A change is seen by every read at once and marks the store dirty; the disk hears of it later, so
// that a value set every frame costs no disk write per frame. The frame commits a dirty store at
// most once per interval (one second by default, on the monotonic clock: the interval spares the
// disk, which lives in real time, and a headless run many times faster than real time must not
// turn it into hundreds of commits a second); focus loss and the end of the store commit at once
// and wait until the file holds the values, since the system may end a program in the background
// without a word. A commit is a snapshot of the values handed to the store's own I/O thread, which
// replaces the file durably (see AtomicFile.h), so the frame never waits for the disk and a kill
// at any instant leaves the old file or a newer one. A commit that fails leaves the store dirty, so
// the next one tries again.
//
// A store that cannot be read is set aside under a time-stamped name, never overwritten, and the
// game starts from defaults. When the folder cannot be written the values live on in memory.
//
// The store belongs to the main thread; only the I/O thread's texts cross to the other side.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FrameSystem.h"

namespace engine {

class CommitThread;
class World;

struct PreferencesOptions {
    // Shortest time between two commits made by the frame, in seconds of `clock`.
    double commitInterval = 1.0;
    // Seconds on a clock that never goes back; empty: the machine's monotonic clock.
    std::function<double()> clock;
    // Writes the store's text to its file; empty: ReplaceFileDurably. Called on the I/O thread.
    std::function<bool(const std::filesystem::path& file, std::string_view text,
                       std::string* error)>
        writer;
};

class Preferences : public FrameSystem {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    static constexpr const char* kFileName = "preferences.json";

    // An empty folder keeps everything in memory (tests, or no data folder at all).
    explicit Preferences(std::filesystem::path folder = {}, PreferencesOptions options = {});
    // Commits what changed and waits for it.
    ~Preferences() override;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The world's store, committed from the end of its frame and when the application loses focus.
    static Preferences& Install(World& world, std::filesystem::path folder = {},
                                PreferencesOptions options = {});

    // $XDG_DATA_HOME/plozar when that variable is an absolute path, else ~/.local/share/plozar.
    static std::filesystem::path DefaultFolder();
    // Creates the folder (mode 0700) and its parents; false when it cannot.
    static bool EnsureFolder(const std::filesystem::path& folder, std::string* error);
    // The values of a store's text, or nothing with the reason the store cannot be read (not a
    // JSON object, too large or deep, a value that is not a 32-bit integer or a string).
    static std::optional<Values> ParseText(std::string_view text, std::string* why);

    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands the values to the I/O thread when they changed and the interval since the last commit
    // has passed; the frame calls it.
    void Tick();
    // Hands changed values to the I/O thread now, without waiting for the disk.
    void Commit();
    // Commits and waits until the file holds the values; true when it does (or nothing is kept on
    // disk). For focus loss, the end of the program and tests.
    bool Flush();
    // Changes not yet handed to the I/O thread, or a last commit that failed.
    bool dirty() const { return _dirty; }
    // Commits handed to the I/O thread so far.
    std::uint64_t commitCount() const { return _sequence; }

    const Values& values() const { return _values; }
    nlohmann::ordered_json ToJson() const;
    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path filePath() const;
    // False while the last commit failed (values are then only in memory).
    bool persisted() const { return !_failing; }

    void Run(World& world, FramePhase phase) override;
    void OnApplicationFocus(World& world, bool hasFocus) override;

private:
    void Load();
    void SetAside(const std::string& why);
    double Now() const;
    void CollectResults();

    std::filesystem::path _folder;
    PreferencesOptions _options;
    Values _values;
    bool _memoryOnly = false;
    bool _failing = false;
    bool _dirty = false;
    std::optional<double> _lastCommit;
    std::uint64_t _sequence = 0;
    std::unique_ptr<CommitThread> _io;  // started by the first commit
    World* _world = nullptr;
};

}  // namespace engine
