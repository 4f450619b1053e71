#include "engine/prefs/Preferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

}  // namespace

Preferences::Preferences(fs::path folder) : _folder(std::move(folder)) {
    if (_folder.empty()) {
        _memoryOnly = true;
        return;
    }
    std::string error;
    if (!EnsureFolder(_folder, &error)) {
        Log::Error("Preferences: data folder '" + _folder.string() + "' cannot be written (" +
                   error + "); values are kept in memory only");
        _failing = true;  // already said; later failed writes stay quiet
    }
    Load();
}

fs::path Preferences::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG rules say.
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "plozar";
    const char* home = std::getenv("HOME");
    const fs::path base = (home && home[0] == '/') ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / "plozar";
}

bool Preferences::EnsureFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // Each missing level is created private to the user.
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (fs::is_directory(partial, ec)) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = ErrnoText(("mkdir " + partial.string()).c_str());
            return false;
        }
    }
    return fs::is_directory(folder, ec);
}

fs::path Preferences::filePath() const {
    return _folder / kFileName;
}

void Preferences::Load() {
    const fs::path path = filePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        SetAside("cannot be sized: " + ec.message());
        return;
    }
    if (size > kMaxJsonBytes) {
        SetAside("larger than 1 MiB");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Preferences file '" + path.string() +
                   "' cannot be opened; values are kept in memory only");
        _memoryOnly = true;
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto doc = ParseJsonLimited(text.str(), &why);
    if (!doc) {
        SetAside(why);
        return;
    }
    if (!doc->is_object()) {
        SetAside("not a JSON object");
        return;
    }
    std::map<std::string, Value, std::less<>> loaded;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            loaded.emplace(it.key(), static_cast<int>(v.get<std::int64_t>()));
        } else if (v.is_string()) {
            loaded.emplace(it.key(), v.get<std::string>());
        } else {
            SetAside("the value of '" + it.key() + "' is neither an integer nor a string");
            return;
        }
    }
    _values = std::move(loaded);
}

void Preferences::SetAside(const std::string& why) {
    const fs::path path = filePath();
    fs::path aside = path;
    aside += ".broken-" + TimeStamp();
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = path;
        aside += ".broken-" + TimeStamp() + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        // Never overwrite what we could not keep a copy of.
        Log::Error("Preferences file '" + path.string() + "' couldn't be read (" + why +
                   ") nor set aside (" + std::strerror(errno) +
                   "); starting from defaults, kept in memory only");
        _memoryOnly = true;
        return;
    }
    Log::Error("Preferences file '" + path.string() + "' couldn't be read (" + why +
               "); set aside as '" + aside.filename().string() + "', starting from defaults");
}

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
    if (it != _values.end() && std::holds_alternative<int>(it->second) &&
        std::get<int>(it->second) == value && !_failing)
        return;  // unchanged: no disk write (the best score is set every frame)
    if (it == _values.end()) {
        _values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    Write();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    if (it != _values.end() && std::holds_alternative<std::string>(it->second) &&
        std::get<std::string>(it->second) == value && !_failing)
        return;
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::string(value));
    } else {
        it->second = std::string(value);
    }
    Write();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    Write();
}

void Preferences::DeleteAll() {
    _values.clear();
    Write();
}

nlohmann::ordered_json Preferences::ToJson() const {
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

void Preferences::Write() {
    if (_memoryOnly) return;
    std::string error;
    if (WriteFile(&error)) {
        if (_failing) Log::Info("Preferences are saved to '" + filePath().string() + "' again");
        _failing = false;
        return;
    }
    if (!_failing) {
        Log::Error("Preferences couldn't be saved to '" + filePath().string() + "' (" + error +
                   "); the values are kept in memory and the next change tries again");
    }
    _failing = true;
}

bool Preferences::WriteFile(std::string* error) {
    if (!EnsureFolder(_folder, error)) return false;
    const std::string text = ToJson().dump(2) + "\n";
    return WriteFileAtomically(filePath(), text, error);
}

}  // namespace engine
