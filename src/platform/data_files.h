#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumok::platform {

// Lumok's data files ("/Cities.loc", "/Frequencies.txt", "/Ports.txt", "/Select.bol", "/Help.htm",
// "/skins/...", "/elements/..."): the names begin with "/".
//
// A file is read from the first of these folders that holds it:
//   1. the user's own data folder, $XDG_DATA_HOME/lumok, else ~/.local/share/lumok;
//   2. the program's folder (a build folder, where the data is copied beside the programs);
//   3. the installed data, share/lumok beside the program's bin folder;
//   4. lumok in each folder of $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
// The program writes only into the user's data folder, never where it is installed.

// Nothing when neither XDG_DATA_HOME nor HOME names an absolute folder.
std::optional<std::filesystem::path> UserDataFolder();

// Tests give the user a data folder of their own, or none (an empty path); nothing gives back the
// user's own.
void InstallUserDataFolder(std::optional<std::filesystem::path> folder);

// The folders above, in their order.
std::vector<std::filesystem::path> DataFolders();

// The first folder's file that exists; when none does, the path beside the program (nothing when the
// program's path is not known), so that a missing file reads as missing there.
std::optional<std::string> FindDataFile(std::string_view fileName);

// Where the program writes the file: in the user's data folder, made when missing; beside the program
// when the user has no data folder.
std::optional<std::string> WritableDataFile(std::string_view fileName);

}  // namespace lumok::platform
