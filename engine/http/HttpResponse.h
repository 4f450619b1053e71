#pragma once
// What a finished request brings back. An answer with a status of 400 or more is an HttpError
// (its body is kept); a transfer that never got a whole answer (refused, unreachable, timed out,
// broken off, a scheme other than http or https) is a NetworkError; an answer whose body passes the
// request's cap is cut off and reported as BodyTooLarge.
#include <string>

namespace engine {

enum class HttpOutcome { Success, HttpError, NetworkError, BodyTooLarge };

const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    long status = 0;    // the final answer's status code; 0 without an answer
    std::string body;   // raw bytes
    std::string error;  // empty on success: the status line ("HTTP/1.1 404 Not Found") or the
                        // transfer's own error text
};

}  // namespace engine
