#pragma once
// The state one request shares between its handle, the world's Http service and the transfer
// thread. What to send is written before the request is handed over and only read afterwards; the
// rest belongs to the main thread, except `cancelled`, which the transfer thread reads to drop a
// request nobody waits for any more.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/http/HttpForm.h"
#include "engine/http/HttpOptions.h"
#include "engine/http/HttpResponse.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class HttpWorker;
class Routines;

enum class HttpMethod { Get, Post };

struct HttpTransfer {
    // What to send.
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::optional<HttpForm> form;
    HttpOptions options;

    // Main thread.
    bool sent = false;
    bool done = false;
    HttpResponse response;
    std::weak_ptr<HttpWorker> worker;
    Routines* waiterService = nullptr;  // the routine awaiting this request, if one does
    RoutineHandle waiter;

    std::atomic<bool> cancelled{false};
};

}  // namespace engine
