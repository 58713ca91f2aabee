#include "platform/documents_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace lumok::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR";
constexpr std::string_view kHomeVariable = "$HOME";

std::optional<fs::path> installedFolder;

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

fs::path HomeFolder() {
    if (const std::string_view home = Environment("HOME"); !home.empty()) {
        return fs::path(home);
    }
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return fs::path(found->pw_dir);
    }
    return {};
}

fs::path UserDirsFile(const fs::path& home) {
    const fs::path configHome(Environment("XDG_CONFIG_HOME"));
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG base directory rules say.
    if (configHome.is_absolute()) {
        return configHome / "user-dirs.dirs";
    }
    return home / ".config" / "user-dirs.dirs";
}

std::string_view TrimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The quoted value of one line, with the shell's backslash escapes undone.
std::optional<std::string> QuotedValue(std::string_view text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') {
            return value;
        }
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
        }
        value += text[i];
    }
    return std::nullopt;
}

std::optional<fs::path> DocumentsOfLine(std::string_view line, const fs::path& home) {
    line = TrimLeft(line);
    if (!line.starts_with(kDocumentsKey)) {
        return std::nullopt;
    }
    line = TrimLeft(line.substr(kDocumentsKey.size()));
    if (line.empty() || line.front() != '=') {
        return std::nullopt;
    }
    const std::optional<std::string> value = QuotedValue(TrimLeft(line.substr(1)));
    if (!value) {
        return std::nullopt;
    }
    const std::string_view text(*value);
    if (text.starts_with(kHomeVariable)) {
        const std::string_view rest = text.substr(kHomeVariable.size());
        if (rest.empty()) {
            return home;
        }
        if (rest.front() == '/') {
            return home / fs::path(rest.substr(1));
        }
        return std::nullopt;
    }
    if (text.starts_with('/')) {
        return fs::path(text);
    }
    return std::nullopt;
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<fs::path> UserDirsDocumentsFolder(std::string_view fileText, const fs::path& home) {
    std::optional<fs::path> folder;
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        const std::string_view line = fileText.substr(0, end);
        if (std::optional<fs::path> named = DocumentsOfLine(line, home)) {
            folder = std::move(named);
        }
        fileText = end == std::string_view::npos ? std::string_view() : fileText.substr(end + 1);
    }
    return folder;
}

fs::path DocumentsFolder() {
    fs::path folder;
    if (installedFolder) {
        folder = *installedFolder;
    } else {
        const fs::path home = HomeFolder();
        if (home.empty()) {
            return {};
        }
        folder = UserDirsDocumentsFolder(FileText(UserDirsFile(home)), home).value_or(home / "Documents");
    }
    // A folder that cannot be made shows up when the file in it cannot be created.
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

std::optional<fs::path> InstallDocumentsFolder(std::optional<fs::path> folder) {
    std::optional<fs::path> previous = std::move(installedFolder);
    installedFolder = std::move(folder);
    return previous;
}

}  // namespace lumok::platform
