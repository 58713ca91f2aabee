#include "app/session/selection_file.h"
#include "app/session/session.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "elements/satellite_catalogue.h"
#include "platform/data_files.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"
#include "platform/program_directory.h"

namespace lumok {
namespace {

constexpr std::string_view kSelectionFile = "/Select.bol";
constexpr std::string_view kNotSavedFormat = "I can't save the selection to {} ({})!";

constexpr std::size_t kMarkBytes = sizeof(std::int32_t);
constexpr std::size_t kStoredMarks = 400;
using SelectionBytes = std::array<std::byte, kStoredMarks * kMarkBytes>;

// Read from the first data folder that holds it, written to the user's own.
enum class SelectionUse { read, write };

std::optional<std::string> SelectionPath(SelectionUse use) {
    std::optional<std::string> path =
        use == SelectionUse::read ? platform::FindDataFile(kSelectionFile) : platform::WritableDataFile(kSelectionFile);
    if (!path) {
        platform::ShowMessageBox(platform::kIncorrectProgramPathText, "", platform::MessageIcon::error);
    }
    return path;
}

// The device wrote the selection over without a word when it could not; here the marks of the run
// would be lost unnoticed.
void ShowNotSaved(const std::string& path, int error) {
    const char* reason = error != 0 ? std::strerror(error) : "write error";
    platform::ShowMessageBox(fmt::format(kNotSavedFormat, path, reason), "", platform::MessageIcon::error);
}

}  // namespace

void ReadSelectionFile(SatelliteCatalogue& catalogue) {
    const std::optional<std::string> path = SelectionPath(SelectionUse::read);
    if (!path) {
        return;
    }
    std::ifstream file(*path, std::ios::binary);
    SelectionBytes bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto marks = std::min(static_cast<std::size_t>(file.gcount()) / kMarkBytes, catalogue.selected.size());
    const std::span<const std::byte> read(bytes);
    for (std::size_t i = 0; i < marks; ++i) {
        catalogue.selected[i] =
            platform::GetLittleEndian<std::int32_t>(read.subspan(i * kMarkBytes).first<kMarkBytes>());
    }
}

void WriteSelectionFile(const SatelliteCatalogue& catalogue) {
    const std::optional<std::string> path = SelectionPath(SelectionUse::write);
    if (!path) {
        return;
    }
    SelectionBytes bytes{};
    const std::span<std::byte> out(bytes);
    for (std::size_t i = 0; i < std::min(catalogue.selected.size(), kStoredMarks); ++i) {
        platform::PutLittleEndian(catalogue.selected[i], out.subspan(i * kMarkBytes).first<kMarkBytes>());
    }
    errno = 0;
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
    }
    if (!file) {
        ShowNotSaved(*path, errno);
    }
}

}  // namespace lumok
