#include "platform/message_box.h"

#include <cstdio>

namespace lumok::platform {
namespace {

void ConsoleMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
    const char* kind = icon == MessageIcon::error ? "error" : "info";
    if (caption.empty()) {
        std::fprintf(stderr, "lumok %s: %.*s\n", kind, static_cast<int>(text.size()), text.data());
    } else {
        std::fprintf(stderr, "lumok %s [%.*s]: %.*s\n", kind, static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
    }
}

MessageBoxHandler installed = ConsoleMessageBox;
std::vector<RecordedMessage> recorded;

void RecordMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
    recorded.push_back({std::string(text), std::string(caption), icon});
}

}  // namespace

void ShowMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
    installed(text, caption, icon);
}

MessageBoxHandler InstallMessageBoxHandler(MessageBoxHandler handler) {
    const MessageBoxHandler previous = installed;
    installed = handler ? handler : ConsoleMessageBox;
    return previous;
}

MessageBoxRecorder::MessageBoxRecorder() : previous_(InstallMessageBoxHandler(RecordMessageBox)) {
    recorded.clear();
}

MessageBoxRecorder::~MessageBoxRecorder() {
    InstallMessageBoxHandler(previous_);
    recorded.clear();
}

const std::vector<RecordedMessage>& MessageBoxRecorder::messages() const { return recorded; }

}  // namespace lumok::platform
