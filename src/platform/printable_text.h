#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumok::platform {

// Bytes that another program sent, made fit to be shown: printable ASCII stays, a backslash is
// doubled and every other byte is written "\xNN". Only the first `mostBytes` are shown; a longer text
// ends in "..." with its length in bytes.
std::string PrintableText(std::string_view bytes, std::size_t mostBytes);

}  // namespace lumok::platform
