#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumok::platform {

// What a caller shows when a file beside the program cannot be named for want of a program path.
inline constexpr std::string_view kIncorrectProgramPathText = "Incorrect Lumok program path!";

// The running program's own file; empty when the system does not tell it.
std::string ProgramModulePath();

// Tests stand the program in a folder of their own, or give it a path without "/"; returns the
// previous one. Nothing restores the running program's own file.
std::optional<std::string> InstallProgramModulePath(std::optional<std::string> modulePath);

// The module path with everything from its last "/" replaced by fileName, which itself begins with "/"
// ("/Select.bol", "/skins/..."). Nothing when the module path holds no "/": the file is then not used.
std::optional<std::string> PathBesideModule(std::string_view modulePath, std::string_view fileName);

// The path of a file that lives beside the running program.
std::optional<std::string> ProgramDirectory(std::string_view fileName);

}  // namespace lumok::platform
