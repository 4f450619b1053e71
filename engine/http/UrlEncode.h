#pragma once
// Percent-encoding of a query or form name or value: every byte outside the unreserved set of
// RFC 3986 (letters, digits, "-", ".", "_", "~") becomes "%" and two upper-case hexadecimal digits,
// so a value holding "&", "=", "#", "+" or a space reaches the server as it was.
#include <string>
#include <string_view>

namespace engine {

std::string PercentEncode(std::string_view text);

}  // namespace engine
