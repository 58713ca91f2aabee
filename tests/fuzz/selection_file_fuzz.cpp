// The selection files, any bytes: "Selections.txt" applied to a loaded catalogue and kept again, or an
// earlier version's "Select.bol" converted at start (a first byte of 0).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/session/kept_selections.h"
#include "app/session/selection_file.h"
#include "app/session/session.h"
#include "elements/element_file.h"
#include "fuzz_folder.h"
#include "platform/data_files.h"

namespace {

// The bundled sample beside the program.
const std::filesystem::path kElementFile = std::filesystem::absolute("elements/sample.tle");

// The session the runs share, as the window's program holds one, with the sample loaded.
lumok::Session& TheSession() {
    static lumok::Session session;
    static const bool loaded = [] {
        lumok::fuzz::ProgramFolder();
        // Beside the program, never in the user's own folder.
        lumok::platform::InstallUserDataFolder(std::filesystem::path());
        return lumok::ReadElementFile(session.catalogue, kElementFile);
    }();
    if (!loaded) {
        std::abort();
    }
    return session;
}

lumok::KeptSelections KeptNow() {
    std::ifstream file(lumok::fuzz::ProgramFolder() / "Selections.txt", std::ios::binary);
    return lumok::ReadKeptSelections(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumok::Session& session = TheSession();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && bytes.front() == '\0') {
        std::filesystem::remove(lumok::fuzz::ProgramFolder() / "Selections.txt");
        lumok::fuzz::WriteBesideProgram("Select.bol", bytes.substr(1));
        lumok::ApplyKeptSelection(session, kElementFile);
        lumok::ConvertOldSelectionFile(session);
        return 0;
    }
    lumok::fuzz::WriteBesideProgram("Selections.txt", bytes);
    const lumok::KeptSelections before = KeptNow();
    if (lumok::ReadKeptSelections(lumok::KeptSelectionsText(before)) != before) {
        std::abort();  // what is written must read back as it was
    }
    lumok::ApplyKeptSelection(session, kElementFile);
    lumok::KeepSelection(session);
    // Every other file's selection as it was, behind the sample's.
    const lumok::KeptSelections after = KeptNow();
    if (after.empty() || after.front().file != session.catalogueFile.path) {
        std::abort();
    }
    lumok::KeptSelections expected = before;
    lumok::KeepSelectionFirst(expected, after.front());
    if (after != expected) {
        std::abort();
    }
    return 0;
}
