#pragma once
// HttpWorker: the transfer thread behind the Http service. It owns a curl multi handle and one
// easy handle per running request; the main thread talks to it only through the queues below,
// under one mutex. curl stays inside this file's source.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/http/HttpResponse.h"

namespace engine {

struct HttpTransfer;

struct HttpCompletion {
    std::shared_ptr<HttpTransfer> transfer;
    HttpResponse response;
};

class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(std::shared_ptr<HttpTransfer> transfer);
    // The transfer's answer will not be delivered; a running transfer is broken off.
    void Cancel(const std::shared_ptr<HttpTransfer>& transfer);
    // Appends the finished answers to `out` (oldest first) and empties the queue.
    void TakeCompletions(std::vector<HttpCompletion>& out);

    int outstanding() const;
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    struct Running;

    void Loop();
    void Begin(std::shared_ptr<HttpTransfer> transfer);
    void Finish(Running& running, int curlCode);
    void Drop(const HttpTransfer* transfer);
    void Remove(Running& running);
    void Complete(std::shared_ptr<HttpTransfer> transfer, HttpResponse response);

    mutable std::mutex _mutex;
    std::condition_variable _idle;
    std::vector<std::shared_ptr<HttpTransfer>> _submitted;
    std::vector<std::shared_ptr<HttpTransfer>> _cancels;
    std::vector<HttpCompletion> _completed;
    int _outstanding = 0;
    bool _stop = false;

    void* _multi = nullptr;  // CURLM*, touched by the transfer thread only (and to wake it)
    std::vector<std::unique_ptr<Running>> _running;  // transfer thread only
    std::thread _thread;
};

}  // namespace engine
