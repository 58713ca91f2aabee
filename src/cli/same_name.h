#pragma once

#include <algorithm>
#include <string_view>

namespace lumok {

// Names that differ only in the case of their ASCII letters ("com1:" and "COM1:", "krakow" and "Krakow").
inline bool SameName(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&upper](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace lumok
