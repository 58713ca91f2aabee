#include "gps/nmea_decoder.h"

#include "gps/fix_mode.h"
#include "gps/gnss_system.h"
#include "gps/nmea_fields.h"
#include "gps/nmea_sentence.h"
#include "gps/satellite_list_merge.h"
#include "platform/tick_count.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace lumok {
namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;  // gps reaches no core module: orbit/angles.h's factor
constexpr double kKilometresPerNauticalMile = 1.852;
constexpr int kSatellitesPerGsvMessage = 4;
constexpr int kLastGsvMessageNumber = 5;
constexpr std::size_t kGsaIdentifierFields = 12;
constexpr int kGsaSystemField = 18;  // NMEA 4.10
constexpr int kMostSatellitesInUse = 999;

// Assigns the scanned value, converted to the target's type, when there is one.
template <typename Target, typename Value>
void Store(const std::optional<Value>& value, Target& target) {
    if (value) {
        target = static_cast<Target>(*value);
    }
}

std::optional<int> ScanPair(std::string_view field, std::size_t offset) {
    return offset < field.size() ? ScanInteger(field.substr(offset), 2) : std::nullopt;
}

// hhmmss.ss; each part converts on its own, and any part refreshes timeTick.
void DecodeTime(std::string_view field, GpsReading& reading) {
    const std::optional<int> hour = ScanPair(field, 0);
    const std::optional<int> minute = ScanPair(field, 2);
    const std::optional<int> second = ScanPair(field, 4);
    std::optional<int> hundredths = ScanPair(field, 7);
    // Receivers that send one decimal ("123519.5") mean tenths.
    if (hundredths && field.size() == 8) {
        *hundredths *= 10;
    }
    Store(hour, reading.utcHour);
    Store(minute, reading.utcMinute);
    Store(second, reading.utcSecond);
    Store(hundredths, reading.utcHundredths);
    if (hour || minute || second || hundredths) {
        reading.timeTick = platform::TickCountMs();
    }
}

// ddmmyy; two-digit years always count from 2000.
void DecodeDate(std::string_view field, GpsReading& reading) {
    Store(ScanPair(field, 0), reading.day);
    Store(ScanPair(field, 2), reading.month);
    if (const std::optional<int> year = ScanPair(field, 4)) {
        reading.year = 2000 + *year;
    }
}

// A latitude or longitude with its hemisphere letter; the letter only turns a value that arrived with it.
void DecodeCoordinate(std::string_view value, std::string_view hemisphere, char negativeLetter, double& target) {
    const std::optional<double> number = ScanNumber(value);
    if (!number) {
        return;
    }
    const std::optional<char> letter = ScanLetter(hemisphere);
    const bool negative = letter && (*letter == negativeLetter || *letter == negativeLetter - 'A' + 'a');
    target = negative ? -NmeaDegrees(*number) : NmeaDegrees(*number);
}

class Fields {
public:
    explicit Fields(std::string_view sentence) : sentence_(sentence) {}
    std::string_view operator[](int number) const { return ExtractField(sentence_, number); }
    // The number of data fields: the commas before the "*" or the line's end.
    int Count() const {
        const std::string_view data = sentence_.substr(0, sentence_.find_first_of("*\r\n"));
        return static_cast<int>(std::count(data.begin(), data.end(), ','));
    }

private:
    std::string_view sentence_;
};

std::int16_t DecodeRmc(const Fields& field, GpsReading& reading, NmeaDecoderMemory& memory) {
    DecodeTime(field[1], reading);
    if (const std::optional<char> status = ScanLetter(field[2])) {
        const std::optional<std::int32_t> mode = FixModeOfRmcStatus(*status);
        if (mode && TakeFixModeWord(memory.fixModeSource, FixModeSource::rmc)) {
            reading.fixMode = *mode;
        }
    }
    DecodeCoordinate(field[3], field[4], 'S', reading.latitude);
    DecodeCoordinate(field[5], field[6], 'W', reading.longitude);
    if (const std::optional<double> knots = ScanNumber(field[7])) {
        reading.speed = *knots * kKilometresPerNauticalMile;
    }
    Store(ScanNumber(field[8]), reading.course);
    DecodeDate(field[9], reading);
    return kRmcDecoded;
}

std::int16_t DecodeVtg(const Fields& field, GpsReading& reading) {
    Store(ScanNumber(field[1]), reading.course);
    Store(ScanNumber(field[7]), reading.speed);
    return kVtgDecoded;
}

std::int16_t DecodeGga(const Fields& field, GpsReading& reading, NmeaDecoderMemory& memory) {
    DecodeTime(field[1], reading);
    DecodeCoordinate(field[2], field[3], 'S', reading.latitude);
    DecodeCoordinate(field[4], field[5], 'W', reading.longitude);
    const std::optional<int> quality = ScanInteger(field[6], 1);
    const std::optional<double> altitude = ScanNumber(field[9]);
    Store(quality, reading.fixQuality);
    if (quality && TakeFixModeWord(memory.fixModeSource, FixModeSource::gga)) {
        reading.fixMode = FixModeOfGgaQuality(*quality, altitude.has_value());
    }
    // Some receivers cap this count at 12 or send 00; their GSA lists, once seen, count instead.
    if (memory.fixModeSource != FixModeSource::gsa) {
        Store(ScanInteger(field[7], 2), reading.satellitesInUse);
    }
    Store(ScanNumber(field[8]), reading.hdop);
    Store(altitude, reading.altitude);
    Store(ScanNumber(field[11]), reading.geoidSeparation);
    return kGgaDecoded;
}

std::int16_t DecodeGsa(const Fields& field, GpsReading& reading, NmeaDecoderMemory& memory, GnssSystem talkerSystem) {
    TakeFixModeWord(memory.fixModeSource, FixModeSource::gsa);
    Store(ScanInteger(field[2], 2), reading.fixMode);
    std::array<std::int32_t, kGsaIdentifierFields> identifiers{};
    for (std::size_t entry = 0; entry < kGsaIdentifierFields; ++entry) {
        Store(ScanInteger(field[3 + static_cast<int>(entry)]), identifiers[entry]);
    }
    // NMEA 4.10 names the list's system; before it, the talker did (and "GN" names none).
    const std::optional<int> systemField =
        field.Count() >= kGsaSystemField ? ScanInteger(field[kGsaSystemField]) : std::nullopt;
    const GnssSystem system = systemField ? SystemOfIdentifier(*systemField) : talkerSystem;
    const auto named = static_cast<std::int16_t>(
        std::count_if(identifiers.begin(), identifiers.end(), [](std::int32_t id) { return id != 0; }));
    const auto first = std::find_if(identifiers.begin(), identifiers.end(), [](std::int32_t id) { return id != 0; });
    SatelliteListMerge& merge = memory.satellites;
    std::size_t next = FirstGsaEntry(merge, reading, first == identifiers.end() ? 0 : *first, system);
    if (next == 0) {
        // The list of one system, or of the first system of a cycle: in the sentence's own places.
        reading.satellitesUsed.fill(0);
        reading.usedSystem.fill(GnssSystem::unknown);
        std::copy(identifiers.begin(), identifiers.end(), reading.satellitesUsed.begin());
        std::fill_n(reading.usedSystem.begin(), kGsaIdentifierFields, system);
        merge.usedCount = named;
    } else {
        // A further system's list follows the ones before it, as far as the entries hold; the count goes on.
        for (const std::int32_t identifier : identifiers) {
            if (identifier != 0 && next < kGpsSlotCount) {
                reading.usedSystem[next] = system;
                reading.satellitesUsed[next++] = identifier;
            }
        }
        // Bounded, since a stream of GSA sentences that never repeat a satellite would count on without end.
        merge.usedCount = static_cast<std::int16_t>(std::min(merge.usedCount + named, kMostSatellitesInUse));
    }
    reading.satellitesInUse = merge.usedCount;
    Store(ScanNumber(field[15]), reading.pdop);
    Store(ScanNumber(field[16]), reading.hdop);
    Store(ScanNumber(field[17]), reading.vdop);
    return kGsaDecoded;
}

std::int16_t DecodeGsv(const Fields& field, GpsReading& reading, SatelliteListMerge& merge, std::string_view talker,
                       GnssSystem system) {
    const int messages = ScanInteger(field[1], 2).value_or(0);
    const int message = ScanInteger(field[2], 2).value_or(0);
    if (messages >= message && message >= 1 && message <= kLastGsvMessageNumber) {
        // NMEA 4.10 ends the message with a signal identifier: one field after the satellites' groups of four.
        const int satelliteFields = field.Count() - 3;
        const bool hasSignal = satelliteFields % 4 == 1;
        const int satellitesHere = hasSignal ? satelliteFields / 4 : (satelliteFields + 3) / 4;
        const std::string_view signalField = hasSignal ? field[field.Count()] : std::string_view();
        const char signal = signalField.empty() ? '\0' : signalField.front();
        const int inView = ScanInteger(field[3], 2).value_or(0);
        const GroupSlots slots = TakeGsvGroupSlots(merge, talker, signal, message, inView, reading);
        for (int k = 0; k < kSatellitesPerGsvMessage; ++k) {
            // Places past the group's count hold no satellite; the slots there may be another system's.
            const auto inGroup = static_cast<std::size_t>((message - 1) * kSatellitesPerGsvMessage + k);
            if (inGroup >= slots.slotCount) {
                continue;
            }
            const auto slot = slots.firstSlot + inGroup;
            const bool present = k < satellitesHere;
            const int first = 4 + 4 * k;
            const int identifier = present ? ScanInteger(field[first], 2).value_or(0) : 0;
            const int elevation = present ? ScanInteger(field[first + 1], 2).value_or(0) : 0;
            const int azimuth = present ? ScanInteger(field[first + 2], 3).value_or(0) : 0;
            const int snr = present ? ScanInteger(field[first + 3], 2).value_or(0) : 0;
            if (identifier < 100) {
                reading.prn[slot] = static_cast<std::int16_t>(identifier);
                reading.slotSystem[slot] = system;
            }
            if (azimuth < 360) {
                reading.azimuth[slot] = azimuth * kRadiansPerDegree;
            }
            if (elevation < 90) {
                reading.elevation[slot] = elevation * kRadiansPerDegree;
            }
            if (snr < 100) {
                reading.snr[slot] = static_cast<std::int16_t>(snr);
            }
        }
    }
    return message == messages ? kLastGsvDecoded : kOtherGsvDecoded;
}

}  // namespace

std::int16_t DecodeSentence(std::string_view sentence, SentenceTypes enabled, GpsReading& reading,
                            NmeaDecoderMemory& memory) {
    if (sentence.size() < 6 || sentence.front() != '$') {
        return kSentenceNotUsed;
    }
    const std::string_view talker = sentence.substr(1, 2);
    const std::optional<GnssSystem> system = SystemOfTalker(talker);
    if (!system) {
        return kSentenceNotUsed;
    }
    const std::string_view type = sentence.substr(3, 3);
    const bool used = (type == "RMC" && enabled.rmc) || (type == "VTG" && enabled.vtg) ||
                      (type == "GGA" && enabled.gga) || (type == "GSA" && enabled.gsa) ||
                      (type == "GSV" && enabled.gsv);
    if (!used || !ChecksumMatches(sentence)) {
        return kSentenceNotUsed;
    }
    const Fields fields(sentence);
    std::int16_t result = kSentenceNotUsed;
    if (type == "RMC") {
        result = DecodeRmc(fields, reading, memory);
    } else if (type == "VTG") {
        result = DecodeVtg(fields, reading);
    } else if (type == "GGA") {
        result = DecodeGga(fields, reading, memory);
    } else if (type == "GSA") {
        result = DecodeGsa(fields, reading, memory, *system);
    } else {
        result = DecodeGsv(fields, reading, memory.satellites, talker, *system);
    }
    memory.satellites.lastWasGsa = type == "GSA";
    return result;
}

}  // namespace lumok
