#pragma once

#include <string>
#include <vector>

#include "app/session/position_average.h"
#include "gps/gps_reading.h"
#include "platform/device_clock.h"
#include "platform/window/drawing_types.h"

// The GPS status page as data: the boxes and texts that DrawGpsStatus draws, in order, for one reading.
namespace lumok {

struct GpsStatusInputs {
    GpsReading reading{};
    bool readerEnabled = false;  // the reader's `enabled` is 1
    const PositionAverage* average = nullptr;
    platform::CalendarTime deviceUniversalTime{};
};

enum class GpsPageFont { normal, large };

// A filled box, or a text on one line vertically centred in its box.
struct GpsPageItem {
    enum class Kind { fill, text } kind = Kind::text;
    platform::Rect box{};
    platform::Rgb colour{};
    std::string text{};
    GpsPageFont font = GpsPageFont::normal;
    platform::TextAlignment alignment = platform::TextAlignment::left;
};

struct GpsStatusPage {
    platform::Rgb background{0, 0, 0};
    std::vector<GpsPageItem> items;
};

// Below a two-dimensional fix the values give way to dashes; so do the averages while they have no
// sample (the altitude's spread while it has fewer than two), where the sums would be divided by zero.
GpsStatusPage BuildGpsStatusPage(const GpsStatusInputs& inputs);

// The 20 cells of a dilution's gauge: cell i lights when the dilution is above i * i * 0.125.
bool GaugeCellOn(double dilution, int cell);

}  // namespace lumok
