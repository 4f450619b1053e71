#pragma once
// Http: the world's HTTP client, over libcurl's multi interface.
//
// Why it is shaped so: the frame must never wait for the network, and game code runs on the main
// thread only. A transfer thread of the world's own drives one curl multi handle (it sleeps in
// curl's poll and is woken when a request is sent or cancelled), and hands each finished answer
// to a queue. In the frame's Http phase the service takes the queue on the main thread, marks each
// request done and resumes, there and then, a routine that awaits it (unless that routine already
// ran this frame; it then goes on in the next Routines phase). A thread rather than pumping curl
// once per frame: a request then takes the network's time, not a number of frames, and the frame
// pays only for the hand-over (bench/http measures both).
//
// Requests are handles (HttpRequest.h); dropping one cancels its transfer. A routine's requests
// live in its coroutine frame, so an owner that is destroyed or deactivated, a scene change or the
// end of the world cancels them and no answer is delivered afterwards. The service's destructor
// stops the thread and frees every transfer still running.
//
// Every request has a time-out and a cap on its body (HttpOptions.h). Only http and https are
// spoken, redirects are followed between them, and curl's certificate checks stay on.
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/http/HttpRequest.h"

namespace engine {

class HttpWorker;
struct HttpCompletion;
class World;

class Http : public FrameSystem {
public:
    explicit Http(World& world);
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // The world's service, installed (and registered for the Http phase) if missing.
    static Http& Install(World& world);

    // Hands the request to the transfer thread; its answer is delivered in a later Http phase.
    // An empty or already sent request is left as it is.
    void Send(HttpRequest& request);

    // Delivers the answers that came in since the last Http phase.
    void Run(World& world, FramePhase phase) override;

    // Requests on the transfer thread: sent, neither finished nor cancelled.
    int activeTransfers() const;
    // Blocks until no request is on the transfer thread (each finished one waits for the next
    // Http phase) or the time passes; false on time-out. For tests and benchmarks that drive
    // frames on a virtual clock and want every request to take exactly the frames it must.
    bool WaitForTransfers(std::chrono::milliseconds timeout);

private:
    World* _world;
    std::shared_ptr<HttpWorker> _worker;  // started with the first request
    std::vector<HttpCompletion> _delivering;
};

}  // namespace engine
