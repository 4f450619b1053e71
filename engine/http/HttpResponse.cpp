/*
 * Maps an HttpOutcome to a string literal the caller need not free; a value outside the
 * enumerators leaves the switch as "unknown".
 */
#include "engine/http/HttpResponse.h"

namespace engine {

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Success:
            return "success";
        case HttpOutcome::HttpError:
            return "HTTP error";
        case HttpOutcome::NetworkError:
            return "network error";
        case HttpOutcome::BodyTooLarge:
            return "body too large";
    }
    return "unknown";
}

}  // namespace engine
