#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "platform/http_client.h"

namespace lumok {

inline constexpr std::string_view kDownloadUserAgent = "Mozilla/4.0 (compatible; MSIE 4.01; Windows NT Windows CE)";

inline constexpr std::string_view kCannotConnectToInternetText = "Can't connect to Internet!";
inline constexpr std::string_view kCannotConnectToUrlText = "Can't connect to url!";
inline constexpr std::string_view kErrorReadingDataText = "Error reading data!";
inline constexpr std::string_view kNoElementSetReason = "no element set in the answer";
inline constexpr std::string_view kAnswerTooLargeReason = "the answer is larger than 64 MB and was not loaded";
// With the number of damaged sets and of all the answer's sets.
inline constexpr const char* kDamagedSetsFormat =
    "%d of the %d element sets in the answer could not be read: nothing was saved";
// Asked after it, with the number of sets that were read: "Yes" loads them, and saves nothing.
inline constexpr const char* kLoadWhatWasReadFormat = "Load the %d element sets that could be read? Nothing is saved.";
inline constexpr const char* kDownloadedFormat = "Data of %d satellites successfully read from %s.";
inline constexpr std::string_view kDownloadInfoCaption = "Download info";
inline constexpr std::string_view kErrorSavingText = "Error saving data to My Documents!";
inline constexpr std::string_view kSaveErrorCaption = "Save error";
inline constexpr const char* kLoggedFormat = "Data of %d satellites read successfully from '%s' TLE \r\n";
inline constexpr const char* kNothingLoggedFormat = "I can't read any satellites data from '%s' \r\n";

// Where the downloaded text goes, how the log is shown and who is told of a load; the caller supplies them.
struct DownloadSink {
    // Writes the received bytes as fileName (the category's name with ".txt" for two-line text, ".csv"
    // or ".json" for OMM) and tells the user of a failure; true when the file was written whole.
    std::function<bool(std::string_view fileName, std::string_view bytes)> save;
    // "Update all": the whole log, after each category's line.
    std::function<void(std::string_view log)> showLog;
    // Told after every answer loaded into the catalogue, also one whose load is then taken back; may be empty.
    ElementLoadListener loaded = nullptr;
};

// Each request of the two below keeps to the time limits given: by default 15 s to connect, 20 s of stall and
// 60 s in all.

// "Download": fetches category index (0 to 34) from the service template, loads it into the catalogue and
// saves it.
// Only a 2xx answer holding at least one element set and no damaged one is loaded and saved; for any
// other nothing is written (a copy saved before stays as it was) and the earlier catalogue stays, but
// for an answer with damaged sets, whose other sets the user is asked whether to load (unsaved).
// Every outcome is shown in a message box. True when the category was loaded and saved.
bool DownloadElementCategory(SatelliteCatalogue& catalogue, int index, std::string_view serviceTemplate,
                             const DownloadSink& sink, const platform::HttpTimeLimits& limits = {});

// "Update all": every category in turn, each loaded and saved, its line added to the log. An answer
// without element sets is logged and not saved; a broken answer, or one with a damaged set, is
// reported and passed over. Stops at the first address that cannot be reached, answer that stops
// coming or copy that cannot be saved. True when every category was loaded and saved.
bool UpdateAllElementCategories(SatelliteCatalogue& catalogue, std::string_view serviceTemplate,
                                const DownloadSink& sink, const platform::HttpTimeLimits& limits = {});

}  // namespace lumok
