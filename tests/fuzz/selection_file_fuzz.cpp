// "Select.bol" beside the program, any bytes, read over a loaded catalogue's marks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/session/selection_file.h"
#include "app/session/session.h"
#include "fuzz_folder.h"

namespace {

// The session the runs share, as the window's program holds one.
lumok::Session& TheSession() {
    static lumok::Session session;
    return session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumok::fuzz::WriteBesideProgram("Select.bol", std::string_view(reinterpret_cast<const char*>(data), size));
    std::ranges::fill(TheSession().catalogue.selected, 1);
    lumok::ReadSelectionFile(TheSession().catalogue);
    return 0;
}
