// The GPS reader's framing and decoding over any byte stream, as the reader thread (and lumok-cli
// nmea) feed it: every number of the reading must stay a finite number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gps/gps_reading.h"
#include "gps/nmea_decoder.h"
#include "gps/read_sentence.h"

namespace {

using namespace lumok;

bool IsFinite(const GpsReading& reading) {
    for (const double value : {reading.latitude, reading.longitude, reading.altitude, reading.speed, reading.course,
                               reading.geoidSeparation, reading.pdop, reading.hdop, reading.vdop}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    for (std::size_t slot = 0; slot < kGpsSlotCount; ++slot) {
        if (!std::isfinite(reading.azimuth[slot]) || !std::isfinite(reading.elevation[slot])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t position = 0;
    const ReadByteFunction readByte = [&](std::uint8_t& byte) {
        if (position >= size) {
            return false;
        }
        byte = data[position++];
        return true;
    };
    SharedGpsReading shared;
    while (position < size) {
        const std::size_t before = position;
        ReadSentence(readByte, kAllSentenceTypes, shared);
        if (position == before) {
            break;
        }
    }
    if (!IsFinite(CopyGpsReading(shared))) {
        std::abort();
    }
    return 0;
}
