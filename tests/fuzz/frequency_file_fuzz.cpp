// "Frequencies.txt" beside the program, any bytes: the frequencies it gives a satellite must be
// numbers the report can show.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "app/devices/satellite_frequencies.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumok::fuzz::WriteBesideProgram("Frequencies.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::int32_t catalogueNumber : {25544, 7530, 0, -1, 1}) {
        const std::optional<lumok::RadioFrequencies> listed = lumok::ListedFrequencies(catalogueNumber);
        if (listed && (!std::isfinite(listed->downlink) || !std::isfinite(listed->uplink))) {
            std::abort();
        }
    }
    return 0;
}
