#pragma once

#include <cstdint>
#include <optional>

#include "app/session/session.h"
#include "platform/window/main_window.h"

namespace lumok {

// The settings, the observer's location and the current satellite, kept under
// HKEY_CURRENT_USER\Software\Lumok.

// Every stored value overwrites its field; a missing value (or one of another byte count, or a
// number that is not finite) leaves its field as it was. Returns the stored "City" (0 when there is none), or -1 when the store
// cannot be opened, in which case nothing changes.
std::int32_t LoadSettings(Session& session);

// The stored "City" alone, as LoadSettings returns it; nothing else is read.
std::int32_t LoadStoredCity();

// Each save writes its fixed group at once: a save cut off half-way leaves the whole group as it
// was. A save that cannot open the store writes nothing. False when the group did not reach the
// store; the first such save of the session's run says so in a message box (the store's file and the
// reason), or, when the store was found damaged and set aside, says that instead.
bool SaveDisplaySettings(Session& session);
bool SaveLocationSettings(Session& session, std::int32_t cityIndex);
bool SaveLastFileSettings(Session& session);
bool SaveGpsSettings(Session& session);
// The download's service address and home page.
bool SaveDownloadSettings(Session& session);
// The radio's and the rotator's switches, daemons, steps, minimum elevation, park position, ranges, speed and
// pre-positioning.
bool SaveRadioSettings(Session& session);

// The main window's place on the desktop, kept beside the settings as "Window_Placement": left, top,
// width and height of the window without its frame, then 1 when it is maximised, five little-endian
// signed 32-bit values. Nothing when the value is missing, of another size or holds no window.
std::optional<platform::WindowPlacement> LoadWindowPlacement();
// Written when the window closes, whichever way.
bool SaveWindowPlacement(Session& session, const platform::WindowPlacement& placement);

// The views of the window's two panes, kept as "Pane_Views": the left pane's view, then the right one's, two
// little-endian signed 16-bit values of ViewKind. A stored pair that can be shown replaces the panes' views
// (whether it did is returned); the focus is left as it is.
bool LoadPaneViews(PaneViews& panes);
// Written when the window closes, with its placement.
bool SavePaneViews(Session& session);

// Says, once, that a damaged store was set aside in this run under its new name and that the
// settings start at their defaults; false when none was. Start-up calls it after the load.
bool ReportSetAsideStore();

// Creates the key when it is missing; "Software" is opened, never created. False when the store
// could not be opened, made or written; platform::LastRegistryFailure() says why.
bool EnsureSettingsKey();

}  // namespace lumok
