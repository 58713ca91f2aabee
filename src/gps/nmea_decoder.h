#pragma once

#include "gps/gps_reading.h"
#include "gps/nmea_decoder_memory.h"

#include <cstdint>
#include <string_view>

namespace lumok {

// The sentence types that are decoded, each only when enabled.
struct SentenceTypes {
    bool rmc = false;
    bool vtg = false;
    bool gga = false;
    bool gsa = false;
    bool gsv = false;
};

inline constexpr SentenceTypes kAllSentenceTypes{true, true, true, true, true};

// Result codes of ReadSentence.
inline constexpr std::int16_t kNothingFramed = 0;
inline constexpr std::int16_t kSentenceNotUsed = -1;  // another talker or type, not enabled, or a wrong checksum
inline constexpr std::int16_t kRmcDecoded = 1;
inline constexpr std::int16_t kVtgDecoded = 2;
inline constexpr std::int16_t kGgaDecoded = 3;
inline constexpr std::int16_t kGsaDecoded = 4;
inline constexpr std::int16_t kLastGsvDecoded = 5;  // the last message of a group
inline constexpr std::int16_t kOtherGsvDecoded = 10;

// A framed sentence of a satellite system's talker (gnss_system.h: "$GP", "$GN", "$GL", "$GA", "$GB", "$BD",
// "$GQ", "$GI", "$PQ"), of an enabled type and with the right checksum, has its fields written into the
// reading and answers its result code; any other answers kSentenceNotUsed and changes nothing. The memory
// carries the systems' GSV groups and GSA lists, and which sentence gives the fix mode, from one sentence to
// the next:
// - fix mode: GSA's mode; until a GSA has come, GGA's quality (3D with an altitude, 2D without, no fix for
//   quality 0); until a GGA has given one, RMC's status ("A" 2D, "V" no fix);
// - satellites in use: the count of the GSA lists; until a GSA has come, GGA's count.
std::int16_t DecodeSentence(std::string_view sentence, SentenceTypes enabled, GpsReading& reading,
                            NmeaDecoderMemory& memory);

}  // namespace lumok
