// "Frequencies.txt" beside the program, any bytes: the frequencies it gives a satellite must be
// numbers the report can show.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/devices/satellite_frequencies.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "fuzz_folder.h"

namespace {

// The session the runs share, as the window's program holds one.
lumok::Session& TheSession() {
    static lumok::Session session;
    return session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumok::fuzz::WriteBesideProgram("Frequencies.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::int32_t catalogueNumber : {25544, 7530, 0, -1, 1}) {
        lumok::LoadSatelliteFrequencies(TheSession().settings, catalogueNumber);
        if (!std::isfinite(TheSession().settings.downlink) || !std::isfinite(TheSession().settings.uplink)) {
            std::abort();
        }
    }
    return 0;
}
