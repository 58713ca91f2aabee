#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace lumok::platform {

// The user's documents folder, created when missing: XDG_DOCUMENTS_DIR of the user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else ~/Documents. Empty when
// no home folder is known.
std::filesystem::path DocumentsFolder();

// The folder that a user-dirs file's text names as XDG_DOCUMENTS_DIR ("$HOME/..." or an absolute
// path; the last definition counts); nothing when it names none that way.
std::optional<std::filesystem::path> UserDirsDocumentsFolder(std::string_view fileText,
                                                             const std::filesystem::path& home);

// Tests put the documents in a folder of their own; returns the previous one. Nothing restores
// the user's.
std::optional<std::filesystem::path> InstallDocumentsFolder(std::optional<std::filesystem::path> folder);

}  // namespace lumok::platform
