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
