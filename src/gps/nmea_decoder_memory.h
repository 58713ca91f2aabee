#pragma once

#include "gps/fix_mode.h"
#include "gps/satellite_list_merge.h"

namespace lumok {

// What the decoder remembers from one sentence to the next (reader thread only, or under the reading's lock):
// how the systems' satellite lists merge, and which kind of sentence has the word on the fix mode.
struct NmeaDecoderMemory {
    SatelliteListMerge satellites;
    FixModeSource fixModeSource = FixModeSource::none;
};

}  // namespace lumok
