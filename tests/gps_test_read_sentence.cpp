#include "gps/read_sentence.h"
#include "gps_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lumok {
namespace {

using test::DecodedStep;
using test::DecodeStream;
using test::MemoryBytes;
using test::ReadFixture;
using test::Sentence;

std::map<int, int> CountResults(const std::vector<DecodedStep>& steps) {
    std::map<int, int> counts;
    for (const DecodedStep& step : steps) {
        ++counts[step.result];
    }
    return counts;
}

TEST(FrameSentence, KeepsTheSentenceWithItsLineEnd) {
    MemoryBytes source("xy$GPGSV,1,1,00*79\r\n$GPGLL");
    NmeaSentence sentence;
    ASSERT_TRUE(FrameSentence(source.Reader(), sentence));
    EXPECT_EQ(sentence.View(), std::string_view("$GPGSV,1,1,00*79\r\n\0", 19));
    EXPECT_EQ(source.Consumed(), 19u);  // the LF stays for the next call, which skips it
}

TEST(FrameSentence, LooksForTheDollarInOneHundredBytes) {
    for (const std::size_t before : {0u, 98u, 99u, 100u}) {
        MemoryBytes source(std::string(before, 'x') + "$GPGSV,1,1,00*79\r\n");
        NmeaSentence sentence;
        EXPECT_EQ(FrameSentence(source.Reader(), sentence), before < 100) << before;
    }
    // A read without a byte counts as a byte: an empty line gives up after 100 reads.
    MemoryBytes silence("");
    NmeaSentence sentence;
    EXPECT_FALSE(FrameSentence(silence.Reader(), sentence));
}

TEST(FrameSentence, EndsAtTheLineEndASilenceOrOneHundredCharacters) {
    struct Case {
        std::string bytes;
        std::string framed;
    };
    const Case cases[] = {
        {"$GPVTG,,,,,,,,,N*30\n", "$GPVTG,,,,,,,,,N*30"},
        {"$GPVTG,,,,\r,,,,,N*30", "$GPVTG,,,,"},
        {"$GPVTG,,,,,", "$GPVTG,,,,,"},  // the stream goes silent
        {"$" + std::string(150, 'A') + "\r\n", "$" + std::string(99, 'A')},
    };
    for (const Case& c : cases) {
        MemoryBytes source(c.bytes);
        NmeaSentence sentence;
        ASSERT_TRUE(FrameSentence(source.Reader(), sentence));
        EXPECT_EQ(sentence.View(), c.framed + std::string("\r\n\0", 3));
        EXPECT_LE(sentence.length, sentence.text.size());
    }
}

TEST(ReadSentence, DecodesOnlyWhatItFramed) {
    SharedGpsReading shared;
    MemoryBytes source("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
    EXPECT_EQ(ReadSentence(source.Reader(), kAllSentenceTypes, shared), kRmcDecoded);
    EXPECT_NEAR(shared.reading.latitude, 48.1173, 1e-9);
    EXPECT_EQ(ReadSentence(source.Reader(), kAllSentenceTypes, shared), kNothingFramed);
}

// A line longer than 100 characters is cut; its checksum then lies beyond the cut.
TEST(ReadSentence, LongLineIsCutAndRefused) {
    const std::string body = "GPGGA,064951.000,2307.1256,N,12016.4438,E,1,08,0.95,39.9,M,17.8,M,,0000,";
    const std::string longLine = Sentence(body + std::string(40, '9'));
    ASSERT_GT(longLine.size(), 100u);
    const std::vector<DecodedStep> steps = DecodeStream(longLine + Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"));
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0].result, kSentenceNotUsed);
    EXPECT_EQ(steps[0].reading, GpsReading{});
    EXPECT_EQ(steps[1].result, kVtgDecoded);  // the cut-off tail holds no "$" and is skipped
}

// u-blox NEO-6M (GPS only, NMEA 2.3), 1 Hz, cold start: each second RMC, VTG, GGA, GSA, a GSV group and GLL.
// Seconds 0-2 without time or satellites; 3-9 with time, 3 then 7 satellites in view (1 and 2 GSV messages),
// no fix; 10-14 a two-dimensional fix with 10 satellites in view; 15-39 a three-dimensional fix with 11 in
// view (3 messages, the last one short), walking at 2.7 knots on course 62.3.
TEST(ReadSentence, NeoSixColdStart) {
    const std::vector<DecodedStep> steps = DecodeStream(ReadFixture("gps_neo6m_cold_start.nmea"));
    const std::map<int, int> counts = CountResults(steps);
    const std::map<int, int> expected{{kNothingFramed, 1},     // the last line end
                                      {kSentenceNotUsed, 40},  // GLL
                                      {kRmcDecoded, 40},      {kVtgDecoded, 40},
                                      {kGgaDecoded, 40},      {kGsaDecoded, 40},
                                      {kLastGsvDecoded, 40},  {kOtherGsvDecoded, 4 * 1 + 30 * 2}};
    EXPECT_EQ(counts, expected);

    // After the first second: no fix, no time, nothing in view.
    const GpsReading& first = steps[5].reading;
    EXPECT_EQ(first.fixMode, 1);
    EXPECT_EQ(first.fixQuality, 0);
    EXPECT_DOUBLE_EQ(first.hdop, 99.99);
    EXPECT_DOUBLE_EQ(first.pdop, 99.99);
    EXPECT_EQ(first.latitude, 0.0);
    EXPECT_EQ(first.utcHour, 0);
    EXPECT_EQ(first.satellitesInView, 0);

    // The first RMC with a fix (second 10): its position; its empty course leaves the course alone.
    const auto firstFix = std::find_if(steps.begin(), steps.end(), [](const DecodedStep& step) {
        return step.result == kRmcDecoded && step.reading.latitude != 0.0;
    });
    ASSERT_NE(firstFix, steps.end());
    EXPECT_EQ(firstFix - steps.begin(), 3 * 6 + 3 * 6 + 4 * 7);
    EXPECT_NEAR(firstFix->reading.latitude, 48 + 7.038 / 60, 1e-12);
    EXPECT_NEAR(firstFix->reading.longitude, 11 + 31.0 / 60, 1e-12);
    EXPECT_NEAR(firstFix->reading.speed, 0.021 * 1.852, 1e-12);
    EXPECT_EQ(firstFix->reading.course, 0.0);
    EXPECT_EQ(firstFix->reading.utcSecond, 13);
    EXPECT_EQ(firstFix->reading.fixMode, 1);  // the GSA of this second has not come yet

    // The end of the walk: "4807.12355,N,01131.56695,E", every digit.
    const GpsReading& last = steps.back().reading;
    EXPECT_NEAR(last.latitude, 48 + 7.12355 / 60, 1e-12);
    EXPECT_NEAR(last.longitude, 11 + 31.56695 / 60, 1e-12);
    EXPECT_DOUBLE_EQ(last.altitude, 519.3);
    EXPECT_DOUBLE_EQ(last.geoidSeparation, 47.6);
    EXPECT_DOUBLE_EQ(last.speed, 5.0);  // VTG's km/h after RMC's knots
    EXPECT_DOUBLE_EQ(last.course, 62.3);
    EXPECT_EQ(last.utcHour, 10);
    EXPECT_EQ(last.utcMinute, 15);
    EXPECT_EQ(last.utcSecond, 42);
    EXPECT_EQ(last.day, 18);
    EXPECT_EQ(last.month, 3);
    EXPECT_EQ(last.year, 2025);
    EXPECT_EQ(last.fixQuality, 1);
    EXPECT_EQ(last.fixMode, 3);
    EXPECT_EQ(last.satellitesInUse, 8);
    EXPECT_DOUBLE_EQ(last.hdop, 0.94);
    EXPECT_DOUBLE_EQ(last.pdop, 1.73);
    EXPECT_DOUBLE_EQ(last.vdop, 1.45);
    EXPECT_EQ(last.satellitesUsed, (std::array<std::int32_t, kGpsSlotCount>{5, 12, 15, 18, 21, 24, 29, 2}));
    EXPECT_EQ(last.satellitesInView, 11);
    EXPECT_EQ(last.prn, (std::array<std::int16_t, kGpsSlotCount>{5, 12, 15, 18, 21, 24, 25, 29, 31, 2, 10}));
    // "$GPGSV,3,1,11,05,42,118,41,...", "...,25,07,034,,..." and "...,10,38,260,41*48".
    EXPECT_DOUBLE_EQ(last.elevation[0], 42 * 0.0174532925199433);
    EXPECT_DOUBLE_EQ(last.azimuth[0], 118 * 0.0174532925199433);
    EXPECT_EQ(last.snr[0], 41);
    EXPECT_EQ(last.snr[6], 0);
    EXPECT_DOUBLE_EQ(last.azimuth[10], 260 * 0.0174532925199433);
    EXPECT_EQ(last.snr[10], 41);
}

constexpr double kRadiansPerDegree = 0.0174532925199433;

// u-blox M8 (GPS and GLONASS, NMEA 4.0), 1 Hz with a fix: GNRMC, GNVTG, GNGGA, two GNGSA, three GPGSV, two
// GLGSV, GNGLL and GNZDA each second for 20 seconds. The GN talker gives the fix, the two systems' groups
// share the slots and the two GSA lists make one.
TEST(ReadSentence, MultiSystemReceiverGivesItsFixAndEverySystemsSatellites) {
    const std::vector<DecodedStep> steps = DecodeStream(ReadFixture("gps_m8_multi_gnss.nmea"));
    const std::map<int, int> expected{{kNothingFramed, 1},   {kSentenceNotUsed, 2 * 20},  // GLL, ZDA
                                      {kRmcDecoded, 20},     {kVtgDecoded, 20},          {kGgaDecoded, 20},
                                      {kGsaDecoded, 2 * 20}, {kLastGsvDecoded, 2 * 20},  {kOtherGsvDecoded, 3 * 20}};
    EXPECT_EQ(CountResults(steps), expected);
    const GpsReading& last = steps.back().reading;
    // "$GNRMC,083559.00,A,4717.11494,N,00833.91617,E,0.004,77.52,091202,,,A*45"
    EXPECT_NEAR(last.latitude, 47 + 17.11494 / 60, 1e-12);
    EXPECT_NEAR(last.longitude, 8 + 33.91617 / 60, 1e-12);  // every digit of the field
    EXPECT_EQ(last.utcSecond, 59);
    EXPECT_EQ(last.year, 2002);
    EXPECT_EQ(last.fixQuality, 1);
    EXPECT_EQ(last.fixMode, 3);
    EXPECT_EQ(last.satellitesInUse, 12);
    EXPECT_DOUBLE_EQ(last.altitude, 499.6);
    EXPECT_DOUBLE_EQ(last.pdop, 1.21);
    EXPECT_DOUBLE_EQ(last.hdop, 0.71);
    EXPECT_DOUBLE_EQ(last.vdop, 0.98);
    EXPECT_EQ(last.satellitesUsed,
              (std::array<std::int32_t, kGpsSlotCount>{2, 5, 12, 13, 15, 18, 25, 29, 65, 72, 73, 74}));
    EXPECT_EQ(last.satellitesInView, 10 + 7);
    EXPECT_EQ(last.prn,
              (std::array<std::int16_t, kGpsSlotCount>{2, 5, 12, 13, 15, 18, 20, 25, 29, 31, 65, 72, 73, 74, 80, 81}));
    // The seventh GLONASS satellite has no slot left: "$GLGSV,2,2,07,80,12,064,,81,66,122,42,82,20,349,27*56".
    EXPECT_DOUBLE_EQ(last.elevation[15], 66 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(last.azimuth[15], 122 * kRadiansPerDegree);
    EXPECT_EQ(last.snr[15], 42);
    EXPECT_EQ(last.snr[14], 0);
    EXPECT_EQ(last.snr[9], 0);  // "...,31,05,077,*72"
    EXPECT_EQ(last.snr[5], 44);
    // Every second's reading shows both systems, never one group without the other.
    for (std::size_t step = 12; step < steps.size(); ++step) {
        EXPECT_EQ(steps[step].reading.prn[10], 65) << step;
        EXPECT_EQ(steps[step].reading.satellitesInView, 17) << step;
    }
}

// A u-blox M10 in NMEA 4.10 form, 1 Hz for 6 seconds: GNRMC (with its navigational status), GNVTG, GNGGA,
// four GNGSA with their system identifiers, the GSV groups of GPS (2 messages), GLONASS, Galileo and BeiDou
// (1 each), every message ending in its signal identifier, and GNGLL. Sixteen satellites in view in all.
TEST(ReadSentence, FourSystemsShareTheSlotsInOrderOfArrival) {
    const std::vector<DecodedStep> steps = DecodeStream(ReadFixture("gps_m10_nmea410.nmea"));
    const std::map<int, int> expected{{kNothingFramed, 1},      {kSentenceNotUsed, 6}, {kRmcDecoded, 6},
                                      {kVtgDecoded, 6},         {kGgaDecoded, 6},      {kGsaDecoded, 4 * 6},
                                      {kLastGsvDecoded, 4 * 6}, {kOtherGsvDecoded, 6}};
    EXPECT_EQ(CountResults(steps), expected);
    const GpsReading& last = steps.back().reading;
    EXPECT_NEAR(last.latitude, 51 + 28.67430 / 60, 1e-12);
    EXPECT_NEAR(last.longitude, -0.09 / 60, 1e-12);
    EXPECT_EQ(last.utcSecond, 15);
    EXPECT_EQ(last.fixMode, 3);
    EXPECT_EQ(last.fixQuality, 1);
    EXPECT_EQ(last.satellitesInUse, 13);  // the four GSA lists' 5 + 3 + 3 + 2, not GGA's 14
    EXPECT_DOUBLE_EQ(last.hdop, 0.82);
    EXPECT_DOUBLE_EQ(last.speed, 0.022);
    EXPECT_EQ(last.satellitesUsed,
              (std::array<std::int32_t, kGpsSlotCount>{2, 5, 12, 15, 29, 65, 72, 81, 4, 11, 19, 7, 10}));
    EXPECT_EQ(last.satellitesInView, 16);
    // "$GPGSV,2,2,06,24,09,042,,29,55,259,42,1*68": the signal identifier 1 is no satellite.
    EXPECT_EQ(last.prn,
              (std::array<std::int16_t, kGpsSlotCount>{2, 5, 12, 15, 24, 29, 65, 72, 73, 81, 4, 11, 19, 7, 10, 27}));
    EXPECT_EQ(last.snr[4], 0);
    EXPECT_EQ(last.snr[9], 41);
    EXPECT_DOUBLE_EQ(last.elevation[12], 57 * kRadiansPerDegree);  // Galileo 19
    EXPECT_DOUBLE_EQ(last.azimuth[15], 350 * kRadiansPerDegree);   // BeiDou 27
}

// A receiver that speaks only through the combined talker, its satellites in one GNGSV group, 5 seconds.
TEST(ReadSentence, CombinedTalkerAloneGivesThePosition) {
    const std::vector<DecodedStep> steps = DecodeStream(ReadFixture("gps_gn_only.nmea"));
    const std::map<int, int> expected{{kNothingFramed, 1},  {kGgaDecoded, 5}, {kGsaDecoded, 5}, {kOtherGsvDecoded, 5},
                                      {kLastGsvDecoded, 5}, {kRmcDecoded, 5}, {kVtgDecoded, 5}};
    EXPECT_EQ(CountResults(steps), expected);
    const GpsReading& last = steps.back().reading;
    // "$GNRMC,190234.0,A,3351.41160,S,15112.90840,E,1.5,92.3,050726,,,A*5F"
    EXPECT_NEAR(last.latitude, -(33 + 51.41160 / 60), 1e-12);
    EXPECT_NEAR(last.longitude, 151 + 12.90840 / 60, 1e-12);
    EXPECT_EQ(last.utcSecond, 34);
    EXPECT_EQ(last.utcHundredths, 0);
    EXPECT_EQ(last.day, 5);
    EXPECT_EQ(last.year, 2026);
    EXPECT_EQ(last.fixMode, 3);
    EXPECT_DOUBLE_EQ(last.altitude, 58.2);
    EXPECT_DOUBLE_EQ(last.geoidSeparation, 22.1);
    EXPECT_DOUBLE_EQ(last.pdop, 1.9);
    EXPECT_DOUBLE_EQ(last.speed, 2.8);
    EXPECT_DOUBLE_EQ(last.course, 92.3);
    EXPECT_EQ(last.satellitesUsed, (std::array<std::int32_t, kGpsSlotCount>{3, 8, 14, 22, 67, 77}));
    EXPECT_EQ(last.satellitesInView, 7);
    EXPECT_EQ(last.prn, (std::array<std::int16_t, kGpsSlotCount>{3, 8, 14, 22, 67, 77, 78}));
}

// SiRF Star III (GPS, NMEA 3.0) at 4800 baud: its start-up banner ($PSRFTXT), then 12 seconds of GGA, GSA, two
// GSV, RMC and VTG, a ZDA every 5 seconds and one GLL, with line noise: 40 bytes of binary garbage after the
// GGA of second 2, a bit error in the GGA of second 4 (latitude 3723.9479), GGA and GSA of second 6 run
// together (a lost line end, 100+ characters), 150 bytes of garbage before the RMC of second 8, 56 noise
// characters inside the RMC of second 9 (140 characters without a line end) and 8 binary bytes before the
// VTG of second 10.
TEST(ReadSentence, NoisyLineLosesOnlyTheDamagedSentences) {
    const std::vector<DecodedStep> steps = DecodeStream(ReadFixture("gps_sirf_noisy.nmea"));
    const std::map<int, int> expected{
        {kNothingFramed, 1 + 1},                // the long garbage block, the last line end
        {kSentenceNotUsed, 7 + 3 + 1 + 1 + 1},  // banner, ZDA, GLL, the bit error, the noisy RMC
        {kGgaDecoded, 11},                      // the merged line decodes as GGA up to its own checksum
        {kGsaDecoded, 11},
        {kOtherGsvDecoded, 12},
        {kLastGsvDecoded, 12},
        {kRmcDecoded, 11},
        {kVtgDecoded, 12}};
    EXPECT_EQ(CountResults(steps), expected);
    const double damaged = 37 + 23.9479 / 60;
    for (const DecodedStep& step : steps) {
        EXPECT_NE(step.reading.latitude, damaged);
    }
    const GpsReading& last = steps.back().reading;
    EXPECT_NEAR(last.latitude, 37 + 23.2486 / 60, 1e-12);
    EXPECT_NEAR(last.longitude, -(121 + 58.3427 / 60), 1e-12);
    EXPECT_EQ(last.utcSecond, 40);
    EXPECT_EQ(last.utcHundredths, 48);
    EXPECT_EQ(last.year, 2098);  // "120598": two-digit years count from 2000
    EXPECT_DOUBLE_EQ(last.geoidSeparation, -34.2);
    EXPECT_DOUBLE_EQ(last.hdop, 1.0);
    EXPECT_DOUBLE_EQ(last.speed, 0.2);
    EXPECT_EQ(last.satellitesInView, 7);
}

// A receiver left in SiRF binary mode: frames A0 A2 ... B0 B3 and never a dollar sign.
TEST(ReadSentence, StreamWithoutDollarFramesNothing) {
    const std::string bytes = ReadFixture("gps_sirf_binary.bin");
    ASSERT_GT(bytes.size(), 1000u);
    ASSERT_EQ(bytes.find('$'), std::string::npos);
    const std::vector<DecodedStep> steps = DecodeStream(bytes);
    EXPECT_EQ(steps.size(), (bytes.size() + 99) / 100);  // 100 bytes per try
    for (const DecodedStep& step : steps) {
        EXPECT_EQ(step.result, kNothingFramed);
        EXPECT_EQ(step.reading, GpsReading{});
    }
}

// Small captures, one per pattern of receiver, each ending in a second whose position is written out here.
TEST(ReadSentence, ReceiversOfEveryPatternGiveTheirFixAndCounts) {
    struct Case {
        std::string name;
        std::string file;
        std::int32_t firstFixMode;  // after the capture's first sentence
        std::int32_t fixMode;       // after its last
        std::int16_t fixQuality;
        std::int16_t inView;
        std::int16_t inUse;
        double latitude;
        double longitude;
    };
    const Case cases[] = {
        {"GGA and RMC without GSA, quality 1 with an altitude", "gps_no_gsa_gga_fix.nmea", 3, 3, 1, 6, 4,
         -(37 + 51.65003 / 60), 145 + 7.36003 / 60},
        {"GGA without an altitude, then the fix lost", "gps_no_gsa_two_dimensional.nmea", 2, 1, 0, 0, 0,
         52 + 13.4410 / 60, 21 + 0.9010 / 60},
        {"RMC and GSV only, status A then V", "gps_rmc_only.nmea", 2, 1, 0, 3, 0, 60 + 10.1234 / 60, 24 + 57.5678 / 60},
        {"RTK with eight decimals and 24 in use", "gps_rtk_eight_decimals.nmea", 3, 3, 4, 0, 24, 41 + 34.49953622 / 60,
         2 + 11.82738812 / 60},
        {"BeiDou as $BD, GGA's count 00", "gps_beidou_bd_talker.nmea", 3, 3, 1, 9 + 7, 7 + 4, 31 + 54.1234 / 60,
         118 + 27.5678 / 60},
        {"Quectel's $PQGSV beside GPS, GLONASS and Galileo", "gps_quectel_pq_talker.nmea", 3, 3, 1, 10 + 4 + 3 + 5, 12,
         35 + 40.1111 / 60, 139 + 45.2222 / 60},
        {"NMEA 4.10 with NavIC", "gps_navic_nmea410.nmea", 2, 3, 1, 4 + 3, 3 + 3, 12 + 57.5 / 60, 77 + 35.6 / 60},
    };
    for (const Case& c : cases) {
        const std::vector<DecodedStep> steps = DecodeStream(ReadFixture(c.file));
        ASSERT_GE(steps.size(), 2u) << c.name;
        EXPECT_EQ(steps.front().reading.fixMode, c.firstFixMode) << c.name;
        const GpsReading& last = steps.back().reading;
        EXPECT_EQ(last.fixMode, c.fixMode) << c.name;
        EXPECT_EQ(last.fixQuality, c.fixQuality) << c.name;
        EXPECT_EQ(last.satellitesInView, c.inView) << c.name;
        EXPECT_EQ(last.satellitesInUse, c.inUse) << c.name;
        EXPECT_NEAR(last.latitude, c.latitude, 1e-12) << c.name;
        EXPECT_NEAR(last.longitude, c.longitude, 1e-12) << c.name;
        // Every sentence of the captures is of a talker and type that is decoded.
        EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const DecodedStep& step) { return step.result < 0; }), 0)
            << c.name;
    }
}

// GPS 5 and NavIC 5 are both in view; only NavIC's is in a used list.
TEST(ReadSentence, UsedMarkFollowsTheSatellitesSystem) {
    const GpsReading last = DecodeStream(ReadFixture("gps_navic_nmea410.nmea")).back().reading;
    ASSERT_EQ(last.prn, (std::array<std::int16_t, kGpsSlotCount>{2, 5, 12, 25, 3, 5, 7}));
    EXPECT_EQ(last.slotSystem[1], GnssSystem::gps);
    EXPECT_EQ(last.slotSystem[5], GnssSystem::navic);
    const std::array<bool, 7> used{true, false, true, true, true, true, true};
    for (std::size_t slot = 0; slot < used.size(); ++slot) {
        EXPECT_EQ(SlotIsUsed(last, slot), used[slot]) << "slot " << slot;
    }
}

}  // namespace
}  // namespace lumok
