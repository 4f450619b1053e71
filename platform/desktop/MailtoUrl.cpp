#include "platform/desktop/MailtoUrl.h"

#include "engine/http/UrlEncode.h"

namespace platform {

std::string MailtoUrl(std::string_view address, std::string_view subject) {
    std::string url = "mailto:";
    const std::size_t at = address.rfind('@');
    // Without an "@", the whole address is encoded as one part.
    if (at == std::string_view::npos) {
        url += engine::PercentEncode(address);
    } else {
        url += engine::PercentEncode(address.substr(0, at));
        url += '@';
        url += engine::PercentEncode(address.substr(at + 1));
    }
    url += "?subject=";
    url += engine::PercentEncode(subject);
    return url;
}

}  // namespace platform
