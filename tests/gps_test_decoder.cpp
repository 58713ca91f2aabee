/*
 * Checks DecodeSentence by feeding it NMEA sentences and comparing the GpsReading and the result
 * code with expected values. Decode gives a sentence a fresh decoder memory, so it shows what that
 * sentence does alone; DecodeInOrder keeps one memory over a stream, which the tests of GSV
 * cycles, joined GSA lists and the rank of fix mode sources need. FilledReading supplies
 * recognisable old values, so a test can tell a field left alone from one cleared or overwritten.
 * Sentence frames a bare body for the decoder, while sentences written out with a dollar sign
 * carry their own checksum or deliberately lack a matching one.
 */
#include "gps/nmea_decoder.h"
#include "gps_test_support.h"
#include "platform/tick_count.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumok {
namespace {

using test::Sentence;

// Pi / 180 to 15 significant digits. GSV angles arrive in degrees and the reading holds radians;
// EXPECT_DOUBLE_EQ allows four units in the last place, so a shorter constant would fail.
constexpr double kRadiansPerDegree = 0.0174532925199433;

// One sentence on its own, as the first a decoder meets.
std::int16_t Decode(const std::string& sentence, GpsReading& reading, SentenceTypes enabled = kAllSentenceTypes) {
    // The memory is new on each call, so no GSV cycle, GSA list or fix mode source carries over
    // from an earlier call. The reading is the caller's and keeps its contents.
    NmeaDecoderMemory merge;
    return DecodeSentence(sentence, enabled, reading, merge);
}

// The RMC example of the NMEA 0183 standard's descriptions; its checksum 6A is the sentence's own.
TEST(DecodeSentence, RmcExample) {
    GpsReading reading;
    // The ticks taken before and after the call bracket the one the decoder stores.
    const std::uint32_t before = platform::TickCountMs();
    ASSERT_EQ(Decode("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", reading), kRmcDecoded);
    const std::uint32_t after = platform::TickCountMs();
    // 4807.038 is degrees and minutes run together: 48 + 7.038 / 60 = 48.1173.
    EXPECT_NEAR(reading.latitude, 48.1173, 1e-9);
    // 11 + 31 / 60 has endless sixes; the literal is cut after six decimals, hence the wider
    // tolerance.
    EXPECT_NEAR(reading.longitude, 11.516666, 1e-6);
    // RMC sends knots and the reading holds kilometres per hour: 22.4 * 1.852 = 41.4848.
    EXPECT_NEAR(reading.speed, 41.4848, 1e-9);
    EXPECT_DOUBLE_EQ(reading.course, 84.4);
    EXPECT_EQ(reading.utcHour, 12);
    EXPECT_EQ(reading.utcMinute, 35);
    EXPECT_EQ(reading.utcSecond, 19);
    EXPECT_EQ(reading.day, 23);
    EXPECT_EQ(reading.month, 3);
    EXPECT_EQ(reading.year, 2094);  // two-digit years always count from 2000
    // Comparing differences instead of the ticks themselves survives a wrap of the unsigned
    // counter: from 4294967280 to a stored 5 is 21 ms, and to an after of 10 it is 26.
    EXPECT_LE(reading.timeTick - before, after - before);
    // Status A: a two-dimensional fix, as long as no GGA or GSA has spoken. Nothing else is written.
    EXPECT_EQ(reading.fixMode, 2);
    EXPECT_EQ(reading.altitude, 0.0);
}

// South and west make the value negative in either letter case, and in GGA as in RMC. The last
// case shows that a position without letters counts as north and east.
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
        {"GPGGA,123519,3723.2475,S,12158.3416,W,1,05,1.2,10.0,M,,M,,", -(37 + 23.2475 / 60), -(121 + 58.3416 / 60)},
        {"GPRMC,123519,A,3723.2475,,12158.3416,,,,,,", 37 + 23.2475 / 60, 121 + 58.3416 / 60},
    };
    for (const Case& c : cases) {
        GpsReading reading;
        // The cases mix sentence types, so only a positive result is asked for, not a particular
        // code.
        EXPECT_GT(Decode(Sentence(c.body), reading), 0) << c.body;
        EXPECT_NEAR(reading.latitude, c.latitude, 1e-12) << c.body;
        EXPECT_NEAR(reading.longitude, c.longitude, 1e-12) << c.body;
    }
}

// Survey and RTK receivers send eight decimals of a minute: a tenth of a millimetre, every digit of it used.
TEST(DecodeSentence, PositionsKeepEveryDigitSent) {
    struct Case {
        std::string name;
        std::string body;
        double latitude;
        double longitude;
    };
    const Case cases[] = {
        {"RTK fixed GGA", "GNGGA,101010.00,4134.49953629,N,00211.82738811,E,4,24,0.6,92.113,M,49.5,M,1.0,0001",
         41 + 34.49953629 / 60, 2 + 11.82738811 / 60},
        {"RMC of the same receiver", "GNRMC,101010.00,A,4134.49953629,S,17959.99999999,W,0.01,,181226,,,R",
         -(41 + 34.49953629 / 60), -(179 + 59.99999999 / 60)},
    };
    for (const Case& c : cases) {
        GpsReading reading;
        EXPECT_GT(Decode(Sentence(c.body), reading), 0) << c.name;
        // The last digit sent is 1e-8 of a minute, about 1.7e-10 degrees. A tolerance of 1e-12
        // therefore notices a single lost digit and still leaves room for rounding in a double
        // near 180.
        EXPECT_NEAR(reading.latitude, c.latitude, 1e-12) << c.name;
        EXPECT_NEAR(reading.longitude, c.longitude, 1e-12) << c.name;
    }
}

// Values that differ from the defaults, with slot k holding satellite k + 1 in both prn and
// satellitesUsed, so a slot that kept its contents can be told from a cleared one. slotSystem,
// usedSystem and referenceStation are not set here and stay at their defaults.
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

// Receivers without a fix send the sentences with empty fields; every value stays as it was (the fix mode is
// that of the receiver's GSA).
TEST(DecodeSentence, EmptyFieldsLeaveTheReadingAlone) {
    const std::string sentences[] = {
        "$GPRMC,,V,,,,,,,,,,N*53\r\n", "$GPVTG,,,,,,,,,N*30\r\n", "$GPGGA,,,,,,,,,,,,,,*56\r\n",
        Sentence("GPRMC,,V,,S,,W,,,,,,N"),  // a letter without its value turns nothing
    };
    for (const std::string& sentence : sentences) {
        GpsReading reading = FilledReading();
        NmeaDecoderMemory memory;
        // Without a GSA as the source, the status V of the RMC would set the fix mode to 1, as
        // FixModeWithoutGsa shows, and the comparison with the filled mode 3 would fail.
        memory.fixModeSource = FixModeSource::gsa;
        // An empty sentence still counts as decoded; the result tells which type was read, not
        // that a value was stored.
        EXPECT_GT(DecodeSentence(sentence, kAllSentenceTypes, reading, memory), 0) << sentence;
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
    // The decimals .000 are present, so they replace the filled 4; only a time without decimals
    // leaves the hundredths alone.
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
        {"123519.00", 19, 0},    // u-blox
        {"123519.487", 19, 48},  // SiRF: the third decimal is dropped
        {"123519.5", 19, 50},    // one decimal means tenths
        {"123519", 19, 4},       // no decimals: the hundredths stay
    };
    for (const Case& c : cases) {
        // The filled reading has hundredths of 4 and a tick of 12345. The first makes the case
        // without decimals visible, the second proves that a time field stamps the reading anew.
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
    // The nine entries not named here are zero, so the comparison also demands that the filled
    // identifiers 8 to 16 are gone, including the last four places, which a single GSA cannot
    // reach.
    const std::array<std::int32_t, kGpsSlotCount> used{7, 2, 26, 27, 9, 4, 15};
    EXPECT_EQ(reading.satellitesUsed, used);
    EXPECT_DOUBLE_EQ(reading.pdop, 1.8);
    EXPECT_DOUBLE_EQ(reading.hdop, 1.0);
    EXPECT_DOUBLE_EQ(reading.vdop, 1.5);

    // Decode starts with a new memory, so this list replaces the one before; within one stream the
    // two could join.
    ASSERT_EQ(Decode(Sentence("GPGSA,A,3,01,02,03,04,05,06,07,08,09,10,11,12,2.5,1.3,2.1"), reading), kGsaDecoded);
    const std::array<std::int32_t, kGpsSlotCount> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(reading.satellitesUsed, twelve);  // the dilutions never appear among them
    EXPECT_DOUBLE_EQ(reading.pdop, 2.5);

    // A receiver without a fix empties the used list, while its 99.99 dilutions are stored as
    // sent.
    ASSERT_EQ(Decode("$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99*30\r\n", reading), kGsaDecoded);
    EXPECT_EQ(reading.fixMode, 1);
    EXPECT_EQ(reading.satellitesUsed, (std::array<std::int32_t, kGpsSlotCount>{}));
    EXPECT_DOUBLE_EQ(reading.vdop, 99.99);
}

// Sentences in a row through one decoder, as a receiver's stream reaches it; the result of each.
std::vector<std::int16_t> DecodeInOrder(const std::vector<std::string>& sentences, GpsReading& reading) {
    // The memory lasts for the stream and ends with the call. A second call on the same reading
    // therefore begins without a cycle or list, though the reading still shows the results of the
    // first.
    NmeaDecoderMemory merge;
    std::vector<std::int16_t> results;
    for (const std::string& sentence : sentences) {
        results.push_back(DecodeSentence(sentence, kAllSentenceTypes, reading, merge));
    }
    return results;
}

// Four fields describe a satellite: number, elevation, azimuth and SNR. The messages hold 4 + 4 +
// 3 = 11 satellites, and the last one, 27, has an empty SNR field.
const std::vector<std::string> kGroupOfEleven{
    Sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"),
    Sentence("GPGSV,3,2,11,14,25,170,00,16,57,208,39,18,67,296,40,19,40,246,00"),
    Sentence("GPGSV,3,3,11,22,42,067,42,24,14,311,43,27,05,244,"),
};

TEST(DecodeSentence, GsvGroupOfThreeFillsSlotsZeroToEleven) {
    GpsReading reading = FilledReading();
    // The last-message code comes when the message number equals the group's total, here at 3 of
    // 3.
    EXPECT_EQ(DecodeInOrder(kGroupOfEleven, reading),
              (std::vector<std::int16_t>{kOtherGsvDecoded, kOtherGsvDecoded, kLastGsvDecoded}));
    EXPECT_EQ(reading.satellitesInView, 11);
    // The slot is (message - 1) * 4 + place: satellite 16 is at place 1 of message 2, so slot 5.
    // The group ends at slot 10 with 27; the 12 to 16 after it are left from FilledReading.
    const std::array<std::int16_t, kGpsSlotCount> prn{3, 4, 6, 13, 14, 16, 18, 19, 22, 24, 27, 12, 13, 14, 15, 16};
    EXPECT_EQ(reading.prn, prn);
    EXPECT_DOUBLE_EQ(reading.elevation[5], 57 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(reading.azimuth[5], 208 * kRadiansPerDegree);
    EXPECT_EQ(reading.snr[5], 39);
    EXPECT_EQ(reading.snr[10], 0);  // an empty SNR field stores 0
    // Past the group's count the slots are not the group's: they keep what they held until the cycle ends.
    EXPECT_EQ(reading.snr[11], 40);
    EXPECT_EQ(reading.azimuth[12], 1.0);
}

// The next cycle's first message ends the cycle: the slots it did not take are emptied, the rest refilled.
TEST(DecodeSentence, GsvCycleEndEmptiesTheSlotsItLeft) {
    GpsReading reading = FilledReading();
    std::vector<std::string> stream = kGroupOfEleven;
    // A second GPS message 1 is what tells the decoder that a new cycle has begun. Its count of 5
    // replaces the 11 at once, before its message 2 arrives.
    stream.push_back(Sentence("GPGSV,2,1,05,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"));
    DecodeInOrder(stream, reading);
    EXPECT_EQ(reading.satellitesInView, 5);
    // Slots 0 to 3 come from the new message, slots 4 to 10 still show the earlier cycle, and
    // slots 11 to 15, which no message of that cycle wrote, lose their filled values.
    const std::array<std::int16_t, kGpsSlotCount> prn{3, 4, 6, 13, 14, 16, 18, 19, 22, 24, 27};
    EXPECT_EQ(reading.prn, prn);
    EXPECT_EQ(reading.snr[11], 0);
    EXPECT_EQ(reading.azimuth[15], 0.0);
    EXPECT_EQ(reading.elevation[12], 0.0);
    EXPECT_DOUBLE_EQ(reading.azimuth[10], 244 * kRadiansPerDegree);  // the new group reaches it in its message 2
}

// GPS 12 and GLONASS 8 in view: GLONASS gets the four slots that are left, the count is the sum of both.
TEST(DecodeSentence, GsvGroupsBeyondSixteenSlotsKeepTheCountOnly) {
    GpsReading reading;
    DecodeInOrder({Sentence("GPGSV,3,1,12,01,10,010,20,02,10,020,20,03,10,030,20,04,10,040,20"),
                   Sentence("GPGSV,3,2,12,05,10,050,20,06,10,060,20,07,10,070,20,08,10,080,20"),
                   Sentence("GPGSV,3,3,12,09,10,090,20,10,10,100,20,11,10,110,20,12,10,120,20"),
                   Sentence("GLGSV,2,1,08,65,10,010,30,66,10,020,30,67,10,030,30,68,10,040,30"),
                   Sentence("GLGSV,2,2,08,69,10,050,30,70,10,060,30,71,10,070,30,72,10,080,30")},
                  reading);
    EXPECT_EQ(reading.satellitesInView, 20);
    // GLONASS starts behind the 12 GPS satellites, so its first message takes slots 12 to 15. Its
    // second would need 16 to 19, and 69 to 72 are left out.
    const std::array<std::int16_t, kGpsSlotCount> prn{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 65, 66, 67, 68};
    EXPECT_EQ(reading.prn, prn);
    // GPS sent an SNR of 20 and GLONASS 30, so 30 shows that the values of satellite 68 came along
    // with its number.
    EXPECT_EQ(reading.snr[15], 30);
}

// A system that stops sending its group loses its count and slots one cycle later, not at once.
TEST(DecodeSentence, GsvSystemThatFallsSilentLeavesAfterACycle) {
    const std::string gps = Sentence("GPGSV,1,1,02,01,10,010,20,02,10,020,20");
    const std::string glonass = Sentence("GLGSV,1,1,01,65,10,010,30");
    GpsReading reading;
    // The second GPS group ends a cycle in which GLONASS did speak, so its satellite still counts:
    // 2 + 1 = 3.
    DecodeInOrder({gps, glonass, gps}, reading);
    EXPECT_EQ(reading.satellitesInView, 3);
    EXPECT_EQ(reading.prn[2], 65);
    // The stream is played again from its start with a new memory and one GPS group more. That
    // group ends a cycle without GLONASS, so the count drops to 2 and slot 2, which held 65, must
    // be cleared.
    DecodeInOrder({gps, glonass, gps, gps}, reading);
    EXPECT_EQ(reading.satellitesInView, 2);
    EXPECT_EQ(reading.prn[2], 0);
}

// A dual-band receiver sends each system's group once per signal: the second signal's group repeats the
// satellites and is not used, and it does not end the cycle.
TEST(DecodeSentence, GsvGroupOfASecondSignalIsNotUsed) {
    const std::vector<std::string> cycle{
        Sentence("GPGSV,1,1,03,05,42,118,41,12,67,287,44,15,23,048,38,1"),  // L1 C/A
        Sentence("GPGSV,1,1,02,05,42,118,35,12,67,287,37,8"),               // L5
        Sentence("GLGSV,1,1,02,65,44,036,36,72,57,311,40,1"),
    };
    // Two rounds are needed to see that the second signal's group does not pass for the start of a
    // new cycle, and that a real new cycle gives the same picture again.
    std::vector<std::string> twoCycles = cycle;
    twoCycles.insert(twoCycles.end(), cycle.begin(), cycle.end());
    GpsReading reading;
    const std::vector<std::int16_t> results = DecodeInOrder(twoCycles, reading);
    // The groups of the second signal also return the last-message code, although their satellites
    // are not used.
    EXPECT_EQ(results, std::vector<std::int16_t>(6, kLastGsvDecoded));
    // GPS 3 and GLONASS 2; counting the L5 group as well would give 7.
    EXPECT_EQ(reading.satellitesInView, 5);
    EXPECT_EQ(reading.prn, (std::array<std::int16_t, kGpsSlotCount>{5, 12, 15, 65, 72}));
    // The first signal reported 41 for satellite 5 and the second 35, so the first one stays.
    EXPECT_EQ(reading.snr[0], 41);
}

// Behind the groups of four fields a single field may follow that names the signal, and it must
// not become a satellite number. In the second case the announced count of 4 would leave room for
// it at place 2, yet that slot has to end up as 0.
TEST(DecodeSentence, GsvSignalIdentifierIsNoSatellite) {
    struct Case {
        std::string name;
        std::string body;
        std::size_t firstSlot;
        std::array<std::int16_t, 4> prn;
    };
    const Case cases[] = {
        {"short message of NMEA 4.10", "GPGSV,3,3,10,29,40,305,40,31,05,077,,1", 8, {29, 31, 11, 12}},
        {"count larger than the message", "GPGSV,1,1,04,29,40,305,40,31,05,077,,1", 0, {29, 31, 0, 0}},
        {"full message of NMEA 4.10",
         "GAGSV,1,1,04,04,38,170,36,11,22,064,30,19,57,283,40,21,10,020,,7",
         0,
         {4, 11, 19, 21}},
        {"last satellite without its empty SNR field",
         "GPGSV,1,1,04,22,42,067,42,24,14,311,43,27,05,244",
         0,
         {22, 24, 27, 0}},
    };
    // The expected numbers also show the slots around: in the first case message 3 starts at slot
    // 8 and the count is 10, so slots 10 and 11 keep the filled 11 and 12. In the second the count
    // of 4 covers places 2 and 3, so they are cleared.
    for (const Case& c : cases) {
        GpsReading reading = FilledReading();
        Decode(Sentence(c.body), reading);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(reading.prn[c.firstSlot + k], c.prn[k]) << c.name << ", place " << k;
        }
    }
}

TEST(DecodeSentence, GsvValuesOutOfBoundsLeaveTheSlot) {
    GpsReading reading = FilledReading();
    // Message 2 covers slots 4 to 7. Its first satellite has the largest accepted angles, 89 and
    // 359, and the second goes one beyond each. The count of 8 takes in the two missing places,
    // unlike the eleven of kGroupOfEleven, which leave slot 11 alone.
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

// The result still follows the two numbers: equal ones, even both empty, give the last-message
// code, and different ones the other code. The reading stays the same in these cases, including
// the count of satellites in view.
TEST(DecodeSentence, GsvMessageNumbersOutsideTheGroupAreNotUsed) {
    struct Case {
        std::string body;
        std::int16_t result;
    };
    const Case cases[] = {
        {"GPGSV,2,3,08,01,10,100,20", kOtherGsvDecoded},  // message beyond the group's count
        {"GPGSV,3,0,08,01,10,100,20", kOtherGsvDecoded},
        {"GPGSV,6,6,24,01,10,100,20", kLastGsvDecoded},  // beyond message 5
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
    // The slot would be (5 - 1) * 4 = 16, one past the end. The count of 20 is still taken, unlike
    // that of a message 6.
    GpsReading expected = FilledReading();
    expected.satellitesInView = 20;
    EXPECT_EQ(reading, expected);
}

// Each system's talker gives the same decoding of each type; the satellites it names are of its system.
TEST(DecodeSentence, EveryTalkerDecodesAlike) {
    struct Case {
        std::string type;
        std::string fields;
        std::int16_t result;
    };
    const Case types[] = {
        {"RMC", ",123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", kRmcDecoded},
        {"VTG", ",054.7,T,034.4,M,005.5,N,010.2,K,A", kVtgDecoded},
        {"GGA", ",123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", kGgaDecoded},
        {"GSA", ",A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1", kGsaDecoded},
        {"GSV", ",1,1,02,05,42,118,21,12,67,287,22", kLastGsvDecoded},
    };
    struct Talker {
        std::string letters;
        GnssSystem system;
    };
    // GN and PQ decode like the rest but name no system, so their satellites are marked unknown.
    // GB and BD both stand for BeiDou.
    const Talker talkers[] = {
        {"GN", GnssSystem::unknown}, {"GL", GnssSystem::glonass}, {"GA", GnssSystem::galileo},
        {"GB", GnssSystem::beidou},  {"BD", GnssSystem::beidou},  {"GQ", GnssSystem::qzss},
        {"GI", GnssSystem::navic},   {"PQ", GnssSystem::unknown},
    };
    for (const Case& c : types) {
        GpsReading gps;
        ASSERT_EQ(Decode(Sentence("GP" + c.type + c.fields), gps), c.result) << c.type;
        for (const Talker& talker : talkers) {
            GpsReading reading;
            EXPECT_EQ(Decode(Sentence(talker.letters + c.type + c.fields), reading), c.result)
                << talker.letters << c.type;
            if (c.type == "GSV") {
                // The GSV case has two satellites, so slot 1 is filled from the sentence.
                EXPECT_EQ(reading.slotSystem[1], talker.system) << talker.letters;
            }
            if (c.type == "GSA") {
                // Entry 3 is satellite 09; entry 2 is an empty field in the sentence and would
                // prove nothing.
                EXPECT_EQ(reading.usedSystem[3], talker.system) << talker.letters;
            }
            // The tick depends on when the call ran and the two system arrays on the talker.
            // Copying them over leaves the other fields to be compared as a whole.
            reading.timeTick = gps.timeTick;
            reading.slotSystem = gps.slotSystem;
            reading.usedSystem = gps.usedSystem;
            EXPECT_EQ(reading, gps) << talker.letters << c.type;
        }
    }
}

// Receivers that send no GSA still say whether they have a fix; the sentence that knows best has the word.
TEST(DecodeSentence, FixModeWithoutGsa) {
    const std::string gga3d = Sentence("GPGGA,152001.00,3751.65,S,14507.36,E,1,04,2.1,45.6,M,-3.2,M,,");
    const std::string gga2d = Sentence("GPGGA,083001,5213.4410,N,02100.9010,E,1,03,3.9,,,,,,");
    const std::string ggaNoFix = Sentence("GPGGA,083003,,,,,0,00,,,,,,,");
    // The quality field is empty, so this GGA has no say about the fix, unlike the one above with
    // quality 0.
    const std::string ggaNoQuality = Sentence("GPGGA,083004,5213.4410,N,02100.9010,E,,03,3.9,,,,,,");
    const std::string ggaRtk = Sentence("GNGGA,101001.00,4134.49953621,N,00211.82738811,E,4,12,0.6,92.113,M,49.5,M,,");
    const std::string rmcValid = Sentence("GPRMC,235901,A,6010.1234,N,02457.5678,E,001.0,270.0,181226,007.0,E");
    const std::string rmcVoid = Sentence("GPRMC,235903,V,6010.1234,N,02457.5678,E,001.0,270.0,181226,007.0,E");
    const std::string gsa2d = Sentence("GPGSA,A,2,04,05,09,,,,,,,,,,2.5,1.3,2.1");
    struct Case {
        std::string name;
        std::vector<std::string> stream;
        std::int32_t fixMode;
    };
    // GSA ranks above GGA and GGA above RMC, whichever came last: a valid RMC cannot lift the 1 of
    // a GGA without a fix, and a GGA with an altitude cannot lift the 2 of a GSA. A GGA alone
    // gives 3 with an altitude, 2 without one and 1 for quality 0.
    const Case cases[] = {
        {"GGA with an altitude", {gga3d}, 3},
        {"GGA without an altitude", {gga2d}, 2},
        {"GGA of quality 0", {gga3d, ggaNoFix}, 1},
        {"RTK fixed GGA", {ggaRtk}, 3},
        {"RMC with status A alone", {rmcValid}, 2},
        {"RMC with status V alone", {rmcValid, rmcVoid}, 1},
        {"RMC after a GGA: the GGA keeps the word", {gga3d, rmcValid}, 3},
        {"RMC after a GGA without a fix", {ggaNoFix, rmcValid}, 1},
        {"GGA without a quality leaves the RMC's word", {rmcValid, ggaNoQuality}, 2},
        {"GSA after a GGA", {gga3d, gsa2d}, 2},
        {"GGA after a GSA: the GSA keeps the word", {gsa2d, gga3d, rmcValid}, 2},
    };
    for (const Case& c : cases) {
        GpsReading reading;
        DecodeInOrder(c.stream, reading);
        EXPECT_EQ(reading.fixMode, c.fixMode) << c.name;
    }
}

// GSA sentences one after another, each naming twelve numbers that no list before it named.
std::vector<std::string> EndlessGsaLists() {
    std::vector<std::string> stream;
    // 100 lists of 12 give 1200 numbers, from 1000 to 2199. With no repetition and no other
    // sentence between them, nothing starts a new list, so the count keeps growing until its
    // limit.
    for (int list = 0; list < 100; ++list) {
        std::string body = "GNGSA,A,3";
        for (int k = 0; k < 12; ++k) {
            body += "," + std::to_string(1000 + 12 * list + k);
        }
        stream.push_back(Sentence(body + ",1.0,1.0,1.0"));
    }
    return stream;
}

// The GSA lists count the satellites in use where GGA caps its count or sends 00; GGA counts without them.
TEST(DecodeSentence, SatellitesInUseFromTheGsaLists) {
    const std::string ggaCapped = Sentence("GNGGA,101001.00,4134.4995,N,00211.8273,E,4,12,0.6,92.1,M,49.5,M,,");
    const std::string ggaZero = Sentence("GNGGA,041201.000,3154.1234,N,11827.5678,E,1,00,0.9,12.0,M,2.1,M,,");
    const std::string gps = Sentence("GNGSA,A,3,01,03,06,08,10,11,14,17,19,22,24,28,1.1,0.6,0.9");
    const std::string glonass = Sentence("GNGSA,A,3,65,66,67,68,69,70,71,72,73,74,75,76,1.1,0.6,0.9");
    const std::string beidou = Sentence("GNGSA,A,3,01,03,06,,,,,,,,,,1.6,0.9,1.3,4");
    const std::string noFix = Sentence("GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99");
    struct Case {
        std::string name;
        std::vector<std::string> stream;
        std::int16_t inUse;
    };
    // The count of the lists wins over that of the GGA in either order: 12 + 12 = 24 against a
    // GGA's 12. The list of used satellites holds only 16, but counting goes on to 12 + 12 + 3 =
    // 27, and the 1200 of the endless lists stop at 999. A GSA without a fix brings the count to
    // 0.
    const Case cases[] = {
        {"GGA alone", {ggaCapped}, 12},
        {"24 in two lists, GGA capped at 12", {ggaCapped, gps, glonass}, 24},
        {"GGA after the lists", {gps, glonass, ggaCapped}, 24},
        {"GGA's 00 after a list of 3", {beidou, ggaZero}, 3},
        {"a list beyond the 16 entries still counts",
         {gps, glonass, Sentence("GNGSA,A,3,02,04,05,,,,,,,,,,1.6,0.9,1.3")},
         27},
        {"a GSA without a fix", {ggaCapped, noFix}, 0},
        {"endless lists that never repeat a satellite", EndlessGsaLists(), 999},
    };
    for (const Case& c : cases) {
        GpsReading reading;
        DecodeInOrder(c.stream, reading);
        EXPECT_EQ(reading.satellitesInUse, c.inUse) << c.name;
    }
}

// Since NMEA 4.10 each system numbers its satellites from 1: a satellite is used when its number is in the
// list of its own system, or in a list whose system is not named.
TEST(DecodeSentence, UsedSatellitesMatchBySystemAndNumber) {
    struct Case {
        std::string name;
        std::vector<std::string> stream;
        std::array<bool, 4> used;  // slots 0 to 3
    };
    // Slots 0 and 1 hold GPS 5 and 12, slots 2 and 3 NavIC 5 and 7. Number 5 occurs in both
    // systems, which is what the cases turn on.
    const std::string gpsInView = Sentence("GPGSV,1,1,02,05,08,250,30,12,45,130,42,1");
    const std::string navicInView = Sentence("GIGSV,1,1,02,05,70,100,43,07,40,110,39,5");
    // The field after the dilutions names the list's system, here 1 for GPS and 6 for NavIC. So in
    // the first case the 5 in the NavIC list marks slot 2 and not slot 0. Without that field a GP
    // talker limits the list to GPS, while GN leaves the system open and the 5 marks both slots.
    const Case cases[] = {
        {"GPS 12 and NavIC 5 and 7 in NMEA 4.10 lists",
         {gpsInView, navicInView, Sentence("GNGSA,A,3,12,,,,,,,,,,,,1.9,1.0,1.6,1"),
          Sentence("GNGSA,A,3,05,07,,,,,,,,,,,1.9,1.0,1.6,6")},
         {false, true, true, true}},
        {"a list of the GPS talker",
         {gpsInView, navicInView, Sentence("GPGSA,A,3,05,,,,,,,,,,,,1.9,1.0,1.6")},
         {true, false, false, false}},
        {"a GN list without a system: by number alone",
         {gpsInView, navicInView, Sentence("GNGSA,A,3,05,,,,,,,,,,,,1.9,1.0,1.6")},
         {true, false, true, false}},
    };
    for (const Case& c : cases) {
        GpsReading reading;
        DecodeInOrder(c.stream, reading);
        for (std::size_t slot = 0; slot < c.used.size(); ++slot) {
            EXPECT_EQ(SlotIsUsed(reading, slot), c.used[slot]) << c.name << ", slot " << slot;
        }
        // Slot 4 has number 0, and so have the unused places of the list; a plain comparison of
        // numbers would call the slot used.
        EXPECT_FALSE(SlotIsUsed(reading, 4)) << c.name;  // an empty slot
    }
}

// One GSA per system in one cycle: the lists join as far as the 16 entries hold.
TEST(DecodeSentence, ConsecutiveGsaSentencesGiveOneUsedList) {
    const std::string gps = Sentence("GNGSA,A,3,02,05,,12,13,15,18,25,29,,,,1.21,0.71,0.98,1");
    const std::string glonass = Sentence("GNGSA,A,3,65,72,73,74,75,,,,,,,,1.21,0.71,0.98,2");
    const std::string galileo = Sentence("GNGSA,A,3,04,11,19,,,,,,,,,,1.21,0.71,0.98,3");
    const std::string rmc = Sentence("GNRMC,083540.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A");
    struct Case {
        std::string name;
        std::vector<std::string> stream;
        std::array<std::int32_t, kGpsSlotCount> used;
    };
    // The empty third field of the GPS list keeps its place as a 0, and the next list joins behind
    // the last satellite: 9 places and 5 make 14, so only 4 and 11 of the Galileo list still fit.
    // A sentence of another type or a list already seen starts anew, which keeps lists of
    // different cycles apart.
    const Case cases[] = {
        {"one system keeps its places", {gps}, {2, 5, 0, 12, 13, 15, 18, 25, 29}},
        {"two systems", {gps, glonass}, {2, 5, 0, 12, 13, 15, 18, 25, 29, 65, 72, 73, 74, 75}},
        {"three systems, cut at 16",
         {gps, glonass, galileo},
         {2, 5, 0, 12, 13, 15, 18, 25, 29, 65, 72, 73, 74, 75, 4, 11}},
        {"another sentence starts a new list", {gps, glonass, rmc, glonass}, {65, 72, 73, 74, 75}},
        {"a repeated list starts anew", {gps, glonass, glonass}, {65, 72, 73, 74, 75}},
    };
    for (const Case& c : cases) {
        // The filled list 1 to 16 is there to be replaced: the first GSA of the stream must not
        // join it.
        GpsReading reading = FilledReading();
        DecodeInOrder(c.stream, reading);
        EXPECT_EQ(reading.satellitesUsed, c.used) << c.name;
        EXPECT_EQ(reading.fixMode, 3) << c.name;
    }
}

TEST(DecodeSentence, SentencesThatAreNotUsedChangeNothing) {
    const std::string rmc = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
    SentenceTypes noRmc = kAllSentenceTypes;
    // The RMC itself is valid, as RmcExample shows, so only the switch can make the decoder pass
    // over it.
    noRmc.rmc = false;
    struct Case {
        std::string sentence;
        SentenceTypes enabled;
    };
    // The reasons differ: a talker or a type that is not decoded, a type switched off, a checksum
    // of 6B where the text gives 6A, no checksum at all, and sentences that end before their type.
    const Case cases[] = {
        {Sentence("IIRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A"), kAllSentenceTypes},
        {Sentence("QZGSV,1,1,01,193,09,300,26"), kAllSentenceTypes},
        {Sentence("PQTXT,01,01,02,ANTSTATUS=OK"), kAllSentenceTypes},
        {Sentence("GNGLL,4717.11437,N,00833.91522,E,083559.00,A,A"), kAllSentenceTypes},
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
        // The whole reading is compared, time tick included, so a rejected sentence may not leave
        // even part of its fields behind.
        EXPECT_EQ(reading, FilledReading()) << c.sentence;
    }
}

}  // namespace
}  // namespace lumok
