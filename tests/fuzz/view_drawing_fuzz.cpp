// The views' drawing into the real back buffer on Qt's off-screen platform: any element text at a
// time near its epoch, any observer, satellite, switches and view turn, drawn as the report, the
// sky view, the world map and the earth-centred view.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "app/shell/main_window.h"
#include "app/session/observer_in_use.h"
#include "app/views/report_view.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "app/views/view_transformation.h"
#include "app/views/earth_centred_scene.h"
#include "app/views/earth_centred_view.h"
#include "app/views/map_view.h"
#include "app/views/sky_view.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "fuzz_folder.h"
#include "fuzz_input.h"
#include "orbit/angles.h"
#include "platform/program_directory.h"
#include "platform/registry.h"
#include "platform/serial_port_table.h"
#include "platform/window/application.h"
#include "platform/window/main_window.h"
#include "platform/window/window_driver.h"
#include "timecal/julian_date.h"

namespace {

using namespace lumok;

constexpr JulianDate kSomeDay = 2461281.0;  // for an epoch that names no year

// A turn of the view about each axis, then the scale, as the stylus and the keys leave it.
void TurnView(fuzz::FuzzInput& input) {
    ResetViewTransformation();
    const std::uint8_t drags = input.TakeByte() % 16;
    for (std::uint8_t drag = 0; drag < drags; ++drag) {
        NavigateView(0, 0, NavigationAction::press);
        NavigateView(input.TakeByte() % 9 - 4, input.TakeByte() % 9 - 4, NavigationAction::drag);
    }
    viewTransformation.matrix[kViewScaleElement] = fuzz::Within(input.TakeDouble(), kMinimumViewScale, kMaximumViewScale);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The store in a folder of the target's own; the skins and the files beside the fuzzer itself.
    platform::InstallRegistryFile(fuzz::ProgramFolder() / "registry.sqlite3");
    platform::InstallProgramModulePath(std::filesystem::read_symlink("/proc/self/exe").string());
    platform::SetSerialPortDevice("COM1:", (fuzz::ProgramFolder() / "no-such-port").string());
    if (!platform::StartHeadlessApplication() || !CreateMainWindow(programSession)) {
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
    observer.latitude = fuzz::Within(input.TakeDouble(), -kHalfPi, kHalfPi);
    observer.longitude = fuzz::Within(input.TakeDouble(), -kPi, kPi);
    observer.altitude = fuzz::Within(input.TakeDouble(), -0.5, 9.0);
    const std::uint8_t switches = input.TakeByte();
    settings.s4s8 = switches & 1;
    settings.flagPlanets = (switches >> 1) & 1;
    settings.flares = (switches >> 2) & 1;
    settings.snToNs = (switches >> 3) & 1;
    settings.flagRefraction = (switches >> 4) & 1;
    settings.flagColors = (switches >> 5) & 1;
    trackingState.iridiumMode = ((switches >> 6) & 1) != 0;
    const std::uint8_t current = input.TakeByte();
    TurnView(input);
    const TransformationMatrix turned = viewTransformation.matrix;
    LoadElementText(input.Rest());
    viewTransformation.matrix = turned;  // the load resets it

    trackingState.currentSatellite = current % std::max(catalogue.count, 1);
    const JulianDate epoch = EpochToJulianDate(catalogue.entries[static_cast<std::size_t>(trackingState.currentSatellite)].epoch);
    trackingState.timeMode = TimeMode::Paused;
    trackingState.currentTime = (epoch == kRefusedDate ? kSomeDay : epoch) + offsetDays;
    trackingState.pauseTime = trackingState.currentTime;

    DrawSatelliteReport();
    DrawSkyView();
    DrawMapView();
    UpdateEarthCentredScene();
    DrawEarthCentredView(ScenePicture::full);
    DrawEarthCentredView(ScenePicture::quick);
    return 0;
}
