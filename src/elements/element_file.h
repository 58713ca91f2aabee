#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"

namespace lumok {

// The most of a two-line element file that is read; the rest is ignored.
inline constexpr std::size_t kElementFileBytes = 74001;

// The largest OMM file that is read (JSON takes about 500 bytes a satellite, so this holds whole
// groups of many thousand objects, of which the first 400 are loaded); a larger one is refused.
inline constexpr std::size_t kOmmFileBytes = 8 * 1024 * 1024;

// Shown (error icon, no caption) for an element file that cannot be opened or created.
inline constexpr std::string_view kCannotOpenFileText = "I can't open the file!";

// Shown (error icon, no caption) by the window's commands for a file that loads no satellite.
inline constexpr std::string_view kNoElementSetText = "The file holds no element set!";

// A file error's message box: the text with the error icon and no caption.
void ShowFileError(std::string_view text);

// Shown (error icon, no caption) for an OMM file over kOmmFileBytes.
inline constexpr std::string_view kOmmFileTooLargeText =
    "The OMM file is larger than 8 MB and was not read. Download a smaller group.";

// Shown (error icon, no caption) for an OMM text that is neither CSV with a header row nor a whole
// JSON array.
inline constexpr std::string_view kOmmUnreadableText = "The OMM element file cannot be read: no satellite was loaded.";

// Shown (no icon, no caption) with the number of OMM records that gave no element set.
inline constexpr const char* kOmmSkippedFormat =
    "%d element sets in the file were skipped: a required keyword was missing or unreadable.";

// Shown (no icon, no caption) with the number of two-line sets whose line 2 was cut short.
inline constexpr const char* kTwoLineSkippedFormat =
    "%d element sets in the file were skipped: their line 2 is cut short.";

// Loads the element file into the catalogue: two-line text up to its first 74001 bytes, OMM files
// (CSV or JSON, told from the text) whole. False, with "I can't open the file!" shown and the
// catalogue unchanged, when the file cannot be opened, and with kOmmFileTooLargeText for an OMM
// file that is too large. A failed read shows "Read failed!" and loads the bytes that were read;
// damaged sets that were skipped, or an unreadable OMM text, are reported once loaded.
// The listener, if any, is told after the load.
bool ReadElementFile(SatelliteCatalogue& catalogue, const std::filesystem::path& path,
                     const ElementLoadListener& loaded = {});

}  // namespace lumok
