#include "elements/element_download.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "elements/download_categories.h"
#include "elements/element_file.h"
#include "elements/element_format.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "elements/service_address.h"
#include "platform/message_box.h"

namespace lumok {
namespace {

template <typename... Args>
std::string Formatted(const char* format, Args... args) {
    const int size = std::snprintf(nullptr, 0, format, args...);
    std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
    std::snprintf(text.data(), text.size(), format, args...);
    return text.data();
}

// An answer may be as large as an element file that is read.
std::size_t AnswerLimit(std::string_view /*bodySoFar*/) { return kElementFileBytes; }

std::string_view Extension(ElementFormat format) {
    switch (format) {
        case ElementFormat::ommCsv:
            return ".csv";
        case ElementFormat::ommJson:
            return ".json";
        case ElementFormat::twoLine:
            break;
    }
    return ".txt";
}

void ShowError(std::string_view text, std::string_view reason, std::string_view address) {
    const std::string message = reason.empty() ? std::string(text) : std::string(text) + "\n" + std::string(reason);
    platform::ShowMessageBox(message, address, platform::MessageIcon::error);
}

enum class FetchOutcome {
    loaded,       // an answer with element sets, now in the catalogue
    empty,        // an answer without element sets, or not a 2xx one: the catalogue is as it was
    broken,       // the answer broke off, or holds a damaged set: reported
    stalled,      // the answer stopped coming: reported
    unreachable,  // no answer: reported
    noClient,     // reported
};

struct Fetched {
    FetchOutcome outcome = FetchOutcome::empty;
    std::string reason;  // for an empty answer
    std::string bytes;   // of a loaded answer, as received
    ElementFormat format = ElementFormat::twoLine;
    int count = 0;
};

std::string StatusReason(long status) { return "HTTP status " + std::to_string(status); }

// Whether the user is asked to load the sets of an answer with damaged ones (they are never saved).
enum class DamagedAnswer : std::uint8_t { refused, offered };

// What every request of one download works with.
struct DownloadRun {
    SatelliteCatalogue& catalogue;
    const DownloadSink& sink;
    const platform::HttpTimeLimits& limits;
};

Fetched FetchCategory(const DownloadRun& run, const std::string& address, DamagedAnswer damaged) {
    platform::HttpResponse response = platform::HttpGet(
        {.url = address, .userAgent = std::string(kDownloadUserAgent), .byteLimit = AnswerLimit, .limits = run.limits});
    Fetched fetched;
    switch (response.failure) {
        case platform::HttpFailure::client:
            platform::ShowMessageBox(kCannotConnectToInternetText, "", platform::MessageIcon::error);
            fetched.outcome = FetchOutcome::noClient;
            return fetched;
        case platform::HttpFailure::connection:
            ShowError(kCannotConnectToUrlText, response.reason, address);
            fetched.outcome = FetchOutcome::unreachable;
            return fetched;
        case platform::HttpFailure::transfer:
            ShowError(kErrorReadingDataText, response.reason, address);
            fetched.outcome = FetchOutcome::broken;
            return fetched;
        case platform::HttpFailure::stalled:
            ShowError(kErrorReadingDataText, response.reason, address);
            fetched.outcome = FetchOutcome::stalled;
            return fetched;
        case platform::HttpFailure::none:
            break;
    }
    if (response.status < 200 || response.status > 299) {
        fetched.reason = StatusReason(response.status);
        return fetched;
    }
    if (response.cut) {
        // Part of a group would be saved as if it were the group.
        ShowError(kErrorReadingDataText, kAnswerTooLargeReason, address);
        fetched.outcome = FetchOutcome::broken;
        return fetched;
    }
    fetched.format = DetectElementFormat(response.body);
    SatelliteCatalogue& catalogue = run.catalogue;
    const SatelliteCatalogue earlier = catalogue;
    const ElementLoadReport report = LoadElements(catalogue, response.body, run.sink.loaded);
    fetched.count = report.count;
    if (report.skipped > 0) {
        // An answer that ends in the middle of a set (with an honest length) reads as a shorter good one.
        ShowError(kErrorReadingDataText, Formatted(kDamagedSetsFormat, report.skipped, report.count + report.skipped),
                  address);
        const bool load = damaged == DamagedAnswer::offered && report.count > 0 &&
                          platform::AskYesNo(Formatted(kLoadWhatWasReadFormat, report.count), address);
        if (!load) {
            catalogue = earlier;
        }
        fetched.outcome = FetchOutcome::broken;
        return fetched;
    }
    if (fetched.count == 0) {
        catalogue = earlier;
        fetched.reason = kNoElementSetReason;
        return fetched;
    }
    fetched.outcome = FetchOutcome::loaded;
    fetched.bytes = std::move(response.body);
    return fetched;
}

std::string FileName(const DownloadCategory& category, ElementFormat format) {
    return std::string(category.name) + std::string(Extension(format));
}

void ShowSaveError() { platform::ShowMessageBox(kErrorSavingText, kSaveErrorCaption, platform::MessageIcon::error); }

}  // namespace

bool DownloadElementCategory(SatelliteCatalogue& catalogue, int index, std::string_view serviceTemplate,
                             const DownloadSink& sink, const platform::HttpTimeLimits& limits) {
    if (index < 0 || index >= static_cast<int>(kDownloadCategories.size())) {
        return false;
    }
    const DownloadCategory& category = kDownloadCategories[static_cast<std::size_t>(index)];
    const std::string address = CategoryAddress(serviceTemplate, category.name);
    const Fetched fetched = FetchCategory({catalogue, sink, limits}, address, DamagedAnswer::offered);
    if (fetched.outcome == FetchOutcome::empty) {
        ShowError(kErrorReadingDataText, fetched.reason, address);
    }
    if (fetched.outcome != FetchOutcome::loaded) {
        return false;
    }
    if (!sink.save(FileName(category, fetched.format), fetched.bytes)) {
        ShowSaveError();
        return false;
    }
    platform::ShowMessageBox(Formatted(kDownloadedFormat, fetched.count, std::string(category.name).c_str()),
                             kDownloadInfoCaption, platform::MessageIcon::none);
    return true;
}

bool UpdateAllElementCategories(SatelliteCatalogue& catalogue, std::string_view serviceTemplate,
                                const DownloadSink& sink, const platform::HttpTimeLimits& limits) {
    const DownloadRun run{catalogue, sink, limits};
    std::string log;
    bool everyOne = true;
    for (const DownloadCategory& category : kDownloadCategories) {
        const std::string name(category.name);
        const Fetched fetched =
            FetchCategory(run, CategoryAddress(serviceTemplate, category.name), DamagedAnswer::refused);
        // A server that stopped answering would keep each of the categories after waiting as long.
        if (fetched.outcome == FetchOutcome::noClient || fetched.outcome == FetchOutcome::unreachable ||
            fetched.outcome == FetchOutcome::stalled) {
            return false;
        }
        if (fetched.outcome == FetchOutcome::broken) {
            everyOne = false;
            continue;
        }
        const bool loaded = fetched.outcome == FetchOutcome::loaded;
        log += loaded ? Formatted(kLoggedFormat, fetched.count, name.c_str())
                      : Formatted(kNothingLoggedFormat, name.c_str());
        if (sink.showLog) {
            sink.showLog(log);
        }
        if (!loaded) {
            everyOne = false;
            continue;
        }
        if (!sink.save(FileName(category, fetched.format), fetched.bytes)) {
            ShowSaveError();
            return false;
        }
    }
    return everyOne;
}

}  // namespace lumok
