#pragma once
// The preferences store's I/O thread. The store hands it finished texts, immutable snapshots of its
// values; the thread writes them one at a time in the order given, so two commits never overlap or
// reorder. A text handed over while an older one still waits replaces it: only the newest store is
// worth the disk. Results wait here until the store collects them on its own thread, which also
// does all the logging.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class CommitThread {
public:
    // Writes one text durably; false with the reason when it cannot. Runs on the I/O thread.
    using Writer = std::function<bool(std::string_view text, std::string* error)>;
    struct Result {
        std::uint64_t sequence = 0;
        bool ok = false;
        std::string error;
    };

    explicit CommitThread(Writer writer);
    // Finishes the write in progress and the one waiting, then stops.
    ~CommitThread();
    CommitThread(const CommitThread&) = delete;
    CommitThread& operator=(const CommitThread&) = delete;

    // Never waits for the disk; `sequence` grows with every text handed over.
    void Submit(std::uint64_t sequence, std::string text);
    // Blocks until every text handed over is written or has failed.
    void WaitIdle();
    // Moves the finished results into `out`, oldest first; false (and no lock taken) when none.
    bool TakeResults(std::vector<Result>& out);

private:
    struct Job {
        std::uint64_t sequence;
        std::string text;
    };
    void Run();

    Writer _writer;
    std::mutex _mutex;
    std::condition_variable _work;  // a job arrived, or stop
    std::condition_variable _done;  // a job finished
    std::optional<Job> _waiting;
    bool _writing = false;
    bool _stop = false;
    std::vector<Result> _results;
    std::atomic<bool> _hasResults{false};
    std::thread _thread;  // last, so it starts once everything it uses exists
};

}  // namespace engine
