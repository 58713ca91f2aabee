#include "gps/nmea_decoder.h"
#include "gps_test_support.h"
#include "platform/tick_count.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace lumok {
namespace {

using test::Sentence;

constexpr double kRadiansPerDegree = 0.0174532925199433;

std::int16_t Decode(const std::string& sentence, GpsReading& reading, SentenceTypes enabled = kAllSentenceTypes) {
    return DecodeSentence(sentence, enabled, reading);
}

// The RMC example of the NMEA 0183 standard's descriptions; its checksum 6A is the sentence's own.
TEST(DecodeSentence, RmcExample) {
    GpsReading reading;
    const std::uint32_t before = platform::TickCountMs();
    ASSERT_EQ(Decode("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", reading),
              kRmcDecoded);
    const std::uint32_t after = platform::TickCountMs();
    EXPECT_NEAR(reading.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(reading.longitude, 11.516666, 1e-6);
    EXPECT_NEAR(reading.speed, 41.4848, 1e-9);
    EXPECT_DOUBLE_EQ(reading.course, 84.4);
    EXPECT_EQ(reading.utcHour, 12);
    EXPECT_EQ(reading.utcMinute, 35);
    EXPECT_EQ(reading.utcSecond, 19);
    EXPECT_EQ(reading.day, 23);
    EXPECT_EQ(reading.month, 3);
    EXPECT_EQ(reading.year, 2094);  // two-digit years always count from 2000
    EXPECT_LE(reading.timeTick - before, after - before);
    // Nothing else is written by an RMC.
    EXPECT_EQ(reading.fixMode, 0);
    EXPECT_EQ(reading.altitude, 0.0);
}

TEST(DecodeSentence, HemisphereLettersTurnTheSign) {
    struct Case {
        std::string body;
        double latitude;
        double longitude;
    };
    const Case cases[] = {
        {"GPRMC,123519,A,3723.2475,S,12158.3416,W,,,,,", -(37 + 23.2475 / 60), -(121 + 58.3416 / 60)},
        {"GPRMC,123519,A,3723.2475,s,12158.3416,w,,,,,", -(37 + 23.2475 / 60), -(121 + 58.3416 / 60)},
        {"GPRMC,123519,A,3723.2475,N,12158.3416,E,,,,,", 37 + 23.2475 / 60, 121 + 58.3416 / 60},
        {"GPGGA,123519,3723.2475,S,12158.3416,W,1,05,1.2,10.0,M,,M,,", -(37 + 23.2475 / 60),
         -(121 + 58.3416 / 60)},
        {"GPRMC,123519,A,3723.2475,,12158.3416,,,,,,", 37 + 23.2475 / 60, 121 + 58.3416 / 60},
    };
    for (const Case& c : cases) {
        GpsReading reading;
        EXPECT_GT(Decode(Sentence(c.body), reading), 0) << c.body;
        EXPECT_NEAR(reading.latitude, c.latitude, 1e-12) << c.body;
        EXPECT_NEAR(reading.longitude, c.longitude, 1e-12) << c.body;
    }
}

GpsReading FilledReading() {
    GpsReading reading;
    reading.latitude = 48.5;
    reading.longitude = -11.25;
    reading.altitude = 300.0;
    reading.speed = 4.0;
    reading.course = 90.0;
    reading.utcHour = 1;
    reading.utcMinute = 2;
    reading.utcSecond = 3;
    reading.utcHundredths = 4;
    reading.day = 5;
    reading.month = 6;
    reading.year = 2007;
    reading.satellitesInView = 9;
    reading.satellitesInUse = 6;
    reading.fixQuality = 1;
    reading.geoidSeparation = 47.0;
    reading.pdop = 2.0;
    reading.hdop = 1.5;
    reading.vdop = 1.0;
    reading.fixMode = 3;
    reading.timeTick = 12345;
    for (std::size_t slot = 0; slot < kGpsSlotCount; ++slot) {
        reading.prn[slot] = static_cast<std::int16_t>(slot + 1);
        reading.snr[slot] = 40;
        reading.azimuth[slot] = 1.0;
        reading.elevation[slot] = 0.5;
        reading.satellitesUsed[slot] = static_cast<std::int32_t>(slot + 1);
    }
    return reading;
}

// Receivers without a fix send the sentences with empty fields; every value stays as it was.
TEST(DecodeSentence, EmptyFieldsLeaveTheReadingAlone) {
    const std::string sentences[] = {
        "$GPRMC,,V,,,,,,,,,,N*53\r\n",
        "$GPVTG,,,,,,,,,N*30\r\n",
        "$GPGGA,,,,,,,,,,,,,,*56\r\n",
        Sentence("GPRMC,,V,,S,,W,,,,,,N"),  // a letter without its value turns nothing
    };
    for (const std::string& sentence : sentences) {
        GpsReading reading = FilledReading();
        EXPECT_GT(Decode(sentence, reading), 0) << sentence;
        EXPECT_EQ(reading, FilledReading()) << sentence;
    }
}

TEST(DecodeSentence, VtgGivesCourseAndSpeedInKilometresPerHour) {
    GpsReading reading = FilledReading();
    ASSERT_EQ(Decode(Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"), reading), kVtgDecoded);
    EXPECT_DOUBLE_EQ(reading.course, 54.7);
    EXPECT_DOUBLE_EQ(reading.speed, 10.2);
}

TEST(DecodeSentence, GgaGivesTheFix) {
    GpsReading reading = FilledReading();
    ASSERT_EQ(Decode(Sentence("GPGGA,064951.000,2307.1256,N,12016.4438,E,2,11,0.95,39.9,M,17.8,M,,"), reading),
              kGgaDecoded);
    EXPECT_EQ(reading.utcHour, 6);
    EXPECT_EQ(reading.utcMinute, 49);
    EXPECT_EQ(reading.utcSecond, 51);
    EXPECT_EQ(reading.utcHundredths, 0);
    EXPECT_NEAR(reading.latitude, 23 + 7.1256 / 60, 1e-12);
    EXPECT_NEAR(reading.longitude, 120 + 16.4438 / 60, 1e-12);
    EXPECT_EQ(reading.fixQuality, 2);
    EXPECT_EQ(reading.satellitesInUse, 11);
    EXPECT_DOUBLE_EQ(reading.hdop, 0.95);
    EXPECT_DOUBLE_EQ(reading.altitude, 39.9);
    EXPECT_DOUBLE_EQ(reading.geoidSeparation, 17.8);
    EXPECT_EQ(reading.day, 5);  // a GGA has no date
    EXPECT_EQ(reading.referenceStation, 0);
}

TEST(DecodeSentence, TimeFieldsOfDifferentReceivers) {
    struct Case {
        std::string time;
        int second;
        int hundredths;
    };
    const Case cases[] = {
        {"123519.00", 19, 0},   // u-blox
        {"123519.487", 19, 48},  // SiRF: the third decimal is dropped
        {"123519.5", 19, 50},   // one decimal means tenths
        {"123519", 19, 4},      // no decimals: the hundredths stay
    };
    for (const Case& c : cases) {
        GpsReading reading = FilledReading();
        ASSERT_EQ(Decode(Sentence("GPGGA," + c.time + ",,,,,1,,,,,,,,"), reading), kGgaDecoded);
        EXPECT_EQ(reading.utcHour, 12) << c.time;
        EXPECT_EQ(reading.utcMinute, 35) << c.time;
        EXPECT_EQ(reading.utcSecond, c.second) << c.time;
        EXPECT_EQ(reading.utcHundredths, c.hundredths) << c.time;
        EXPECT_NE(reading.timeTick, 12345u) << c.time;
    }
}

TEST(DecodeSentence, GsaFillsAtMostTwelveIdentifiers) {
    GpsReading reading = FilledReading();
    ASSERT_EQ(Decode(Sentence("GPGSA,A,3,07,02,26,27,09,04,15,,,,,,1.8,1.0,1.5"), reading), kGsaDecoded);
    EXPECT_EQ(reading.fixMode, 3);
    const std::array<std::int32_t, kGpsSlotCount> used{7, 2, 26, 27, 9, 4, 15};
    EXPECT_EQ(reading.satellitesUsed, used);
    EXPECT_DOUBLE_EQ(reading.pdop, 1.8);
    EXPECT_DOUBLE_EQ(reading.hdop, 1.0);
    EXPECT_DOUBLE_EQ(reading.vdop, 1.5);

    ASSERT_EQ(Decode(Sentence("GPGSA,A,3,01,02,03,04,05,06,07,08,09,10,11,12,2.5,1.3,2.1"), reading), kGsaDecoded);
    const std::array<std::int32_t, kGpsSlotCount> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(reading.satellitesUsed, twelve);  // the dilutions never appear among them
    EXPECT_DOUBLE_EQ(reading.pdop, 2.5);

    ASSERT_EQ(Decode("$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99*30\r\n", reading), kGsaDecoded);
    EXPECT_EQ(reading.fixMode, 1);
    EXPECT_EQ(reading.satellitesUsed, (std::array<std::int32_t, kGpsSlotCount>{}));
    EXPECT_DOUBLE_EQ(reading.vdop, 99.99);
}

TEST(DecodeSentence, GsvGroupOfThreeFillsSlotsZeroToEleven) {
    const std::string group[] = {
        Sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"),
        Sentence("GPGSV,3,2,11,14,25,170,00,16,57,208,39,18,67,296,40,19,40,246,00"),
        Sentence("GPGSV,3,3,11,22,42,067,42,24,14,311,43,27,05,244,"),
    };
    GpsReading reading = FilledReading();
    EXPECT_EQ(Decode(group[0], reading), kOtherGsvDecoded);
    EXPECT_EQ(Decode(group[1], reading), kOtherGsvDecoded);
    EXPECT_EQ(Decode(group[2], reading), kLastGsvDecoded);
    EXPECT_EQ(reading.satellitesInView, 11);
    const std::array<std::int16_t, kGpsSlotCount> prn{3, 4, 6, 13, 14, 16, 18, 19, 22, 24, 27, 0, 13, 14, 15, 16};
    EXPECT_EQ(reading.prn, prn);
    EXPECT_DOUBLE_EQ(reading.elevation[5], 57 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(reading.azimuth[5], 208 * kRadiansPerDegree);
    EXPECT_EQ(reading.snr[5], 39);
    EXPECT_EQ(reading.snr[10], 0);  // an empty SNR field stores 0
    // The fourth place of the last message is empty, so its slot is cleared; slots 12 to 15 are not touched.
    EXPECT_EQ(reading.snr[11], 0);
    EXPECT_EQ(reading.azimuth[11], 0.0);
    EXPECT_EQ(reading.snr[12], 40);
    EXPECT_EQ(reading.azimuth[12], 1.0);
}

TEST(DecodeSentence, GsvValuesOutOfBoundsLeaveTheSlot) {
    GpsReading reading = FilledReading();
    ASSERT_EQ(Decode(Sentence("GPGSV,2,2,08,99,89,359,99,00,90,360,100"), reading), kLastGsvDecoded);
    EXPECT_EQ(reading.prn[4], 99);
    EXPECT_DOUBLE_EQ(reading.elevation[4], 89 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(reading.azimuth[4], 359 * kRadiansPerDegree);
    EXPECT_EQ(reading.snr[4], 99);
    // "%2d" reads "100" as 10; an elevation of 90 and an azimuth of 360 keep the slot's old values.
    EXPECT_EQ(reading.prn[5], 0);
    EXPECT_DOUBLE_EQ(reading.elevation[5], 0.5);
    EXPECT_DOUBLE_EQ(reading.azimuth[5], 1.0);
    EXPECT_EQ(reading.snr[5], 10);
    // The two empty places clear their slots.
    EXPECT_EQ(reading.prn[6], 0);
    EXPECT_EQ(reading.prn[7], 0);
}

TEST(DecodeSentence, GsvMessageNumbersOutsideTheGroupAreNotUsed) {
    struct Case {
        std::string body;
        std::int16_t result;
    };
    const Case cases[] = {
        {"GPGSV,2,3,08,01,10,100,20", kOtherGsvDecoded},  // message beyond the group's count
        {"GPGSV,3,0,08,01,10,100,20", kOtherGsvDecoded},
        {"GPGSV,6,6,24,01,10,100,20", kLastGsvDecoded},   // beyond message 5
        {"GPGSV,,,08,01,10,100,20", kLastGsvDecoded},
    };
    for (const Case& c : cases) {
        GpsReading reading = FilledReading();
        EXPECT_EQ(Decode(Sentence(c.body), reading), c.result) << c.body;
        EXPECT_EQ(reading, FilledReading()) << c.body;
    }
}

// Message 5 addresses slots 16 to 19, which do not exist: its satellites are ignored.
TEST(DecodeSentence, GsvMessageFiveWritesNoSlot) {
    GpsReading reading = FilledReading();
    ASSERT_EQ(Decode(Sentence("GPGSV,5,5,20,01,10,100,20,02,20,200,30,03,30,300,40,04,40,040,45"), reading),
              kLastGsvDecoded);
    GpsReading expected = FilledReading();
    expected.satellitesInView = 20;
    EXPECT_EQ(reading, expected);
}

TEST(DecodeSentence, SentencesThatAreNotUsedChangeNothing) {
    const std::string rmc = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
    SentenceTypes noRmc = kAllSentenceTypes;
    noRmc.rmc = false;
    struct Case {
        std::string sentence;
        SentenceTypes enabled;
    };
    const Case cases[] = {
        {Sentence("GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A"), kAllSentenceTypes},
        {Sentence("GLGSV,2,1,07,65,44,036,36,72,57,311,40,73,23,256,31,74,31,171,34"), kAllSentenceTypes},
        {Sentence("GPGLL,4916.45,N,12311.12,W,225444,A"), kAllSentenceTypes},
        {Sentence("GPZDA,201530.00,04,07,2002,00,00"), kAllSentenceTypes},
        {Sentence("PGRME,15.0,M,45.0,M,25.0,M"), kAllSentenceTypes},
        {Sentence(rmc), noRmc},
        {"$" + rmc + "*6B\r\n", kAllSentenceTypes},
        {"$" + rmc + "\r\n", kAllSentenceTypes},
        {"$GP\r\n", kAllSentenceTypes},
        {"$\r\n", kAllSentenceTypes},
    };
    for (const Case& c : cases) {
        GpsReading reading = FilledReading();
        EXPECT_EQ(Decode(c.sentence, reading, c.enabled), kSentenceNotUsed) << c.sentence;
        EXPECT_EQ(reading, FilledReading()) << c.sentence;
    }
}

}  // namespace
}  // namespace lumok
