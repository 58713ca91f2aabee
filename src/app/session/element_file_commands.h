#pragma once

#include <string_view>

#include "app/session/session.h"
#include "app/session/window_actions.h"

namespace lumok {

// The File menu's "Open": the stylus pick, the current satellite and the Iridium mode are reset
// first, also when the dialog is cancelled. The selection of the file being left is kept before the
// load. A loaded file gets the selection kept for it, makes its first selected satellite current,
// becomes "Last_Open" and is stored with "Sat_Display". The window is repainted either way.
void OpenElementFile(Session& session, const WindowActions& window);

// At start, after the settings are loaded: the "Last_Open" file by the start's file-name rule.
// Without one the empty entry stays (with "I can't open the file!" shown). A loaded file gets the
// selection kept for it; the current satellite is kept within what was loaded and selected.
void ReopenLastFile(Session& session);

// Saves a downloaded element text as "<documents>/<fileName>" (the category's name and the extension
// of what was received), which becomes "Last_Open" (and is stored with "Sat_Display") before it is
// written; the catalogue, loaded from the bytes, gets the selection kept for that file. The file is written whole or not at all: a failed write leaves an earlier copy as it was.
// True when every byte was written.
bool SaveElementCopy(Session& session, std::string_view fileName, std::string_view bytes);

}  // namespace lumok
