// The data files that live beside the program, as they are bundled.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/devices/satellite_frequencies.h"
#include "app/session/settings.h"
#include "platform/program_directory.h"

namespace lumok::test {
namespace {

// The bundled file, copied beside the test programs: every line a city the dialog can use.
TEST(BundledFiles, CitiesHoldTwoHundredPlacesOnEveryContinentInRange) {
    std::ifstream file("Cities.loc");
    ASSERT_TRUE(file);
    std::string line;
    int cities = 0, south = 0, west = 0, farNorth = 0;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string name, extra;
        double longitude = 0, latitude = 0, altitude = 0;
        ASSERT_TRUE(words >> name >> longitude >> latitude >> altitude) << line;
        EXPECT_FALSE(words >> extra) << line;
        EXPECT_LE(name.size(), 20u) << line;
        EXPECT_LE(line.size(), 39u) << line;
        EXPECT_TRUE(longitude >= -180.0 && longitude <= 180.0) << line;
        EXPECT_TRUE(latitude >= -90.0 && latitude <= 90.0) << line;
        EXPECT_TRUE(altitude >= -2000.0 && altitude <= 20000.0) << line;
        ++cities;
        south += latitude < 0.0 ? 1 : 0;
        west += longitude < 0.0 ? 1 : 0;
        farNorth += latitude > 60.0 ? 1 : 0;
    }
    EXPECT_GE(cities, 200);
    EXPECT_LE(cities, 1800);
    EXPECT_GT(south, 0);
    EXPECT_GT(west, 0);
    EXPECT_GT(farNorth, 0);
}

// The ISS of the bundled sample gets its repeater's frequencies; a satellite without a line gets none.
TEST(BundledFiles, FrequenciesNameTheIssRepeater) {
    const std::optional<std::string> previous =
        platform::InstallProgramModulePath((std::filesystem::current_path() / "lumok").string());
    const std::optional<RadioFrequencies> iss = ListedFrequencies(25544);
    ASSERT_TRUE(iss);
    EXPECT_FLOAT_EQ(static_cast<float>(iss->downlink), 437.8F);
    EXPECT_FLOAT_EQ(static_cast<float>(iss->uplink), 145.99F);
    EXPECT_EQ(ListedFrequencies(28654), std::nullopt);
    platform::InstallProgramModulePath(previous);
}

// The help page's example line is the shipped file's own, so that what the page says can be checked there.
TEST(BundledFiles, TheHelpPagesFrequencyExampleIsALineOfTheShippedFile) {
    std::ifstream help("Help.htm");
    ASSERT_TRUE(help);
    const std::string page((std::istreambuf_iterator<char>(help)), std::istreambuf_iterator<char>());
    const std::size_t section = page.find("Frequencies.txt");
    ASSERT_NE(section, std::string::npos);
    const std::size_t start = page.find("<code>25544 ", section);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = page.find("</code>", start);
    const std::string example = page.substr(start + 6, end - start - 6);

    std::ifstream shipped("Frequencies.txt");
    std::string line;
    bool found = false;
    while (std::getline(shipped, line)) {
        found = found || line == example;
    }
    EXPECT_TRUE(found) << example;
}

}  // namespace
}  // namespace lumok::test
