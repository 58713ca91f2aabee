#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace lumok {

// The most of an element file that is read; the rest is ignored.
inline constexpr std::size_t kElementFileBytes = 74001;

// Shown (error icon, no caption) for an element file that cannot be opened or created.
inline constexpr std::string_view kCannotOpenFileText = "I can't open the file!";

// Loads the element file into the catalogue. False, with "I can't open the file!" shown and the
// catalogue unchanged, when the file cannot be opened. A failed read shows "Read failed!" and loads
// the bytes that were read.
bool ReadElementFile(const std::filesystem::path& path);

}  // namespace lumok
