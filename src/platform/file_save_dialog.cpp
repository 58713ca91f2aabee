#include "platform/file_save_dialog.h"

#include <utility>

namespace lumok::platform {
namespace {

std::optional<FileSaveAnswer> NoDialog(const FileSaveRequest&) { return std::nullopt; }

FileSaveHandler installed = NoDialog;
std::vector<std::optional<FileSaveAnswer>> scriptedAnswers;
std::size_t nextAnswer = 0;
std::vector<RecordedFileSave> scriptedRequests;

std::optional<FileSaveAnswer> ScriptedAnswer(const FileSaveRequest& request) {
    RecordedFileSave& recorded = scriptedRequests.emplace_back();
    recorded.title = request.title;
    recorded.suggestedName = request.suggestedName;
    recorded.folder = request.folder;
    for (const SaveFormat& format : request.formats) {
        recorded.extensions.emplace_back(format.extension);
    }
    if (nextAnswer >= scriptedAnswers.size()) {
        return std::nullopt;
    }
    return scriptedAnswers[nextAnswer++];
}

}  // namespace

std::optional<FileSaveAnswer> ShowFileSaveDialog(const FileSaveRequest& request) { return installed(request); }

FileSaveHandler InstallFileSaveHandler(FileSaveHandler handler) {
    const FileSaveHandler previous = installed;
    installed = handler ? handler : NoDialog;
    return previous;
}

ScriptedFileSaveDialog::ScriptedFileSaveDialog(std::vector<std::optional<FileSaveAnswer>> answers)
    : previous_(InstallFileSaveHandler(ScriptedAnswer)) {
    scriptedAnswers = std::move(answers);
    nextAnswer = 0;
    scriptedRequests.clear();
}

ScriptedFileSaveDialog::~ScriptedFileSaveDialog() {
    InstallFileSaveHandler(previous_);
    scriptedAnswers.clear();
    scriptedRequests.clear();
}

const std::vector<RecordedFileSave>& ScriptedFileSaveDialog::requests() const { return scriptedRequests; }

}  // namespace lumok::platform
