#pragma once

#include <cstdint>
#include <optional>

namespace lumok {

// GpsReading's fixMode: 0 before any sentence gave one or after a failed read, else GSA's mode.
inline constexpr std::int32_t kFixModeUnknown = 0;
inline constexpr std::int32_t kNoFix = 1;
inline constexpr std::int32_t kTwoDimensionalFix = 2;
inline constexpr std::int32_t kThreeDimensionalFix = 3;

// The sentences that speak to the fix mode, from the one that knows it least to the one that knows it best.
// Receivers that send no GSA still say whether they have a fix: GGA through its quality, RMC through its status.
enum class FixModeSource : std::uint8_t { none, rmc, gga, gsa };

// Whether a sentence of `source` has the word on the fix mode, given the best source that has spoken since
// the reader's start (`strongest`, which it then raises): a GSA once seen keeps it, then a GGA, then an RMC.
bool TakeFixModeWord(FixModeSource& strongest, FixModeSource source);

// GGA's quality: 0 no fix; any other a fix, three-dimensional when the sentence carried an altitude.
std::int32_t FixModeOfGgaQuality(int quality, bool withAltitude);

// RMC's status: "A" a two-dimensional fix (RMC has no altitude), "V" no fix; nothing for any other letter.
std::optional<std::int32_t> FixModeOfRmcStatus(char status);

}  // namespace lumok
