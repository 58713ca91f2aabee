#pragma once

#include <cstdio>
#include <string>

namespace lumok {

// One number in a printf format of the exports ("%.2f").
inline std::string NumberText(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace lumok
