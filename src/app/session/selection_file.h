#pragma once

#include <filesystem>

#include "app/session/session.h"

namespace lumok {

// "/Selections.txt" in the user's data folder (beside the program when the user has none): the selection
// of each of the last element files used, by catalogue number (the form is in kept_selections.h). It is
// written whole or not at all; one that cannot be written is reported with its path. Without a "/" in the
// program's path and no user folder, "Incorrect Lumok program path!" is shown and the file is not used.

// After the catalogue was loaded from the element file: exactly the satellites of the selection kept for it
// are selected; all of them when the kept one is "all" or none is kept. The current satellite stays when it
// is still selected, else the first selected one becomes current.
void ApplyKeptSelection(Session& session, const std::filesystem::path& elementFile);

// Keeps the catalogue's selection under its element file, the selections of the other files as they are.
// Nothing while the catalogue holds no file's satellites.
void KeepSelection(Session& session);

// At start, once the last file is loaded, while no selection file exists: the marks of an earlier version's
// "/Select.bol" (400 little-endian 32-bit values, entry 0 first) set by position over what the load
// selected, and kept at once, so that it is read this one time. "/Select.bol" itself stays as it is, and
// without it nothing is written.
void ConvertOldSelectionFile(Session& session);

}  // namespace lumok
