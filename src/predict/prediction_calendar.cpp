#include "predict/prediction_calendar.h"

#include <cstddef>
#include <string_view>

#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "predict/number_text.h"
#include "predict/report_lines.h"
#include "predict/step_status.h"
#include "sky/magnitude_marker.h"
#include "timecal/calendar_text.h"

namespace lumok {
namespace {

constexpr std::size_t kLineOctets = 75;
constexpr double kSecond = 1.0 / 86400.0;

// Lines longer than 75 octets go on in lines that begin with a blank, never inside a UTF-8
// sequence.
void AddLine(std::string& out, std::string_view line) {
    std::size_t limit = kLineOctets;
    while (line.size() > limit) {
        std::size_t cut = limit;
        while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        limit = kLineOctets - 1;  // the blank counts
    }
    out.append(line);
    out += "\r\n";
}

// A TEXT value: backslash, semicolon, comma and line end escaped.
std::string Text(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
            case ';':
            case ',':
                escaped += '\\';
                escaped += c;
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string Utc(JulianDate jd) { return BasicCalendarText(jd) + 'Z'; }

const ElementSet& SatelliteOf(const SatelliteCatalogue& catalogue, const PredictionResult& result) {
    return catalogue.entries[static_cast<std::size_t>(result.satellite)];
}

std::string Name(const ElementSet& set) {
    std::string name = SatelliteDisplayName(set.name);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::string Instant(JulianDate jd) { return CalendarText(jd) + " UTC"; }

std::string Degrees(const char* format, double radians) { return NumberText(format, DisplayDegrees(radians)) + "°"; }

void AddEvent(std::string& out, std::string_view uid, JulianDate stamp, JulianDate start, JulianDate end,
              std::string_view summary, std::string_view description) {
    // An end that rounds onto the start would make an event without duration.
    const std::string from = Utc(start);
    std::string to = Utc(end);
    if (to <= from) {
        to = Utc(start + kSecond);
    }
    AddLine(out, "BEGIN:VEVENT");
    AddLine(out, "UID:" + std::string(uid));
    AddLine(out, "DTSTAMP:" + Utc(stamp));
    AddLine(out, "DTSTART:" + from);
    AddLine(out, "DTEND:" + to);
    AddLine(out, "SUMMARY:" + Text(summary));
    AddLine(out, "DESCRIPTION:" + Text(description));
    AddLine(out, "END:VEVENT");
}

void AddPass(std::string& out, const SatelliteCatalogue& catalogue, const PassDetails& d, JulianDate stamp) {
    const ElementSet& set = SatelliteOf(catalogue, d.result);
    const std::string name = Name(set);
    const std::string uid = "pass-" + std::to_string(set.catnr) + '-' + Utc(d.rise.time) + "@lumok";
    std::string description = (d.upAtSpanStart ? "Up at the prediction's start " : "Rise ") + Instant(d.rise.time) +
                              ", azimuth " + Degrees("%.1f", d.rise.azimuth) + '\n' + "Culmination " +
                              Instant(d.culmination.time) + ", elevation " + Degrees("%.2f", d.culmination.elevation) +
                              '\n' + (d.upAtSpanEnd ? "Still up at the prediction's end " : "Set ") +
                              Instant(d.set.time) + ", azimuth " + Degrees("%.1f", d.set.azimuth) + '\n';
    if (d.visible.found) {
        description += "Visible from " + Instant(d.visible.from) + " to " + Instant(d.visible.to);
        if (d.visible.brightestMagnitude < kPrintedMagnitudeLimit) {
            description += ", brightest magnitude " + NumberText("%.1f", d.visible.brightestMagnitude);
        }
        description += '\n';
    }
    description +=
        "Status " + std::string(StepStatusText(d.result.status)) + ", catalogue number " + std::to_string(set.catnr);
    AddEvent(out, uid, stamp, d.rise.time, d.set.time, name + ", highest " + Degrees("%.0f", d.culmination.elevation),
             description);
}

void AddFlare(std::string& out, const SatelliteCatalogue& catalogue, const PassDetails& d, JulianDate stamp) {
    const PredictionResult& r = d.result;
    const ElementSet& set = SatelliteOf(catalogue, r);
    const std::string name = Name(set);
    const std::string uid = "flare-" + std::to_string(set.catnr) + '-' + Utc(r.time) + "@lumok";
    const std::string magnitude = NumberText("%.1f", r.magnitude);
    std::string description =
        "Flare " + Instant(r.time) + ", magnitude " + magnitude + ", angle " + Degrees("%.2f", r.flareAngle) + '\n' +
        "Azimuth " + Degrees("%.1f", d.culmination.azimuth) + ", elevation " + Degrees("%.1f", d.culmination.elevation);
    if (!AntennaName(d.antenna).empty()) {
        description += ", " + std::string(AntennaName(d.antenna)) + " M.M.A.";
    }
    AddEvent(out, uid, stamp, r.time, r.time + kSecond, name + " flare, magnitude " + magnitude, description);
}

}  // namespace

std::string PredictionCalendar(const SatelliteCatalogue& catalogue, std::span<const PassDetails> details,
                               JulianDate stamp) {
    std::string out;
    AddLine(out, "BEGIN:VCALENDAR");
    AddLine(out, "VERSION:2.0");
    AddLine(out, "PRODID:-//Lumok//Pass prediction//EN");
    AddLine(out, "CALSCALE:GREGORIAN");
    AddLine(out, "METHOD:PUBLISH");
    for (const PassDetails& entry : details) {
        if (entry.kind == DetailsKind::pass) {
            AddPass(out, catalogue, entry, stamp);
        } else if (entry.kind == DetailsKind::flare) {
            AddFlare(out, catalogue, entry, stamp);
        }
    }
    AddLine(out, "END:VCALENDAR");
    return out;
}

}  // namespace lumok
