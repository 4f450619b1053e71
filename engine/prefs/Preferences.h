#pragma once
// Preferences: the persistent store of integer and string values by key, one JSON object in one
// file of the data folder. Every change is written at once and atomically (temporary file, fsync,
// rename, fsync of the folder), so a process killed at any instant leaves the old or the new store.
// A store that cannot be read is set aside under a time-stamped name, never overwritten, and the
// game starts from defaults. When the folder cannot be written the values live on in memory.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Preferences {
public:
    using Value = std::variant<int, std::string>;
    static constexpr const char* kFileName = "preferences.json";

    // An empty folder keeps everything in memory (tests, or no data folder at all).
    explicit Preferences(std::filesystem::path folder = {});

    // $XDG_DATA_HOME/plozar when that variable is an absolute path, else ~/.local/share/plozar.
    static std::filesystem::path DefaultFolder();
    // Creates the folder (mode 0700) and its parents; false when it cannot.
    static bool EnsureFolder(const std::filesystem::path& folder, std::string* error);

    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::map<std::string, Value, std::less<>>& values() const { return _values; }
    nlohmann::ordered_json ToJson() const;
    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path filePath() const;
    // False while the last write failed (values are then only in memory).
    bool persisted() const { return !_failing; }

private:
    void Load();
    void SetAside(const std::string& why);
    void Write();
    bool WriteFile(std::string* error);

    std::filesystem::path _folder;
    std::map<std::string, Value, std::less<>> _values;
    bool _memoryOnly = false;
    bool _failing = false;
};

}  // namespace engine
