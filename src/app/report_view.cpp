#include "app/report_view.h"

#include <algorithm>
#include <array>

#include "app/calc_time_average.h"
#include "app/drawing_resources.h"
#include "app/file_name_rule.h"
#include "app/settings.h"
#include "app/simulation_clock.h"
#include "app/tracking_state.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"
#include "platform/window/text.h"
#include "sky/observer.h"

namespace lumok {
namespace {

ReportInputs CurrentReportInputs() {
    const GpsReading reading = CopyGpsReading();
    ReportInputs inputs;
    inputs.currentTime = trackingState.currentTime;
    inputs.localOffset = trackingState.localOffset;
    inputs.clockLabel = ReportClockLabel();
    inputs.realTime = trackingState.timeMode == TimeMode::RealTime;
    inputs.currentSatellite = trackingState.currentSatellite;
    inputs.family = settings.s4s8 == 1 ? ModelFamily::sgp8 : ModelFamily::sgp4;
    inputs.refraction = settings.flagRefraction;
    inputs.planets = settings.flagPlanets;
    inputs.colours = settings.flagColors;
    inputs.downlink = settings.downlink;
    inputs.uplink = settings.uplink;
    inputs.iridiumMode = trackingState.iridiumMode;
    inputs.modelComparison = settings.modelComparison != 0;
    inputs.gpsTracking = gpsReaderControl.gpsTracking == 1;
    inputs.gpsFixMode = reading.fixMode;
    inputs.gpsHour = reading.utcHour;
    inputs.gpsMinute = reading.utcMinute;
    inputs.gpsSecond = reading.utcSecond;
    return inputs;
}

platform::Rgb ToRgb(ReportColour colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace

ReportPage MakeSatelliteReportPage() {
    const ReportInputs inputs = CurrentReportInputs();
    const ReportQuantities quantities = ComputeReportQuantities(inputs, trackingWorkingSet, observer);
    // No sample is taken while the last row shows the GPS state instead.
    // A propagation that gave no orbit is counted as taking no time.
    const double average =
        inputs.gpsTracking ? 0.0 : AddCalcTimeSample(std::max(quantities.visibility.propagationMs, 0));
    const platform::Size client = platform::MainWindowClientSize();
    return BuildReportPage(inputs, quantities, average, {0, 0, client.width, client.height});
}

void DrawReportPage(const ReportPage& page) {
    const ReportArea& area = page.area;
    platform::FillRectangle({area.left, area.top, area.right, area.bottom}, {ToRgb(page.background)});
    for (const ReportLine& line : page.lines) {
        const bool large = line.font == ReportFont::large;
        const int height = large ? kLargeFont.height : kNormalFont.height;
        const platform::TextStyle style{
            .font = large ? drawingResources.large : drawingResources.normal,
            .colour = ToRgb(line.colour),
            .alignment = line.alignment == ReportAlignment::right ? platform::TextAlignment::right
                                                                  : platform::TextAlignment::left,
        };
        platform::DrawTextInRect(line.text, {area.left, line.y, area.right, line.y + height}, style);
    }
    for (const int y : page.separators) {
        const std::array<platform::Point, 2> ends{platform::Point{area.left, y}, platform::Point{area.right, y}};
        platform::DrawPolyline(ends, kGreyPen);
    }
}

void DrawSatelliteReport() { DrawReportPage(MakeSatelliteReportPage()); }

}  // namespace lumok
