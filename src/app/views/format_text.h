#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace lumok {

// A message of one of the system's printf formats, of whatever length its arguments give it.
template <typename... Args>
std::string FormatText(const char* format, Args... args) {
    // Most texts fit the first buffer; a longer one is formatted again at its full length.
    char buffer[256];
    const int length = std::snprintf(buffer, sizeof buffer, format, args...);
    if (length < 0) {
        return {};
    }
    if (static_cast<std::size_t>(length) < sizeof buffer) {
        return std::string(buffer, static_cast<std::size_t>(length));
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace lumok
