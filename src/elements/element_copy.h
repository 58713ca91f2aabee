#pragma once

#include <filesystem>
#include <string_view>

namespace lumok {

// A downloaded copy's name: a file in its folder and nothing else ("", ".", ".." and names with "/"
// or a zero byte are not).
bool IsPlainFileName(std::string_view name);

// Writes a file the user asked for (a downloaded element text, an export) to the path whole or not at
// all (an earlier file there stays as it was when the write fails). Shows "I can't open the file!" when no file can be made there and "Save
// failed!" when the bytes cannot all be written (error icon, no caption). True when written.
bool SaveWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lumok
