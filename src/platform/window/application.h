#pragma once

#include <string_view>

namespace lumok::platform {

// The window title and class, and the caption of message boxes that are given none.
inline constexpr std::string_view kApplicationName = "Lumok";

// Makes the desktop application (or keeps the one that exists) and shows message boxes and the
// file-open dialog as real dialogs from now on. argc must outlive the application.
bool StartApplication(int& argc, char** argv);

// Runs until PostQuit and returns its code; at once when the quit was posted before.
int RunMessageLoop();

void PostQuit(int code);

// Removes the window, the back buffer, the fonts and the single-instance claim, brings back the console
// message boxes and ends the application that StartApplication made.
void EndApplication();

}  // namespace lumok::platform
