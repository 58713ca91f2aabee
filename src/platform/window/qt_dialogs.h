#pragma once

// The real dialogs that StartApplication installs behind the message-box, file-open and file-save seams.

#include "platform/file_open_dialog.h"
#include "platform/file_save_dialog.h"
#include "platform/message_box.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumok::platform {

void ShowMessageBoxDialog(std::string_view text, std::string_view caption, MessageIcon icon);

// While dialogs are answered automatically the question is recorded as a message box and answered "No".
bool AskYesNoDialog(std::string_view text, std::string_view caption);

std::optional<std::string> ShowFileOpenDialogWindow(const FileOpenRequest& request);

// Never shown while dialogs are answered automatically: it answers nothing then.
std::optional<FileSaveAnswer> ShowFileSaveDialogWindow(const FileSaveRequest& request);

// Whether SetDialogAutoAnswer is on.
bool DialogsAnswerAutomatically();

// Drops the scripts waiting for dialogs and the record of unanswered ones.
void ForgetDialogScripts();

}  // namespace lumok::platform
