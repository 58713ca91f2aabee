/*
 * Carries the marks of the loaded catalogue to and from a text file shared by several element
 * files. A load goes through ApplyKeptSelection, which records the canonical path and a digest of
 * the satellites in the session and then sets the marks. KeepSelection later compares that digest
 * with the catalogue and rewrites the text file with this selection first. ConvertOldSelectionFile
 * needs the record made by ApplyKeptSelection, so it has to run after it, and it saves through
 * KeepSelection.
 */
#include "app/session/selection_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/session/current_satellite.h"
#include "app/session/kept_selections.h"
#include "app/session/session.h"
#include "elements/satellite_catalogue.h"
#include "platform/data_files.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"
#include "platform/program_directory.h"
#include "platform/whole_file_write.h"

namespace lumok {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSelectionFile = "/Selections.txt";
constexpr std::string_view kOldSelectionFile = "/Select.bol";
constexpr std::string_view kNotSavedFormat = "I can't save the selection to {} ({})!";

constexpr std::size_t kMarkBytes = sizeof(std::int32_t);
constexpr std::size_t kOldStoredMarks = 400;
using OldSelectionBytes = std::array<std::byte, kOldStoredMarks * kMarkBytes>;

void ShowIncorrectProgramPath() {
    platform::ShowMessageBox(platform::kIncorrectProgramPathText, "", platform::MessageIcon::error);
}

// An element file named by another path to it (relative, through a link) is the same file.
std::string CanonicalPath(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // Neither call throws. When the path cannot be made absolute it is tried as given, and when it
    // cannot be resolved either, it is tidied by its text alone, so there is still a key to look
    // up.
    const fs::path canonical = fs::weakly_canonical(error ? path : absolute, error);
    return (error ? path.lexically_normal() : canonical).string();
}

// FNV-1a over the numbers: equal for the same satellites in the same order.
std::uint64_t SatellitesDigest(const SatelliteCatalogue& catalogue) {
    std::uint64_t digest = 14695981039346656037ULL;
    for (std::int32_t i = 0; i < catalogue.count; ++i) {
        const auto number = static_cast<std::uint32_t>(catalogue.entries[static_cast<std::size_t>(i)].catnr);
        // The bytes go in lowest first whatever the machine's byte order: 25544 (0x63C8) enters as
        // C8, 63, 00, 00.
        for (int shift = 0; shift < 32; shift += 8) {
            digest = (digest ^ ((number >> shift) & 0xFFU)) * 1099511628211ULL;
        }
    }
    return digest;
}

std::optional<std::string> FileText(const std::string& path) {
    std::error_code error;
    // A folder opens as a file and throws on the first read.
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What the selection file keeps; nothing kept when it is missing or cannot be read.
KeptSelections ReadSelectionFile() {
    const std::optional<std::string> path = platform::FindDataFile(kSelectionFile);
    const std::optional<std::string> text = path ? FileText(*path) : std::nullopt;
    return text ? ReadKeptSelections(*text) : KeptSelections{};
}

// The device wrote the selection over without a word when it could not; here the marks of the run
// would be lost unnoticed.
void ShowNotSaved(const std::string& path, int error) {
    // An error of 0 means that the failed write left no system reason to name.
    const char* reason = error != 0 ? std::strerror(error) : "write error";
    platform::ShowMessageBox(fmt::format(kNotSavedFormat, path, reason), "", platform::MessageIcon::error);
}

void WriteSelectionFile(const std::string& path, const KeptSelections& kept) {
    // Cleared first so that a failure is not explained by an errno left over from an earlier call.
    errno = 0;
    if (platform::WriteWholeFile(path, KeptSelectionsText(kept)) != platform::WholeFileWrite::written) {
        ShowNotSaved(path, errno);
    }
}

// Only the first count marks are set; those past the catalogue's end keep their values.
void SelectAll(SatelliteCatalogue& catalogue) { std::fill_n(catalogue.selected.begin(), catalogue.count, 1); }

void SelectNumbers(SatelliteCatalogue& catalogue, const std::vector<std::int32_t>& numbers) {
    for (std::int32_t i = 0; i < catalogue.count; ++i) {
        const std::size_t entry = static_cast<std::size_t>(i);
        // The binary search needs the numbers ascending, as KeptSelection has them; out of order,
        // selected satellites could be missed. Each entry gets a 1 or a 0, so nothing remains of
        // the earlier marks.
        catalogue.selected[entry] = std::ranges::binary_search(numbers, catalogue.entries[entry].catnr) ? 1 : 0;
    }
}

KeptSelection SelectionOf(const SatelliteCatalogue& catalogue, const std::string& file) {
    KeptSelection selection{.file = file};
    for (std::int32_t i = 0; i < catalogue.count; ++i) {
        if (IsSatelliteSelected(catalogue, i)) {
            selection.numbers.push_back(catalogue.entries[static_cast<std::size_t>(i)].catnr);
        }
    }
    // With 3 of 3 satellites marked the file is kept as "all", so a satellite that a later
    // download adds is selected too; with 2 of 3 it would not be. An empty catalogue would also
    // count as all, but KeepSelection turns that away before it comes here.
    selection.all = std::cmp_equal(selection.numbers.size(), catalogue.count);
    return selection;
}

// The digest ties the catalogue to the file it was loaded from. Once the satellites or their order
// differ from that load, the marks are no longer saved under that file's path. The marks are not
// part of the digest, so selecting satellites does not disturb it.
bool HoldsTheFilesSatellites(const Session& session) {
    return !session.catalogueFile.path.empty() && session.catalogue.count > 0 &&
           session.catalogueFile.satellites == SatellitesDigest(session.catalogue);
}

// The marks of "/Select.bol" over those of the load; false, with the marks left, without the file.
bool ReadOldSelectionFile(SatelliteCatalogue& catalogue) {
    const std::optional<std::string> path = platform::FindDataFile(kOldSelectionFile);
    std::ifstream file;
    if (path) {
        file.open(*path, std::ios::binary);
    }
    if (!file) {
        return false;
    }
    OldSelectionBytes bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short file is used as far as it goes: 10 bytes hold two whole marks, the 2 bytes left over
    // are ignored, and later entries keep the marks of the load. The catalogue's own size is the
    // other limit.
    const auto marks = std::min(static_cast<std::size_t>(file.gcount()) / kMarkBytes, catalogue.selected.size());
    const std::span<const std::byte> read(bytes);
    for (std::size_t i = 0; i < marks; ++i) {
        catalogue.selected[i] =
            platform::GetLittleEndian<std::int32_t>(read.subspan(i * kMarkBytes).first<kMarkBytes>());
    }
    return true;
}

}  // namespace

void ApplyKeptSelection(Session& session, const fs::path& elementFile) {
    SatelliteCatalogue& catalogue = session.catalogue;
    // Forgotten before anything else, so that after a load that gave no satellites KeepSelection
    // finds no path and leaves the file alone.
    session.catalogueFile = {};
    if (catalogue.count <= 0) {
        return;
    }
    session.catalogueFile = {.path = CanonicalPath(elementFile), .satellites = SatellitesDigest(catalogue)};
    const KeptSelections kept = ReadSelectionFile();
    const KeptSelection* selection = FindKeptSelection(kept, session.catalogueFile.path);
    // A null selection means that the file has no entry, which is not the same as an entry with no
    // numbers: that one deselects everything.
    if (selection == nullptr || selection->all) {
        SelectAll(catalogue);
    } else {
        SelectNumbers(catalogue, selection->numbers);
    }
    // Has to follow the marking, since the choice of the current satellite depends on the new
    // marks.
    KeepCurrentSatelliteSelected(session);
}

void KeepSelection(Session& session) {
    if (!HoldsTheFilesSatellites(session)) {
        return;
    }
    const std::optional<std::string> path = platform::WritableDataFile(kSelectionFile);
    if (!path) {
        ShowIncorrectProgramPath();
        return;
    }
    // Read anew at each save, because the whole file is written again and the other element files'
    // entries must go back into it.
    KeptSelections kept = ReadSelectionFile();
    KeepSelectionFirst(kept, SelectionOf(session.catalogue, session.catalogueFile.path));
    WriteSelectionFile(*path, kept);
}

void ConvertOldSelectionFile(Session& session) {
    const std::optional<std::string> path = platform::FindDataFile(kSelectionFile);
    if (!path) {
        ShowIncorrectProgramPath();
        return;
    }
    std::error_code error;
    // Having a path does not mean that the file is there, so that is tested apart. A file that
    // exists ends the conversion, which keeps old marks from replacing newer ones.
    if (fs::exists(*path, error) || !HoldsTheFilesSatellites(session)) {
        return;
    }
    if (ReadOldSelectionFile(session.catalogue)) {
        // The old marks have just replaced those of the load, so the current satellite is settled
        // again before the selection is saved.
        KeepCurrentSatelliteSelected(session);
        KeepSelection(session);
    }
}

}  // namespace lumok
