#include "engine/http/Http.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpTransfer.h"
#include "engine/http/HttpWorker.h"
#include "engine/routine/Routines.h"

namespace engine {

Http::Http(World& world) : _world(&world) {
    world.AddSystem(FramePhase::Http, *this);
}

Http::~Http() {
    _world->RemoveSystem(*this);
    // Joins the transfer thread and frees what still runs; handles that outlive the service see
    // their worker gone and have nothing left to cancel.
    _worker.reset();
}

Http& Http::Install(World& world) {
    if (Http* existing = world.FindService<Http>()) return *existing;
    return world.EmplaceService<Http>(world);
}

void Http::Send(HttpRequest& request) {
    HttpTransfer* transfer = request._transfer.get();
    if (!transfer || transfer->sent) return;
    if (!_worker) _worker = std::make_shared<HttpWorker>();
    transfer->sent = true;
    transfer->worker = _worker;
    _worker->Submit(request._transfer);
}

void Http::Run(World& /*world*/, FramePhase /*phase*/) {
    if (!_worker) return;
    _worker->TakeCompletions(_delivering);
    // A resumed routine may send, drop or await other requests: each answer is looked at afresh.
    for (std::size_t i = 0; i < _delivering.size(); ++i) {
        HttpTransfer& transfer = *_delivering[i].transfer;
        if (transfer.cancelled.load() || transfer.done) continue;
        transfer.response = std::move(_delivering[i].response);
        transfer.done = true;
        if (Routines* routines = transfer.waiterService) routines->ResumeIfReady(transfer.waiter);
    }
    _delivering.clear();
}

int Http::activeTransfers() const {
    return _worker ? _worker->outstanding() : 0;
}

bool Http::WaitForTransfers(std::chrono::milliseconds timeout) {
    return !_worker || _worker->WaitIdle(timeout);
}

}  // namespace engine
