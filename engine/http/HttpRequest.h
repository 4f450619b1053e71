#pragma once
// HttpRequest: the handle of one GET or POST. It is made unsent; the world's Http service sends it
// (Http::Send), or a routine does by awaiting it: `co_await request;` sends it on the routine's
// world if it was not sent yet and resumes once the answer is in (see Http.h for when). Dropping
// the handle before the answer cancels the transfer and nothing more happens for it, which is how
// a destroyed owner stops its requests: the routine's frame, and the handle with it, goes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/http/HttpForm.h"
#include "engine/http/HttpOptions.h"
#include "engine/http/HttpResponse.h"
#include "engine/routine/Routine.h"

namespace engine {

struct HttpTransfer;

class HttpRequest {
public:
    HttpRequest() = default;
    static HttpRequest Get(std::string url, HttpOptions options = {});
    static HttpRequest Post(std::string url, HttpForm form, HttpOptions options = {});

    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    bool valid() const { return _transfer != nullptr; }
    bool sent() const;
    bool isDone() const;

    // Meaningful once done.
    const HttpResponse& response() const;
    HttpOutcome outcome() const { return response().outcome; }
    long responseCode() const { return response().status; }
    const std::string& error() const { return response().error; }
    const std::string& text() const { return response().body; }
    std::span<const std::uint8_t> bytes() const;

    class Awaiter {
    public:
        explicit Awaiter(HttpRequest& request) : _request(&request) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter();

        bool await_ready() const;
        void await_suspend(Routine::Handle waiting);
        void await_resume() const noexcept {}

    private:
        static bool Check(void* self);
        HttpRequest* _request;
        std::shared_ptr<HttpTransfer> _transfer;
    };
    Awaiter operator co_await() { return Awaiter(*this); }

private:
    friend class Http;
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer) : _transfer(std::move(transfer)) {}
    void Cancel();

    std::shared_ptr<HttpTransfer> _transfer;
};

}  // namespace engine
