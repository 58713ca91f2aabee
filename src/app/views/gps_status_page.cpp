#include "app/views/gps_status_page.h"

#include <fmt/core.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "gps/fix_mode.h"
#include "sky/great_circle.h"

namespace lumok {
namespace {

using platform::Rect;
using platform::Rgb;

constexpr Rgb kOlive{190, 190, 0};
constexpr Rgb kOrange{250, 190, 0};
constexpr Rgb kLightGreen{50, 250, 0};
constexpr Rgb kGreen{10, 250, 0};
constexpr Rgb kCellOn{0, 0, 180};
constexpr Rgb kCellOff{100, 100, 250};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kIdentifier{100, 100, 80};
constexpr Rgb kUsedSignal{250, 150, 150};

constexpr int kLeft = 10;
constexpr int kRight = 500;
constexpr int kTextHeight = 20;
constexpr int kLargeTextHeight = 25;
constexpr int kGaugeCells = 20;

class PageWriter {
public:
    explicit PageWriter(GpsStatusPage& page) : page_(page) {}

    void Text(std::string text, int top, Rgb colour, GpsPageFont font, int right = kRight) {
        const int height = font == GpsPageFont::large ? kLargeTextHeight : kTextHeight;
        page_.items.push_back({GpsPageItem::Kind::text,
                               {kLeft, top, right, top + height},
                               colour,
                               std::move(text),
                               font,
                               platform::TextAlignment::left});
    }
    void TextIn(std::string text, Rect box, Rgb colour, platform::TextAlignment alignment) {
        page_.items.push_back({GpsPageItem::Kind::text, box, colour, std::move(text), GpsPageFont::normal, alignment});
    }
    void Fill(Rect box, Rgb colour) { page_.items.push_back({GpsPageItem::Kind::fill, box, colour, {}, {}, {}}); }

private:
    GpsStatusPage& page_;
};

void WriteGauge(PageWriter& page, double dilution, int top) {
    for (int i = 0; i < kGaugeCells; ++i) {
        page.Fill({120 + 10 * i, top, 126 + 10 * i, top + 12}, GaugeCellOn(dilution, i) ? kCellOn : kCellOff);
    }
}

void WriteAverages(PageWriter& page, const PositionAverage& average, bool fix2d) {
    const std::int32_t n = average.count;
    page.Text(fix2d ? fmt::format("number of reads: {}", n) : std::string("nr measurements:-- "), 206, kOlive,
              GpsPageFont::normal);
    const bool averaged = fix2d && n > 0;
    const double latitude = averaged ? average.latitudeSum / n : 0.0;
    const double longitude = averaged ? average.longitudeSum / n : 0.0;
    const double latitudeSpread = averaged ? std::sqrt(average.latitudeSquaredDeviations / n) : 0.0;
    const double longitudeSpread = averaged ? std::sqrt(average.longitudeSquaredDeviations / n) : 0.0;
    page.Text(averaged ? fmt::format("average lat(N): {:3.7f}° ±{:3.7f}", latitude, latitudeSpread)
                       : std::string("average lat(N):--° "),
              231, kOlive, GpsPageFont::normal, 600);
    page.Text(averaged ? fmt::format("average lon(E): {:3.7f}° ±{:3.7f}", longitude, longitudeSpread)
                       : std::string("average lon(E):--° "),
              256, kOlive, GpsPageFont::normal, 700);
    if (averaged) {
        const double latitudeError = GreatCircleDistance(latitude, latitude + latitudeSpread, longitude, longitude);
        const double longitudeError = GreatCircleDistance(latitude, latitude, longitude, longitude + longitudeSpread);
        page.Text(fmt::format("error lat {:3.7f}m error lon {:3.7f}m  ", latitudeError, longitudeError), 281, kOlive,
                  GpsPageFont::normal, 800);
    } else {
        page.Text("error lat --m error lon --m  ", 281, kOlive, GpsPageFont::normal, 800);
    }
    // The altitude's spread divides by one sample less.
    page.Text(fix2d && n > 1 ? fmt::format("average alt: {:3.3f}m ±{:3.3f}", average.altitudeSum / n,
                                           std::sqrt(average.altitudeSquaredDeviations / (n - 1)))
                             : std::string("average alt:--m"),
              306, kOlive, GpsPageFont::normal);
}

void WriteFix(PageWriter& page, const GpsReading& reading, const PositionAverage& average) {
    page.Text(fmt::format("GPS time UTC {}-{}-{}  {}:{:02d}:{:02d} ({:02d})", reading.year, reading.month, reading.day,
                          reading.utcHour, reading.utcMinute, reading.utcSecond, reading.utcHundredths),
              36, kOrange, GpsPageFont::large);
    const GpsPageFont font = GpsPageFont::normal;
    constexpr const char* kFixTexts[] = {"Position not known.", "2D mode", "3D mode"};
    if (reading.fixMode >= 1 && reading.fixMode <= 3) {
        page.Text(kFixTexts[reading.fixMode - 1], 71, kGreen, font);
    }
    const bool fix2d = reading.fixMode >= 2;
    page.Text(fix2d
                  ? fmt::format("Sat. in view:{},   sat. in use: {}", reading.satellitesInView, reading.satellitesInUse)
                  : std::string("Sat. in view: --,   sat. in use: --"),
              96, kGreen, font);
    page.Text("Position:", 131, kGreen, font);
    // The altitude has a line of its own: beside the position it ran off the screen's edge.
    page.Text(fix2d ? fmt::format("lat(N): {:3.5f}°     lon(E): {:3.5f}°", reading.latitude, reading.longitude)
                    : std::string("lat(N):--°,   lon(E):--°"),
              156, kGreen, font);
    // A two-dimensional fix measures no altitude: the reading's would be an older fix's.
    page.Text(fix2d && reading.fixMode != kTwoDimensionalFix ? fmt::format("Altitude: {:3.1f}m", reading.altitude)
                                                             : std::string("Altitude: --m"),
              181, kGreen, font);
    WriteAverages(page, average, fix2d);

    page.Text(fix2d ? fmt::format("HDOP: {:2.1f}m", reading.hdop) : std::string("HDOP: --m"), 356, kLightGreen, font,
              700);
    WriteGauge(page, reading.hdop, 359);
    page.Text(fix2d ? fmt::format("VDOP: {:2.1f}m", reading.vdop) : std::string("VDOP: --m"), 381, kLightGreen, font,
              700);
    WriteGauge(page, reading.vdop, 384);
    page.Text(fix2d ? fmt::format("PDOP: {:2.1f}m ", reading.pdop) : std::string("PDOP: --m"), 406, kLightGreen, font,
              700);
    WriteGauge(page, reading.pdop, 409);
    page.Text(fix2d ? fmt::format("Speed: {:>4.2f}km/h  Azimuth:{:3.1f}°", reading.speed, reading.course)
                    : std::string("Speed: --km/h"),
              436, kLightGreen, font, 700);
    page.Text(fix2d ? fmt::format("SGP89 difference {:3.1f}m     station {}", reading.geoidSeparation,
                                  reading.referenceStation)
                    : std::string("SGP89 difference: --m"),
              461, kLightGreen, font, 700);
}

void WriteColumns(PageWriter& page, const GpsReading& reading) {
    for (std::size_t slot = 0; slot < kGpsSlotCount; ++slot) {
        const int x = 30 * static_cast<int>(slot);
        page.Fill({x + 9, 520, x + 31, 600}, kWhite);
        page.Fill({x + 10, 521, x + 30, 599}, kBlack);
        const std::int16_t prn = reading.prn[slot];
        if (prn == 0) {
            page.TextIn("--", {x + 10, 521, x + 30, 521 + kTextHeight}, kIdentifier, platform::TextAlignment::centre);
            continue;
        }
        page.TextIn(fmt::format("{:2d}", prn), {x + 9, 600, x + 31, 620}, kIdentifier, platform::TextAlignment::centre);
        const int snr = reading.snr[slot];
        if (snr > 0) {
            const bool used = SlotIsUsed(reading, slot);
            page.Fill({x + 10, 599 - snr, x + 30, 599}, used ? kCellOn : kCellOff);
            page.TextIn(fmt::format("{:2d}", snr), {x + 10, 599 - snr, x + 30, 599 - snr + kTextHeight},
                        used ? kUsedSignal : kIdentifier, platform::TextAlignment::centre);
        }
    }
}

}  // namespace

bool GaugeCellOn(double dilution, int cell) { return dilution > cell * cell * 0.125; }

GpsStatusPage BuildGpsStatusPage(const GpsStatusInputs& inputs) {
    GpsStatusPage page;
    PageWriter writer(page);
    const platform::CalendarTime& utc = inputs.deviceUniversalTime;
    writer.Text(fmt::format("SYS time UTC {}-{}-{}  {}:{:02d}:{:02d}", utc.year, utc.month, utc.day, utc.hour,
                            utc.minute, utc.second),
                1, kOlive, GpsPageFont::large);
    static const PositionAverage none{};
    const GpsReading& reading = inputs.reading;
    if (inputs.readerEnabled && reading.fixMode > 0) {
        WriteFix(writer, reading, inputs.average ? *inputs.average : none);
    } else {
        writer.Text("GPS not activated.   ", 26, kOrange, GpsPageFont::large);
    }
    if (inputs.readerEnabled) {
        WriteColumns(writer, reading);
    }
    return page;
}

}  // namespace lumok
