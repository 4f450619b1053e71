#pragma once
// A fresh data folder per test, and a file writer that records which thread wrote what.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "support/TempFolder.h"

namespace prefs_testing {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        _dir = fs::temp_directory_path() / ("plozar-prefs-" + std::to_string(::getpid()) + "-" +
                                            testing_support::CaseFolderName());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        fs::remove_all(_dir);
        engine::Log::SetEcho(true);
    }
    void WriteStore(const std::string& text) {
        std::ofstream(_dir / engine::Preferences::kFileName, std::ios::binary) << text;
    }
    std::string ReadStore() const {
        std::ifstream in(_dir / engine::Preferences::kFileName, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int CountAsideFiles() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(_dir))
            n += e.path().filename().string().find(".broken-") != std::string::npos;
        return n;
    }
    fs::path _dir;
};

// Writes through the real durable replacement and keeps, per write, the text and the thread. With
// `hold` set, every write waits until Release() (or a long safety timeout, which a test reports).
class RecordingWriter {
public:
    struct Write {
        std::string text;
        std::thread::id thread;
        bool heldTooLong = false;
    };

    engine::PreferencesOptions Options(bool hold = false) {
        _hold = hold;
        engine::PreferencesOptions o;
        o.writer = [this](const fs::path& file, std::string_view text, std::string* error) {
            std::unique_lock lock(_mutex);
            _writes.push_back({std::string(text), std::this_thread::get_id(), false});
            _changed.notify_all();
            if (_hold) {
                const bool released =
                    _changed.wait_for(lock, std::chrono::seconds(20), [this] { return !_hold; });
                _writes.back().heldTooLong = !released;
            }
            lock.unlock();
            return engine::ReplaceFileDurably(file, text, error);
        };
        return o;
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _hold = false;
        _changed.notify_all();
    }
    // Waits until that many writes have begun; false if they never do.
    bool AwaitWrites(std::size_t n) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return _writes.size() >= n; });
    }
    std::vector<Write> writes() {
        std::lock_guard lock(_mutex);
        return _writes;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Write> _writes;
    bool _hold = false;
};

}  // namespace prefs_testing
