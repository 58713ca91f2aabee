#include "app/dialogs/gps_settings_dialog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/dialogs/dialog_fields.h"
#include "app/devices/gps_tracking.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "gps/gps_port.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "platform/message_box.h"
#include "platform/window/dialog.h"

namespace lumok {
namespace {

using platform::Control;
using platform::ControlKind;

enum GpsControl : int {
    kTestButton = 1043,
    kTrackBox = 1049,
    kPortList = 1054,
    kSpeedList = 1056,
    kAutoCompassBox = 1059,
    kAnotherReadingBox = 1063,
};

constexpr std::string_view kPortSetText = "COM port set correctly.";
constexpr std::string_view kGpsCaption = "GPS";
// "NONE" and "COM1:" to "COM9:"; "COM10:" is the reader's only.
constexpr std::size_t kOfferedPorts = 10;

platform::DialogDescription Layout() {
    const auto box = [](int id, const char* words) {
        return Control{.kind = ControlKind::checkBox, .id = id, .text = words};
    };
    return {
        .title = "GPS settings",
        .sections =
            {
                {.rows = {{{.kind = ControlKind::button, .id = kTestButton, .text = "Test GPS"}},
                          {box(kTrackBox, "Track GPS")}}},
                {.group = "Port settings",
                 .rows = {{{.kind = ControlKind::dropDownList, .id = kPortList},
                           {.kind = ControlKind::dropDownList, .id = kSpeedList}}}},
                {.rows = {{box(kAutoCompassBox, "Auto Compass")},
                          {box(kAnotherReadingBox, "Another reading from GPS")},
                          {{.kind = ControlKind::text,
                            .text = "Use this reading method from COM port only when it does't work."}}}},
            },
        .cancel = platform::CancelPath::offered,
    };
}

void Open() {
    platform::SetControlChecked(kTrackBox, gpsReaderControl.gpsTracking == 1);
    platform::SetControlChecked(kAutoCompassBox, settings.gpsCompass != 0);
    platform::SetControlChecked(kAnotherReadingBox, settings.alternativeReading != 0);
    for (std::size_t port = 0; port < kOfferedPorts; ++port) {
        platform::AddListEntry(kPortList, kGpsPortNames[port]);
    }
    platform::SelectListEntry(kPortList, settings.gpsPort);
    for (const GpsSpeed& speed : kGpsSpeeds) {
        platform::AddListEntry(kSpeedList, speed.text);
    }
    platform::SelectListEntry(kSpeedList, settings.gpsSpeed);
}

// A stored value that a list does not offer selects nothing there, and then stays as it is.
void TakePortAndSpeed() {
    settings.gpsPort = SelectedEntryOr(kPortList, settings.gpsPort);
    settings.gpsSpeed = SelectedEntryOr(kSpeedList, settings.gpsSpeed);
}

void TestPort() {
    TakePortAndSpeed();
    std::string message;
    if (TestGpsSettingsPort(programSession.settings, message)) {
        platform::ShowMessageBox(kPortSetText, kGpsCaption, platform::MessageIcon::none);
    } else {
        platform::ShowMessageBox(message, "", platform::MessageIcon::error);
    }
}

void Accept() {
    settings.gpsCompass = platform::IsControlChecked(kAutoCompassBox) ? 1 : 0;
    TakePortAndSpeed();
    settings.alternativeReading = platform::IsControlChecked(kAnotherReadingBox) ? 1 : 0;
    if (!platform::IsControlChecked(kTrackBox) || !StartGpsTracking(programSession.settings)) {
        StopGpsTracking();
    }
    // The next start starts the reader as this "OK" left it.
    settings.gpsTrack = gpsReaderControl.gpsTracking;
    SaveGpsSettings(programSession);
}

void OnCommand(int control) {
    switch (control) {
        case kTrackBox:
            gpsReaderControl.gpsTracking = platform::IsControlChecked(kTrackBox) ? 1 : 0;
            return;
        case kTestButton:
            TestPort();
            return;
        default:
            return;
    }
}

}  // namespace

void GpsSettingsDialog() { platform::RunDialog(Layout(), {.open = Open, .command = OnCommand, .accept = Accept}); }

}  // namespace lumok
