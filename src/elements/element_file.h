#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"

namespace lumok {

// The largest element file that is read, two-line or OMM; a larger one is refused. OMM JSON takes
// about 500 bytes a satellite and two-line text about 165, so this holds 130,000 satellites or more,
// ten times today's largest groups, and keeps a wrong file from filling the memory.
inline constexpr std::size_t kElementFileBytes = 64 * 1024 * 1024;

// Shown (error icon, no caption) for an element file that cannot be opened or created.
inline constexpr std::string_view kCannotOpenFileText = "I can't open the file!";

// Shown (error icon, no caption) by the window's commands for a file that loads no satellite.
inline constexpr std::string_view kNoElementSetText = "The file holds no element set!";

// A file error's message box: the text with the error icon and no caption.
void ShowFileError(std::string_view text);

// Shown (error icon, no caption) for an element file over kElementFileBytes.
inline constexpr std::string_view kElementFileTooLargeText =
    "The element file is larger than 64 MB and was not read: the satellites loaded before are kept.";

// Shown (error icon, no caption) for an OMM text that is neither CSV with a header row nor a whole
// JSON array.
inline constexpr std::string_view kOmmUnreadableText = "The OMM element file cannot be read: no satellite was loaded.";

// Shown (no icon, no caption) with the number of OMM records that gave no element set.
inline constexpr const char* kOmmSkippedFormat =
    "%d element sets in the file were skipped: a required keyword was missing or unreadable.";

// Shown (no icon, no caption) with the number of two-line sets whose line 2 was cut short.
inline constexpr const char* kTwoLineSkippedFormat =
    "%d element sets in the file were skipped: their line 2 is cut short.";

// Loads the whole element file into the catalogue: two-line text or OMM (CSV or JSON, told from the
// text). False, with "I can't open the file!" shown and the catalogue unchanged, when the file cannot
// be opened, and with kElementFileTooLargeText for a file over kElementFileBytes. A failed read shows "Read failed!" and loads the bytes that were read;
// damaged sets that were skipped, or an unreadable OMM text, are reported once loaded.
// The listener, if any, is told after the load.
bool ReadElementFile(SatelliteCatalogue& catalogue, const std::filesystem::path& path,
                     const ElementLoadListener& loaded = {});

}  // namespace lumok
