#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "platform/program_directory.h"

// What the targets of the app's files share: a folder of their own that stands for the program's
// folder (and holds the settings store), removed at exit, and message boxes that go nowhere.
namespace lumok::fuzz {

inline const std::filesystem::path& ProgramFolder() {
    static const std::filesystem::path folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/lumok-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ProgramFolder(), ignored);
        });
        platform::InstallProgramModulePath(pattern + "/lumok");
        platform::InstallMessageBoxHandler([](std::string_view, std::string_view, platform::MessageIcon) {});
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Replaces the file beside the program with the bytes.
inline void WriteBesideProgram(std::string_view name, std::string_view bytes) {
    std::ofstream(ProgramFolder() / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace lumok::fuzz
