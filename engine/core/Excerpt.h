#pragma once
// Outside input quoted in a message: a word of a script or an argument can be megabytes long or
// hold bytes a terminal does not show (a NUL would even cut the line short where it is printed
// as a C string). A message quotes a short, visible excerpt of it instead.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` in single quotes with control bytes written as escapes (\0, \t, \n, \x1B, ...); past
// `maxBytes` shown bytes (escapes count as written) it is cut, never inside a UTF-8 character,
// with "..." and the whole length: 'abc...' (50000000 bytes).
std::string QuotedExcerpt(std::string_view text, std::size_t maxBytes = 40);

}  // namespace engine
