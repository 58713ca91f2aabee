#include "gps/nmea_fields.h"
#include "gps/nmea_sentence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace lumok {
namespace {

constexpr std::string_view kRmcExample = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

TEST(NmeaDegrees, ConvertsDegreesAndMinutes) {
    struct Case {
        double value;
        double degrees;
    };
    const Case cases[] = {
        {4807.038, 48.1173},  // the RMC example's latitude
        {1131.000, 11.516666666666667},
        {9000.0, 90.0},
        {18000.0, 180.0},
        {18000.0001, 0.0},  // above 18000.0 gives 0
        {0.0, 0.0},
        {59.999, 0.99998333333333333},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NmeaDegrees(c.value), c.degrees, 1e-12) << c.value;
    }
}

TEST(ChecksumMatches, ComparesTheExclusiveOrWithTheHexDigits) {
    struct Case {
        std::string_view sentence;
        bool matches;
    };
    const Case cases[] = {
        {kRmcExample, true},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a\r\n", true},  // "%lx" takes either case
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\r\n", false},
        {"$GPRMC,123519,A,4807.039,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\r\n", false},   // no asterisk
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*\r\n", false},  // no digits
        {"$GPGSV,1,1,00*79\r\n", true},
        {"$GPGLL,,,,,,V,N*64\r\n", true},
        // The search starts at the seventh character: an asterisk inside the address is not the one.
        {"$GP*TX,A*5C\r\n", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChecksumMatches(c.sentence), c.matches) << c.sentence;
    }
}

TEST(ExtractField, NumbersFieldsFromTheOneAfterTheAddress) {
    struct Case {
        std::string_view sentence;
        int field;
        std::string_view text;
    };
    const Case cases[] = {
        {kRmcExample, 1, "123519"},
        {kRmcExample, 2, "A"},
        {kRmcExample, 9, "230394"},
        {kRmcExample, 11, "W"},  // the last data field ends at the asterisk
        {kRmcExample, 12, ""},   // the checksum is no data field
        {kRmcExample, 40, ""},
        {kRmcExample, 0, ""},
        {"$GPGGA,,,,,,0,00,99.99,,,,,,*48\r\n", 6, "0"},
        {"$GPGGA,,,,,,0,00,99.99,,,,,,*48\r\n", 2, ""},
        {"$GPGGA,,,,,,0,00,99.99,,,,,,*48\r\n", 14, ""},
        // A field is read whole, every digit of it.
        {"$GPRMC,123519,A,4807.038,N,01131.00000,E*00\r\n", 5, "01131.00000"},
        {"$GNGGA,101010.00,4134.49953629,N,00211.82738811,E,4,24,0.6,92.113,M,49.5,M,1.0,0001*00\r\n", 2,
         "4134.49953629"},
        // A sentence cut before its checksum: the field ends at the line end.
        {"$GPGSA,A,3,04,05\r\n", 4, "05"},
        // The checksum digits after a short GSV message are not a fifth satellite.
        {"$GPGSV,3,3,10,29,40,305,40,31,05,077,*72\r\n", 12, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractField(c.sentence, c.field), c.text) << c.sentence << " field " << c.field;
    }
}

TEST(ScanFields, ReadNumbersAsTheScanFormatsDo) {
    EXPECT_EQ(ScanNumber("084.4"), 84.4);
    EXPECT_EQ(ScanNumber("-34.2"), -34.2);
    EXPECT_EQ(ScanNumber("+2.5"), 2.5);
    EXPECT_EQ(ScanNumber(" 7"), 7.0);
    EXPECT_EQ(ScanNumber("12.5M"), 12.5);  // a number followed by other characters converts
    EXPECT_EQ(ScanNumber(""), std::nullopt);
    EXPECT_EQ(ScanNumber("N"), std::nullopt);
    EXPECT_EQ(ScanNumber("nan"), std::nullopt);
    EXPECT_EQ(ScanNumber("inf"), std::nullopt);

    EXPECT_EQ(ScanInteger("123519", 2), 12);
    EXPECT_EQ(ScanInteger("5", 2), 5);
    EXPECT_EQ(ScanInteger("08", 2), 8);
    EXPECT_EQ(ScanInteger("-3", 2), -3);
    EXPECT_EQ(ScanInteger("-", 2), std::nullopt);
    EXPECT_EQ(ScanInteger("", 2), std::nullopt);
    EXPECT_EQ(ScanInteger("A3", 2), std::nullopt);
    EXPECT_EQ(ScanInteger("3A", 2), 3);
    EXPECT_EQ(ScanInteger("305", 3), 305);
    EXPECT_EQ(ScanInteger("1234567", 0), 1234567);
    EXPECT_EQ(ScanInteger("9999999999", 0), std::nullopt);  // beyond 32 bits: does not convert

    EXPECT_EQ(ScanLetter("S"), 'S');
    EXPECT_EQ(ScanLetter("west"), 'w');
    EXPECT_EQ(ScanLetter(""), std::nullopt);
}

}  // namespace
}  // namespace lumok
