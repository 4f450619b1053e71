/*
 * Implements the request handle and its awaiter, which share one HttpTransfer with the Http
 * service. Awaiting sends the request if needed and registers the routine on the transfer; the
 * service later fills in the response, sets done and resumes that routine. Dropping or overwriting
 * the handle before then cancels the transfer.
 */
#include "engine/http/HttpRequest.h"

#include <utility>

#include "engine/http/Http.h"
#include "engine/http/HttpTransfer.h"
#include "engine/http/HttpWorker.h"
#include "engine/routine/Routines.h"

namespace engine {
namespace {

std::shared_ptr<HttpTransfer> MakeTransfer(HttpMethod method, std::string url,
                                           std::optional<HttpForm> form, HttpOptions options) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->method = method;
    transfer->url = std::move(url);
    transfer->form = std::move(form);
    transfer->options = options;
    return transfer;
}

// Stands in until the answer is in, so response() can return a reference at any time, also for an
// empty handle.
const HttpResponse kNoResponse{HttpOutcome::NetworkError, 0, {}, "the request was never sent"};

}  // namespace

HttpRequest HttpRequest::Get(std::string url, HttpOptions options) {
    return HttpRequest(MakeTransfer(HttpMethod::Get, std::move(url), std::nullopt, options));
}

HttpRequest HttpRequest::Post(std::string url, HttpForm form, HttpOptions options) {
    return HttpRequest(MakeTransfer(HttpMethod::Post, std::move(url), std::move(form), options));
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The old transfer is cancelled first, while this handle still refers to it.
        Cancel();
        _transfer = std::move(other._transfer);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    Cancel();
}

void HttpRequest::Cancel() {
    // Nothing is under way before sending or after the answer.
    if (!_transfer || !_transfer->sent || _transfer->done) return;
    _transfer->cancelled.store(true);
    // Clearing the waiter keeps the service from resuming a routine through a cancelled transfer.
    _transfer->waiterService = nullptr;
    _transfer->waiter = {};
    // The worker is held weakly: once the service is gone, lock() gives null and there is nothing
    // to tell.
    if (auto worker = _transfer->worker.lock()) worker->Cancel(_transfer);
}

bool HttpRequest::sent() const {
    return _transfer && _transfer->sent;
}

bool HttpRequest::isDone() const {
    return _transfer && _transfer->done;
}

const HttpResponse& HttpRequest::response() const {
    return isDone() ? _transfer->response : kNoResponse;
}

// The span views the stored body without copying, so it must not outlive the transfer.
std::span<const std::uint8_t> HttpRequest::bytes() const {
    const std::string& body = response().body;
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

// ---------------------------------------------------------------- awaiting

HttpRequest::Awaiter::~Awaiter() {
    // Resumed, or its routine's frame destroyed: nobody waits on the transfer through this any
    // more.
    if (_transfer) {
        _transfer->waiterService = nullptr;
        _transfer->waiter = {};
    }
}

bool HttpRequest::Awaiter::await_ready() const {
    // An empty handle has nothing to wait for.
    return !_request->_transfer || _request->_transfer->done;
}

void HttpRequest::Awaiter::await_suspend(Routine::Handle waiting) {
    Routines& routines = *waiting.promise().service;
    const std::uint32_t slot = waiting.promise().slot;
    if (!_request->sent()) Http::Install(routines.world()).Send(*_request);
    // The awaiter's own share keeps the transfer alive until its destructor has cleared the
    // waiter.
    _transfer = _request->_transfer;
    // Check gets this awaiter as its argument and reads done from the transfer, so _transfer has
    // to be set before.
    routines.SuspendUntil(slot, &Check, this);
    _transfer->waiterService = &routines;
    _transfer->waiter = routines.HandleAt(slot);
}

bool HttpRequest::Awaiter::Check(void* self) {
    const auto* awaiter = static_cast<const Awaiter*>(self);
    return !awaiter->_transfer || awaiter->_transfer->done;
}

}  // namespace engine
