#pragma once

#include "gps/gnss_system.h"
#include "gps/nmea_decoder_memory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace lumok {

// Satellites in view and in use that a reading holds.
inline constexpr std::size_t kGpsSlotCount = 16;

// The decoded GPS state: every value as the receiver last sent it; zero until then.
struct GpsReading {
    double latitude = 0.0;   // degrees, north positive
    double longitude = 0.0;  // degrees, east positive
    double altitude = 0.0;   // metres, antenna above mean sea level
    double speed = 0.0;      // km/h over ground
    std::int16_t utcHour = 0;
    std::int16_t utcMinute = 0;
    std::int16_t utcSecond = 0;
    std::int16_t utcHundredths = 0;
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;
    double course = 0.0;  // degrees from true north
    std::int16_t satellitesInView = 0;
    std::int16_t satellitesInUse = 0;
    std::int16_t fixQuality = 0;   // 0 invalid, 1 GPS, 2 differential, ...
    double geoidSeparation = 0.0;  // metres, geoid above the ellipsoid
    std::int32_t referenceStation = 0;
    double pdop = 0.0;
    double hdop = 0.0;
    double vdop = 0.0;
    std::int32_t fixMode = 0;  // fix_mode.h: 1 no fix, 2 two-, 3 three-dimensional; 0 unknown
    std::array<std::int32_t, kGpsSlotCount> satellitesUsed{};  // identifiers; 0 = empty
    std::array<GnssSystem, kGpsSlotCount> usedSystem{};        // the system of each satellitesUsed entry
    std::array<std::int16_t, kGpsSlotCount> snr{};             // dB, by slot
    std::array<double, kGpsSlotCount> azimuth{};               // radians, by slot
    std::array<double, kGpsSlotCount> elevation{};             // radians, by slot
    std::array<std::int16_t, kGpsSlotCount> prn{};             // identifier in each slot; 0 = empty
    std::array<GnssSystem, kGpsSlotCount> slotSystem{};        // the system of each slot's satellite
    std::uint32_t timeTick = 0;  // the millisecond tick count when a time field was last decoded

    friend bool operator==(const GpsReading&, const GpsReading&) = default;
};

// Whether the satellite in a slot is among those used in the fix: its number is in satellitesUsed with a
// system that may be its own.
bool SlotIsUsed(const GpsReading& reading, std::size_t slot);

// The reading shared by the GPS reader thread and the main thread, with the lock that guards it, and what the
// decoder remembers between sentences (nmea_decoder_memory.h).
struct SharedGpsReading {
    mutable std::mutex lock;  // a copy is a read: readers holding the reading const may take one
    GpsReading reading;
    NmeaDecoderMemory memory;
};

// A consistent copy, taken under the lock: what every reader on the main thread works with.
GpsReading CopyGpsReading(const SharedGpsReading& shared);

// The main thread's one write to the reading, when it starts or stops the reader: the fix mode is cleared, and
// the next receiver's sentences decide afresh which of them gives it.
void ClearGpsFixMode(SharedGpsReading& shared);

}  // namespace lumok
