#pragma once

#include <filesystem>
#include <string_view>

namespace lumok::platform {

enum class WholeFileWrite {
    written,
    notCreated,  // no file could be made in the folder
    failed,      // the bytes could not all be written, or the file not put in place
};

// Writes the bytes to a new file beside the path and then renames it over the path, so that the path
// holds either its earlier content or all of the bytes, never a part. On failure errno tells why.
WholeFileWrite WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lumok::platform
