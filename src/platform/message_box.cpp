#include "platform/message_box.h"

#include <cstdio>
#include <string>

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

bool ConsoleQuestion(std::string_view text, std::string_view caption) {
    ConsoleMessageBox(std::string(text) + " (No)", caption, MessageIcon::none);
    return false;
}

QuestionHandler asking = ConsoleQuestion;
bool givenAnswer = false;
std::vector<std::string> questionsAsked;

bool GivenAnswer(std::string_view text, std::string_view) {
    questionsAsked.emplace_back(text);
    return givenAnswer;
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

bool AskYesNo(std::string_view text, std::string_view caption) { return asking(text, caption); }

QuestionHandler InstallQuestionHandler(QuestionHandler handler) {
    const QuestionHandler previous = asking;
    asking = handler ? handler : ConsoleQuestion;
    return previous;
}

QuestionAnswerer::QuestionAnswerer(bool yes) : previous_(InstallQuestionHandler(GivenAnswer)) {
    givenAnswer = yes;
    questionsAsked.clear();
}

QuestionAnswerer::~QuestionAnswerer() {
    InstallQuestionHandler(previous_);
    questionsAsked.clear();
}

const std::vector<std::string>& QuestionAnswerer::questions() const { return questionsAsked; }

MessageBoxRecorder::MessageBoxRecorder() : previous_(InstallMessageBoxHandler(RecordMessageBox)) { recorded.clear(); }

MessageBoxRecorder::~MessageBoxRecorder() {
    InstallMessageBoxHandler(previous_);
    recorded.clear();
}

const std::vector<RecordedMessage>& MessageBoxRecorder::messages() const { return recorded; }

}  // namespace lumok::platform
