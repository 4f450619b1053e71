#pragma once
// A mailto: address for one recipient and a subject. The address comes from configuration and the
// subject from the product's name, so both are percent-encoded (the address on each side of its
// last "@"): a "?", "&" or "#" in either cannot add header fields (a body, a copy, an attachment)
// to the mail program's new message.
#include <string>
#include <string_view>

namespace platform {

std::string MailtoUrl(std::string_view address, std::string_view subject);

}  // namespace platform
