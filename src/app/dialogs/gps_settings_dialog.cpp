#include "app/dialogs/gps_settings_dialog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/dialogs/dialog_fields.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "gps/gps_port.h"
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
                            .text = "Use this reading method from COM port only when it doesn't work."}}}},
            },
        .cancel = platform::CancelPath::offered,
    };
}

void Open(const Settings& shown, bool tracking) {
    platform::SetControlChecked(kTrackBox, tracking);
    platform::SetControlChecked(kAutoCompassBox, shown.autoCompass);
    platform::SetControlChecked(kAnotherReadingBox, shown.alternativeReading);
    for (std::size_t port = 0; port < kOfferedPorts; ++port) {
        platform::AddListEntry(kPortList, kGpsPortNames[port]);
    }
    platform::SelectListEntry(kPortList, shown.gpsPort);
    for (const GpsSpeed& speed : kGpsSpeeds) {
        platform::AddListEntry(kSpeedList, speed.text);
    }
    platform::SelectListEntry(kSpeedList, shown.gpsSpeed);
}

// A stored value that a list does not offer selects nothing there, and then stays as it is.
Settings WithShownPortAndSpeed(Settings chosen) {
    chosen.gpsPort = SelectedEntryOr(kPortList, chosen.gpsPort);
    chosen.gpsSpeed = SelectedEntryOr(kSpeedList, chosen.gpsSpeed);
    return chosen;
}

// The dialog's run: the fields are the settings, the session's only on "OK".
struct GpsSettingsRun {
    Session& session;
    const GpsReceiverActions& receiver;

    void TestPort() const {
        std::string message;
        if (receiver.testPort(WithShownPortAndSpeed(session.settings), message)) {
            platform::ShowMessageBox(kPortSetText, kGpsCaption, platform::MessageIcon::none);
        } else {
            platform::ShowMessageBox(message, "", platform::MessageIcon::error);
        }
    }

    // The reader starts from the session's settings, so they are the session's before it starts.
    void Accept() const {
        Settings edited = WithShownPortAndSpeed(session.settings);
        edited.autoCompass = platform::IsControlChecked(kAutoCompassBox);
        edited.alternativeReading = platform::IsControlChecked(kAnotherReadingBox);
        session.settings = edited;
        const bool tracking = platform::IsControlChecked(kTrackBox) && receiver.startTracking();
        if (!tracking) {
            receiver.stopTracking();
        }
        // The next start starts the reader as this "OK" left it.
        session.settings.trackGps = tracking;
        SaveGpsSettings(session);
    }

    void OnCommand(int control) const {
        switch (control) {
            case kTestButton:
                TestPort();
                return;
            default:
                return;
        }
    }
};

}  // namespace

void GpsSettingsDialog(Session& session, const GpsReceiverActions& receiver) {
    const GpsSettingsRun run{.session = session, .receiver = receiver};
    platform::RunDialog(Layout(), {.open = [&run] { Open(run.session.settings, run.receiver.isTracking()); },
                                   .command = [&run](int control) { run.OnCommand(control); },
                                   .accept = [&run] { run.Accept(); }});
}

}  // namespace lumok
