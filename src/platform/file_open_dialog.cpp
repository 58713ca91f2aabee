#include "platform/file_open_dialog.h"

#include <cstddef>
#include <utility>

namespace lumok::platform {
namespace {

std::optional<std::string> NoDialog(const FileOpenRequest&) { return std::nullopt; }

FileOpenHandler installed = NoDialog;
std::vector<std::optional<std::string>> scriptedAnswers;
std::size_t nextAnswer = 0;
std::vector<RecordedFileOpen> scriptedRequests;

std::optional<std::string> ScriptedAnswer(const FileOpenRequest& request) {
    scriptedRequests.push_back({std::string(request.title), std::string(request.filterName),
                                std::string(request.patterns), std::string(request.defaultExtension)});
    if (nextAnswer >= scriptedAnswers.size()) {
        return std::nullopt;
    }
    return scriptedAnswers[nextAnswer++];
}

}  // namespace

std::optional<std::string> ShowFileOpenDialog(const FileOpenRequest& request) { return installed(request); }

FileOpenHandler InstallFileOpenHandler(FileOpenHandler handler) {
    const FileOpenHandler previous = installed;
    installed = handler ? handler : NoDialog;
    return previous;
}

ScriptedFileOpenDialog::ScriptedFileOpenDialog(std::vector<std::optional<std::string>> answers)
    : previous_(InstallFileOpenHandler(ScriptedAnswer)) {
    scriptedAnswers = std::move(answers);
    nextAnswer = 0;
    scriptedRequests.clear();
}

ScriptedFileOpenDialog::~ScriptedFileOpenDialog() {
    InstallFileOpenHandler(previous_);
    scriptedAnswers.clear();
    scriptedRequests.clear();
}

const std::vector<RecordedFileOpen>& ScriptedFileOpenDialog::requests() const { return scriptedRequests; }

}  // namespace lumok::platform
