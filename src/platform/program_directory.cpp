#include "platform/program_directory.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace lumok::platform {
namespace {

std::optional<std::string> installedModulePath;

}  // namespace

std::string ProgramModulePath() {
    if (installedModulePath) {
        return *installedModulePath;
    }
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::optional<std::string> InstallProgramModulePath(std::optional<std::string> modulePath) {
    std::optional<std::string> previous = std::move(installedModulePath);
    installedModulePath = std::move(modulePath);
    return previous;
}

std::optional<std::string> PathBesideModule(std::string_view modulePath, std::string_view fileName) {
    const std::size_t separator = modulePath.rfind('/');
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    std::string path(modulePath.substr(0, separator));
    path += fileName;
    return path;
}

std::optional<std::string> ProgramDirectory(std::string_view fileName) {
    return PathBesideModule(ProgramModulePath(), fileName);
}

}  // namespace lumok::platform
