#include "cli/download_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/exit_status.h"
#include "elements/download_categories.h"
#include "elements/element_copy.h"
#include "elements/element_download.h"
#include "elements/element_file.h"
#include "elements/service_address.h"
#include "platform/documents_folder.h"
#include "platform/message_box.h"

namespace lumok {
namespace {

constexpr std::string_view kEveryCategory = "all";

struct DownloadRequest {
    std::string serviceTemplate{kDefaultElementService};
    std::filesystem::path folder;
};

// Prints the part of the log that is new since the last call.
struct LogPrinter {
    std::size_t printed = 0;

    void operator()(std::string_view log) {
        const std::string_view added = log.substr(printed);
        std::fwrite(added.data(), 1, added.size(), stdout);
        std::fflush(stdout);
        printed = log.size();
    }
};

}  // namespace

int RunDownloadCommand(int argc, char** argv) {
    SatelliteCatalogue catalogue;
    return RunDownloadCommandInto(argc, argv, catalogue);
}

int RunDownloadCommandInto(int argc, char** argv, SatelliteCatalogue& catalogue) {
    DownloadRequest request;
    const CommandOption options[] = {
        {"--service",
         [&request](const char* value) {
             request.serviceTemplate = value;
             return IsServiceTemplate(request.serviceTemplate);
         }},
        {"--documents",
         [&request](const char* value) {
             request.folder = value;
             return !request.folder.empty();
         }},
    };
    const char* category = nullptr;
    if (!ParseArguments(argc, argv, options, category) || category == nullptr) {
        return kUsageError;
    }
    const bool everyCategory = std::string_view(category) == kEveryCategory;
    const std::optional<int> index = everyCategory ? std::nullopt : FindDownloadCategory(category);
    if (!everyCategory && !index) {
        return kUsageError;
    }
    if (request.folder.empty()) {
        request.folder = platform::DocumentsFolder();
    }
    const std::filesystem::path folder = request.folder;
    LogPrinter printLog;
    const DownloadSink sink{
        .save =
            [&folder](std::string_view fileName, std::string_view bytes) {
                if (folder.empty() || !IsPlainFileName(fileName)) {
                    platform::ShowMessageBox(kCannotOpenFileText, "", platform::MessageIcon::error);
                    return false;
                }
                return SaveWholeFile(folder / std::string(fileName), bytes);
            },
        .showLog = [&printLog](std::string_view log) { printLog(log); },
    };
    const bool done = everyCategory ? UpdateAllElementCategories(catalogue, request.serviceTemplate, sink)
                                    : DownloadElementCategory(catalogue, *index, request.serviceTemplate, sink);
    return done ? kExitSuccess : kExitFailure;
}

}  // namespace lumok
