#pragma once

#include <cstdint>

namespace lumok {

// The settings, the observer's location and the current satellite, kept under
// HKEY_CURRENT_USER\Software\Lumok. Nothing here reports a failure beyond LoadSettings' -1.

// Every stored value overwrites its field; a missing value (or one of another byte count) leaves
// its field as it was. Returns the stored "City" (0 when there is none), or -1 when the store
// cannot be opened, in which case nothing changes.
std::int32_t LoadSettings();

// Each save writes its fixed group at once: a save cut off half-way leaves the whole group as it
// was. A save that cannot open the store writes nothing.
void SaveDisplaySettings();
void SaveLocationSettings(std::int32_t cityIndex);
void SaveLastFileSettings();
void SaveGpsSettings();

// Creates the key when it is missing; "Software" is opened, never created.
void EnsureSettingsKey();

}  // namespace lumok
