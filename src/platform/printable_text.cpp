#include "platform/printable_text.h"

#include <array>

namespace lumok::platform {

std::string PrintableText(std::string_view bytes, std::size_t mostBytes) {
    constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string shown;
    for (const char c : bytes.substr(0, mostBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0x0f];
        }
    }
    if (bytes.size() > mostBytes) {
        shown += "... (" + std::to_string(bytes.size()) + " bytes)";
    }
    return shown;
}

}  // namespace lumok::platform
