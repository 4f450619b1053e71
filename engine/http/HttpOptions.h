#pragma once
// Limits of one request. The time-out covers the whole exchange, connecting included; a request
// that passes it ends as an ordinary network error, so a silent server never holds its caller for
// ever. The body cap bounds what a server can make the game hold in memory.
#include <cstddef>

namespace engine {

struct HttpOptions {
    static constexpr double kDefaultTimeoutSeconds = 60.0;
    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{16} << 20;

    double timeoutSeconds = kDefaultTimeoutSeconds;
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

}  // namespace engine
