// "Cities.loc" beside the program, any bytes: the city list and the place of every city, as the
// Position dialog takes them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_folder.h"
#include "sky/city_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumok::fuzz::WriteBesideProgram("Cities.loc", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<std::vector<std::string>> lines = lumok::ReadCityLines();
    if (!lines || lines->size() > lumok::kMaxCities) {
        std::abort();
    }
    for (const std::string& line : *lines) {
        if (lumok::CityName(line).size() > lumok::kCityNameChars) {
            std::abort();
        }
        lumok::CityPlaceOf(line);
    }
    return 0;
}
