#pragma once

#include "gps/gps_reading.h"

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
inline constexpr std::int16_t kLastGsvDecoded = 5;   // the last message of a group
inline constexpr std::int16_t kOtherGsvDecoded = 10;

// A framed sentence of a satellite system's talker ("$GP" GPS, "$GN" several systems, "$GL" GLONASS, "$GA"
// Galileo, "$GB" BeiDou, "$GQ" QZSS), of an enabled type and with the right checksum, has its fields written
// into the reading and answers its result code; any other answers kSentenceNotUsed and changes nothing. The
// merge carries the systems' GSV groups and GSA lists from one sentence to the next (satellite_list_merge.h).
std::int16_t DecodeSentence(std::string_view sentence, SentenceTypes enabled, GpsReading& reading,
                            SatelliteListMerge& merge);

}  // namespace lumok
