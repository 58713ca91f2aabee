#include "app/shell/main_window.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/commands.h"
#include "app/session/current_satellite.h"
#include "app/session/element_file_commands.h"
#include "app/session/file_name_rule.h"
#include "app/devices/gps_tracking.h"
#include "app/session/observer_in_use.h"
#include "app/devices/radio_tracking.h"
#include "app/session/selection_file.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app/session/simulation_clock.h"
#include "app/views/skin_set.h"
#include "app/shell/tracking_cycle.h"
#include "app/views/view_set.h"
#include "app/session/tracking_state.h"
#include "app/views/view_transformation.h"
#include "app/views/earth_centred_scene.h"
#include "elements/element_loader.h"
#include "elements/empty_entry.h"
#include "elements/satellite_catalogue.h"
#include "gps/gps_reader.h"
#include "platform/message_box.h"
#include "platform/data_files.h"
#include "platform/program_directory.h"
#include "platform/window/application.h"
#include "platform/window/back_buffer.h"
#include "platform/window/document_viewer.h"
#include "platform/window/main_window.h"
#include "platform/window/single_instance.h"
#include "sky/observer.h"
#include "timecal/local_time_offset.h"

namespace lumok {
namespace {

constexpr std::string_view kErrorCaption = "Error";
constexpr std::string_view kMenuBarFailedText = "SHCreateMenuBar Failed";
constexpr std::string_view kFullScreenFailedText = "Create full screen mode Failed";
constexpr std::string_view kStandardScreenFailedText = "Create standard screen mode Failed";
constexpr std::string_view kHelpFile = "/Help.htm";

// The enter key and a view's exit corner leave the full-screen views for the report.
void ReturnToReportLeavingFullScreen() {
    LeaveFullScreen();
    trackingState.view = ViewKind::ReportView;
    InvalidateWindow(true);
}

// The settings that the creation sequence sets back to their defaults; the others keep what they
// hold, and the stored settings may override them all.
void SetDefaultSettings() {
    settings.starsMag = kDefaultSettings.starsMag;
    settings.satPredictMag = kDefaultSettings.satPredictMag;
    settings.satPredictVisible = kDefaultSettings.satPredictVisible;
    settings.snToNs = kDefaultSettings.snToNs;
    settings.s4s8 = kDefaultSettings.s4s8;
    settings.flagRefraction = kDefaultSettings.flagRefraction;
    settings.gpsPort = kDefaultSettings.gpsPort;
    gpsReaderControl.gpsTracking = 1;
    observer.latitude = kDefaultObserverLatitude;
    observer.longitude = kDefaultObserverLongitude;
    observer.altitude = kDefaultObserverAltitude;
    settings.downlink = kDefaultSettings.downlink;
    settings.uplink = kDefaultSettings.uplink;
    trackingState.stylusHeld = 0;
}

void OnKeyDown(Session& session, View* view, platform::Key key) {
    switch (key) {
        case platform::Key::up:
            StepCurrentSatellite(SatelliteStep::previous);
            return;
        case platform::Key::down:
            StepCurrentSatellite(SatelliteStep::next);
            return;
        case platform::Key::enter:
            ReturnToReportLeavingFullScreen();
            return;
        case platform::Key::left:
        case platform::Key::right:
            if (view) {
                view->KeyDown(session, key);
                InvalidateWindow(false);
            }
            return;
    }
}

void OnKeyUp(Session& session, View* view, platform::Key key) {
    if (key == platform::Key::left || key == platform::Key::right) {
        session.tracking.stylusHeld = 0;
        if (view) {
            view->KeyUp(session, key);
        }
        InvalidateWindow(false);
    }
}

void OnStylusDown(Session& session, View* view, platform::Point point) {
    const StylusPoint at{point.x, point.y};
    session.tracking.stylusPoint = at;
    session.tracking.stylusHeld = 1;
    if (!view) {
        return;
    }
    view->StylusDown(session, at);
    if (view->InExitCorner(at)) {
        ReturnToReportLeavingFullScreen();
    }
}

void OnStylusMove(Session& session, View* view, platform::Point point) {
    const StylusPoint at{point.x, point.y};
    session.tracking.stylusPoint = at;
    if (view) {
        view->StylusMove(session, at);
        if (session.tracking.view == ViewKind::EarthCentredView) {
            InvalidateWindow(false);
        }
    }
}

void OnStylusUp(Session& session, View* view, platform::Point point) {
    session.tracking.pickDone = 0;
    session.tracking.stylusHeld = 0;
    if (view) {
        view->StylusUp(session, {point.x, point.y});
    }
    InvalidateWindow(false);
}

void OnDeactivate() {
    trackingState.view = ViewKind::ReportView;
    LeaveFullScreen();
    platform::UpdateMainWindowNow();
    InvalidateWindow(true);
}

// The window comes back where the user left it, however it was closed.
void SaveWindowPlacementOnClose() {
    if (const std::optional<platform::WindowPlacement> placement = platform::MainWindowPlacement()) {
        SaveWindowPlacement(*placement);
    }
}

// The system's close saves no settings.
void OnCloseRequest() {
    SaveWindowPlacementOnClose();
    StopGpsReader(gpsReaderControl);
    radioControl.Stop();
    platform::ReleaseBackBuffer();
    platform::DestroyMainWindow();
}

// The window's events, each handed to the view shown at the time. The views live as long as the window's
// handlers.
platform::WindowEvents MainWindowEvents(Session& session) {
    const auto views = std::make_shared<ViewSet>();
    const auto shown = [&session, views] { return views->Of(session.tracking.view); };
    platform::WindowEvents events;
    events.timer = [&session, views](int timerId) {
        if (timerId == kTrackingTimerId) {
            OnTimerTick(session, *views, MainWindowActions());
        }
    };
    events.paint = [&session, views] { PaintCurrentView(session, *views); };
    events.command = ExecuteCommand;
    events.keyDown = [&session, shown](platform::Key key) { OnKeyDown(session, shown(), key); };
    events.keyUp = [&session, shown](platform::Key key) { OnKeyUp(session, shown(), key); };
    events.stylusDown = [&session, shown](platform::Point point) { OnStylusDown(session, shown(), point); };
    events.stylusMove = [&session, shown](platform::Point point) { OnStylusMove(session, shown(), point); };
    events.stylusUp = [&session, shown](platform::Point point) { OnStylusUp(session, shown(), point); };
    events.deactivate = OnDeactivate;
    events.closeRequest = OnCloseRequest;
    events.destroy = [] { platform::PostQuit(0); };
    return events;
}

// The window's create message.
bool CreateWindowContents(Session& session) {
    BuildEarthModel();
    trackingState.iridiumMode = false;
    settings.flares = 0;
    trackingState.timeMode = TimeMode::RealTime;
    // A repaint before the first tick (a dialog closed, the window left) shows now, not Julian date 0, where
    // every satellite looks decayed.
    AdvanceClock();

    InstallEmptyEntry();
    trackingState.view = ViewKind::StartUpView;
    catalogue.count = 1;
    trackingState.pickDone = 0;
    catalogue.selected[0] = 1;

    SetDefaultSettings();
    EnsureSettingsKey();
    LoadSettings();
    ReportSetAsideStore();
    ReopenLastFile();

    trackingState.localOffset = LocalTimeOffset();
    ResetViewTransformation();
    ReadSelectionFile();
    StartStoredGpsTracking();
    ApplyRadioSettings();

    platform::CreateBackBuffer(kBackBufferSize);
    platform::MainWindowDescription layout = MainWindowLayout();
    layout.placement = LoadWindowPlacement();
    if (!platform::CreateMainWindow(MainWindowEvents(session), layout)) {
        platform::ShowMessageBox(kMenuBarFailedText, kErrorCaption, platform::MessageIcon::none);
        return false;
    }
    return true;
}

}  // namespace

int RunLumok(int& argc, char** argv) {
    if (!platform::StartApplication(argc, argv)) {
        return 0;
    }
    int code = 0;
    if (platform::ClaimSingleInstance(platform::SingleInstanceName()) && CreateMainWindow(programSession)) {
        code = platform::RunMessageLoop();
    }
    // Only the system's close stops the reader; a thread left running would end the program abnormally.
    StopGpsReader(gpsReaderControl);
    radioControl.Stop();
    platform::EndApplication();
    return code;
}

bool CreateMainWindow(Session& session) {
    SetElementLoadListener(ResetViewStateAfterLoad);
    if (!CreateWindowContents(session)) {
        return false;
    }
    platform::ShowMainWindow();
    platform::StartTimer(kTrackingTimerId, kTrackingTimerMs);
    LoadSkins();
    return true;
}

void EnterFullScreen() {
    if (!platform::SetScreenMode(platform::ScreenMode::fullScreen)) {
        platform::ShowMessageBox(kFullScreenFailedText, kErrorCaption, platform::MessageIcon::none);
    }
}

void LeaveFullScreen() {
    if (!platform::SetScreenMode(platform::ScreenMode::standard)) {
        platform::ShowMessageBox(kStandardScreenFailedText, kErrorCaption, platform::MessageIcon::none);
    }
    platform::UpdateMainWindowNow();
}

void ShowHelp() {
    const std::optional<std::string> path = platform::FindDataFile(kHelpFile);
    if (!path) {
        platform::ShowMessageBox(platform::kIncorrectProgramPathText, "", platform::MessageIcon::error);
        return;
    }
    // The desktop's viewer shows the help; whether one started is not looked at, as tracking goes on either way.
    platform::OpenDocument(*path);
}

void CloseSavingLastFile() {
    if (settings.lastOpen[0] != u'\0') {
        SaveLastFileSettings();
    }
    SaveWindowPlacementOnClose();
    platform::DestroyMainWindow();
}

void ExitProgram() {
    WriteSelectionFile();
    CloseSavingLastFile();
}

void InvalidateWindow(bool) { platform::InvalidateMainWindow(); }

WindowActions MainWindowActions() { return {.invalidate = InvalidateWindow, .leaveFullScreen = LeaveFullScreen}; }

}  // namespace lumok
