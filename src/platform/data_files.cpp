#include "platform/data_files.h"

#include "platform/program_directory.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace lumok::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "lumok";
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

std::optional<std::optional<fs::path>> installedUserFolder;

// XDG folders that are not absolute are to be ignored.
std::optional<fs::path> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') {
        return std::nullopt;
    }
    return fs::path(value);
}

std::string WithoutLeadingSlash(std::string_view fileName) {
    return std::string(fileName.starts_with('/') ? fileName.substr(1) : fileName);
}

}  // namespace

std::optional<fs::path> UserDataFolder() {
    if (installedUserFolder) {
        return *installedUserFolder;
    }
    if (const std::optional<fs::path> data = AbsoluteVariable("XDG_DATA_HOME")) {
        return *data / kFolderName;
    }
    if (const std::optional<fs::path> home = AbsoluteVariable("HOME")) {
        return *home / ".local" / "share" / kFolderName;
    }
    return std::nullopt;
}

void InstallUserDataFolder(std::optional<fs::path> folder) {
    if (!folder) {
        installedUserFolder.reset();
    } else if (folder->empty()) {
        installedUserFolder = std::optional<fs::path>();
    } else {
        installedUserFolder = std::move(folder);
    }
}

std::vector<fs::path> DataFolders() {
    std::vector<fs::path> folders;
    if (const std::optional<fs::path> user = UserDataFolder()) {
        folders.push_back(*user);
    }
    const std::string module = ProgramModulePath();
    const std::size_t separator = module.rfind('/');
    if (separator != std::string::npos) {
        const fs::path programFolder = module.substr(0, separator);
        folders.push_back(programFolder);
        folders.push_back(programFolder.parent_path() / "share" / kFolderName);
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string_view dirs = dataDirs && dataDirs[0] != '\0' ? dataDirs : kDefaultDataDirs;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string_view dir = dirs.substr(start, end - start);
        if (dir.starts_with('/')) {
            folders.push_back(fs::path(dir) / kFolderName);
        }
        start = end + 1;
    }
    return folders;
}

std::optional<std::string> FindDataFile(std::string_view fileName) {
    const std::string relative = WithoutLeadingSlash(fileName);
    for (const fs::path& folder : DataFolders()) {
        const fs::path candidate = folder / relative;
        std::error_code error;
        if (fs::exists(candidate, error)) {
            return candidate.string();
        }
    }
    return ProgramDirectory(fileName);
}

std::optional<std::string> WritableDataFile(std::string_view fileName) {
    const std::optional<fs::path> user = UserDataFolder();
    if (!user) {
        return ProgramDirectory(fileName);
    }
    const fs::path file = *user / WithoutLeadingSlash(fileName);
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    return file.string();
}

}  // namespace lumok::platform
