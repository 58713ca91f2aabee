#pragma once

#include "gps/gps_reading.h"
#include "gps/nmea_decoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace lumok {

// Where framing takes its bytes: one per call; false when the source's time-out passed without one.
using ReadByteFunction = std::function<bool(std::uint8_t& byte)>;

// Characters of a sentence that are kept, from the dollar sign on.
inline constexpr std::size_t kNmeaSentenceCharacters = 100;

// A framed sentence: its characters, then CR, LF and a terminating zero, which the length counts.
struct NmeaSentence {
    std::array<char, kNmeaSentenceCharacters + 3> text{};
    std::size_t length = 0;

    std::string_view View() const { return {text.data(), length}; }
};

// Skips to the first "$" among the next 100 bytes (a read without a byte counts as one) and appends bytes until
// a CR or LF, a read without a byte, or 100 characters. False when no "$" came.
bool FrameSentence(const ReadByteFunction& readByte, NmeaSentence& sentence);

// Frames one sentence and decodes it (DecodeSentence) under the reading's lock; answers the result code.
std::int16_t ReadSentence(const ReadByteFunction& readByte, SentenceTypes enabled, SharedGpsReading& shared);

}  // namespace lumok
