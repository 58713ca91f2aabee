// lumok-snapshot FILE: runs Lumok's window without a display (Qt's off-screen platform) as the program
// starts it, lets its clock tick a few times and saves the window, the report in front, as a PNG image.
// Its messages are answered at once and printed; nothing is saved into the settings or the selection.

#include <cstdio>

#include "app/main_window.h"
#include "gps/gps_reader.h"
#include "platform/window/application.h"
#include "platform/window/main_window.h"
#include "platform/window/window_driver.h"

namespace {

constexpr int kTicks = 3;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: lumok-snapshot FILE.png\n", stderr);
        return 2;
    }
    if (!lumok::platform::StartHeadlessApplication()) {
        std::fputs("lumok-snapshot: no off-screen display\n", stderr);
        return 1;
    }
    bool saved = false;
    if (lumok::CreateMainWindow()) {
        lumok::platform::ProcessEventsUntil([] { return false; }, kTicks * lumok::kTrackingTimerMs + 300);
        saved = lumok::platform::SaveMainWindowImage(argv[1]);
        lumok::platform::DestroyMainWindow();
        lumok::platform::ProcessEvents();
    }
    for (const lumok::platform::AnsweredMessageBox& box : lumok::platform::TakeAnsweredMessageBoxes()) {
        std::fprintf(stderr, "lumok-snapshot: message \"%s\"\n", box.text.c_str());
    }
    lumok::StopGpsReader(lumok::gpsReaderControl);
    lumok::platform::EndApplication();
    if (!saved) {
        std::fprintf(stderr, "lumok-snapshot: %s not saved\n", argv[1]);
        return 1;
    }
    return 0;
}
