// The views' drawing into the real back buffer on Qt's off-screen platform: any element text at a
// time near its epoch, any observer, satellite, switches and view turn, drawn as the report, the
// sky view, the world map and the earth-centred view.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "app/shell/main_window.h"
#include "app/views/earth_centred_view.h"
#include "app/views/map_view.h"
#include "app/views/report_view.h"
#include "app/views/sky_view.h"
#include "app/views/view_set.h"
#include "app/views/view_transformation.h"
#include "elements/element_loader.h"
#include "fuzz_folder.h"
#include "fuzz_input.h"
#include "orbit/angles.h"
#include "orbit/front_end.h"
#include "platform/program_directory.h"
#include "platform/registry.h"
#include "platform/serial_port_table.h"
#include "platform/window/application.h"
#include "platform/window/main_window.h"
#include "platform/window/window_driver.h"
#include "timecal/julian_date.h"

namespace {

// The session the runs share, as the window's program holds one.
lumok::Session& TheSession() {
    static lumok::Session session;
    return session;
}

}  // namespace

namespace {

using namespace lumok;

constexpr JulianDate kSomeDay = 2461281.0;  // for an epoch that names no year

// The window's views, for the whole run.
ViewSet& Views() {
    static ViewSet views;
    return views;
}

// A turn of the view about each axis, then the scale, as the stylus and the keys leave it.
void TurnView(fuzz::FuzzInput& input, ViewTransformation& transformation) {
    ResetViewTransformation(transformation);
    const std::uint8_t drags = input.TakeByte() % 16;
    for (std::uint8_t drag = 0; drag < drags; ++drag) {
        NavigateView(transformation, 0, 0, NavigationAction::press);
        NavigateView(transformation, input.TakeByte() % 9 - 4, input.TakeByte() % 9 - 4, NavigationAction::drag);
    }
    transformation.matrix[kViewScaleElement] = fuzz::Within(input.TakeDouble(), kMinimumViewScale, kMaximumViewScale);
    SkyView& sky = Views().Sky();
    sky.Enter(TheSession());
    const std::uint8_t skyTurns = input.TakeByte() % 120;
    for (std::uint8_t turn = 0; turn < skyTurns; ++turn) {
        sky.KeyDown(TheSession(), platform::Key::left);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The store in a folder of the target's own; the skins and the files beside the fuzzer itself.
    platform::InstallRegistryFile(fuzz::ProgramFolder() / "registry.sqlite3");
    platform::InstallProgramModulePath(std::filesystem::read_symlink("/proc/self/exe").string());
    platform::SetSerialPortDevice("COM1:", (fuzz::ProgramFolder() / "no-such-port").string());
    if (!platform::StartHeadlessApplication() || !CreateMainWindow(TheSession(), Views())) {
        std::abort();
    }
    // Qt's own statics are gone by the time the application's would be destroyed.
    std::atexit([] {
        platform::DestroyMainWindow();
        platform::EndApplication();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const double offsetDays = fuzz::Within(input.TakeDouble(), 0.0, 60.0) - 30.0;
    TheSession().observer.latitude = fuzz::Within(input.TakeDouble(), -kHalfPi, kHalfPi);
    TheSession().observer.longitude = fuzz::Within(input.TakeDouble(), -kPi, kPi);
    TheSession().observer.altitude = fuzz::Within(input.TakeDouble(), -0.5, 9.0);
    const std::uint8_t switches = input.TakeByte();
    TheSession().settings.modelFamily = (switches & 1) != 0 ? ModelFamily::sgp8 : ModelFamily::sgp4;
    TheSession().settings.showPlanets = ((switches >> 1) & 1) != 0;
    TheSession().settings.iridiumFlares = ((switches >> 2) & 1) != 0;
    TheSession().settings.swapNorthSouth = ((switches >> 3) & 1) != 0;
    TheSession().settings.applyRefraction = ((switches >> 4) & 1) != 0;
    TheSession().settings.lightReportColours = ((switches >> 5) & 1) != 0;
    TheSession().tracking.iridiumMode = ((switches >> 6) & 1) != 0;
    const std::uint8_t current = input.TakeByte();
    EarthCentredView& earth = Views().EarthCentred();
    TurnView(input, earth.Transformation());
    LoadElementText(TheSession().catalogue, input.Rest());

    TheSession().tracking.currentSatellite = current % std::max(TheSession().catalogue.count, 1);
    const JulianDate epoch = EpochToJulianDate(
        TheSession().catalogue.entries[static_cast<std::size_t>(TheSession().tracking.currentSatellite)].epoch);
    TheSession().tracking.timeMode = TimeMode::Paused;
    TheSession().tracking.currentTime = (epoch == kRefusedDate ? kSomeDay : epoch) + offsetDays;
    TheSession().tracking.pauseTime = TheSession().tracking.currentTime;

    Views().Report().Draw(TheSession());
    Views().Sky().Draw(TheSession());
    Views().Map().Draw(TheSession());
    earth.Tick(TheSession(), GpsReading{});
    earth.Draw(TheSession());
    // The quick picture, drawn while the stylus is down.
    earth.StylusDown(TheSession(), {0, 0});
    earth.Draw(TheSession());
    earth.StylusUp(TheSession(), {0, 0});
    return 0;
}
