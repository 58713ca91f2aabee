#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumok::platform {

enum class MessageIcon { none, error };

// An empty caption means the system's default caption.
void ShowMessageBox(std::string_view text, std::string_view caption, MessageIcon icon);

using MessageBoxHandler = void (*)(std::string_view text, std::string_view caption, MessageIcon icon);

// Installs the handler that shows message boxes and returns the previous one;
// nullptr restores the console handler (standard error).
MessageBoxHandler InstallMessageBoxHandler(MessageBoxHandler handler);

struct RecordedMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

// Asks a question to be answered "Yes" or "No"; true for "Yes". Without a window to ask in (the console
// handler) the answer is "No", so that a program with nobody to ask changes nothing.
bool AskYesNo(std::string_view text, std::string_view caption);

using QuestionHandler = bool (*)(std::string_view text, std::string_view caption);

// Installs the handler that asks questions and returns the previous one; nullptr restores the console's.
QuestionHandler InstallQuestionHandler(QuestionHandler handler);

// Answers every question with one answer instead of asking, and records the questions, for as long as it
// lives.
class QuestionAnswerer {
public:
    explicit QuestionAnswerer(bool yes);
    ~QuestionAnswerer();
    QuestionAnswerer(const QuestionAnswerer&) = delete;
    QuestionAnswerer& operator=(const QuestionAnswerer&) = delete;

    const std::vector<std::string>& questions() const;

private:
    QuestionHandler previous_;
};

// Records every message box instead of showing it, for as long as it lives.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<RecordedMessage>& messages() const;

private:
    MessageBoxHandler previous_;
};

}  // namespace lumok::platform
