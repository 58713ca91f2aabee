#include "gps/gps_reading.h"

namespace lumok {

GpsReading CopyGpsReading(const SharedGpsReading& shared) {
    const std::lock_guard guard(shared.lock);
    return shared.reading;
}

void ClearGpsFixMode(SharedGpsReading& shared) {
    const std::lock_guard guard(shared.lock);
    shared.reading.fixMode = kFixModeUnknown;
    shared.memory.fixModeSource = FixModeSource::none;
}

bool SlotIsUsed(const GpsReading& reading, std::size_t slot) {
    const std::int16_t prn = reading.prn[slot];
    if (prn == 0) {
        return false;
    }
    for (std::size_t entry = 0; entry < kGpsSlotCount; ++entry) {
        if (reading.satellitesUsed[entry] == prn && SystemsMatch(reading.usedSystem[entry], reading.slotSystem[slot])) {
            return true;
        }
    }
    return false;
}

}  // namespace lumok
