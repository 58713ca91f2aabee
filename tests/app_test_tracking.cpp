#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "app/devices/gps_observer.h"
#include "app/devices/satellite_frequencies.h"
#include "app/session/current_satellite.h"
#include "app/session/simulation_clock.h"
#include "app/shell/tracking_cycle.h"
#include "app/views/stylus_pick.h"
#include "app_test_tracking_support.h"
#include "elements/working_set.h"
#include "gps/read_sentence.h"
#include "gps_test_support.h"
#include "orbit/angles.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using test::AppStateTest;
using test::ElementText;
using test::fakeUniversalTime;
using test::WindowLog;

constexpr double kSecondsPerDay = 86400.0;
// 2000 January 1, 12:00:00 UT, the Julian date 2451545.0 (Meeus; the fake clock's start).
constexpr JulianDate kJ2000 = 2451545.0;
constexpr double kDegree = 0.0174532925199433;

class TrackingTest : public AppStateTest {
protected:
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            OnTimerTick(session_, views_, window_.Actions());
        }
    }

    // The pick's record of an entry drawn, as the views make it.
    void Drawn(StylusPick& pick, std::int32_t index, Pixel pixel) const {
        pick.Drawn(index, CatalogueEntry(session_.catalogue, index)->catnr, pixel);
    }

    void Tap(View& view, StylusPoint point) {
        view.StylusDown(session_, point);
        view.StylusUp(session_, point);
    }

    void Load(int count, int first = 1) {
        ASSERT_EQ(LoadElementText(session_.catalogue, ElementText(count, first)), count);
    }

    void WriteFrequencies(std::string_view text) const { Write(programFolder_ / "Frequencies.txt", text); }

    WindowLog window_;
};

TEST_F(TrackingTest, SpeedModesAddTheirStepPerTickWhateverTimeHasPassed) {
    struct Case {
        TimeMode mode;
        double secondsPerTick;
    };
    const Case cases[] = {
        {TimeMode::Speed1, 1.0}, {TimeMode::Speed10, 10.0}, {TimeMode::Speed30, 30.0}, {TimeMode::Speed60, 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        session_.tracking.timeMode = c.mode;
        session_.tracking.currentTime = 0.0;  // where a double resolves the steps exactly
        Tick();
        EXPECT_EQ(session_.tracking.currentTime, c.secondsPerTick / kSecondsPerDay);
        Tick(9);
        EXPECT_NEAR(session_.tracking.currentTime, 10.0 * c.secondsPerTick / kSecondsPerDay, 1e-17);
        session_.tracking.currentTime = kJ2000;
        Tick(10);
        // At today's Julian dates a double resolves about 40 microseconds.
        EXPECT_NEAR(session_.tracking.currentTime - kJ2000, 10.0 * c.secondsPerTick / kSecondsPerDay, 1e-8);
    }
    session_.tracking.timeMode = TimeMode::Speed1;
    session_.tracking.currentTime = 0.0;
    Tick();
    EXPECT_EQ(session_.tracking.currentTime, 1.1574074074074073e-05);
}

TEST_F(TrackingTest, PausedHoldsThePauseTimeAndRealTimeFollowsTheDeviceClock) {
    session_.tracking.timeMode = TimeMode::Paused;
    session_.tracking.pauseTime = kJ2000 - 3.25;
    session_.tracking.currentTime = kJ2000;
    for (int i = 0; i < 10; ++i) {
        Tick();
        EXPECT_EQ(session_.tracking.currentTime, session_.tracking.pauseTime);
    }
    session_.tracking.timeMode = TimeMode::RealTime;
    Tick();
    EXPECT_EQ(session_.tracking.currentTime, kJ2000);
}

TEST_F(TrackingTest, RealTimeDropsTheMilliseconds) {
    session_.tracking.timeMode = TimeMode::RealTime;
    fakeUniversalTime = {2000, 1, 1, 12, 0, 0, 100};
    Tick();
    const JulianDate first = session_.tracking.currentTime;
    fakeUniversalTime.millisecond = 999;
    Tick();
    EXPECT_EQ(session_.tracking.currentTime, first) << "two ticks in the same second";
    EXPECT_EQ(first, kJ2000);
    fakeUniversalTime = {2000, 1, 1, 12, 0, 1, 0};
    Tick();
    EXPECT_NEAR((session_.tracking.currentTime - first) * kSecondsPerDay, 1.0, 1e-4);
}

TEST_F(TrackingTest, ClockLabelsNameTheMode) {
    struct Case {
        TimeMode mode;
        std::string view;
        std::string report;
    };
    const Case cases[] = {
        {TimeMode::RealTime, "Local time", "Local time"},
        {TimeMode::Paused, "Pause at", "Pause at"},
        {TimeMode::Speed1, "Sim. time x     1", "Sim time x1"},
        {TimeMode::Speed10, "Sim. time x    10", "Sim time x10"},
        {TimeMode::Speed30, "Sim. time x    30", "Sim time x30"},
        {TimeMode::Speed60, "Sim. time x    60", "Sim time x60"},
    };
    for (const Case& c : cases) {
        session_.tracking.timeMode = c.mode;
        EXPECT_EQ(ClockLabel(session_.tracking.timeMode), c.view);
        EXPECT_EQ(ReportClockLabel(session_.tracking.timeMode), c.report);
    }
}

TEST_F(TrackingTest, ClockCornerCyclesOncePerContact) {
    SkyView& sky = views_.Sky();
    const TimeMode expected[] = {TimeMode::Paused, TimeMode::Speed1, TimeMode::RealTime, TimeMode::Paused};
    for (const TimeMode mode : expected) {
        sky.StylusDown(session_, {50, 25});
        EXPECT_EQ(session_.tracking.timeMode, mode);
        // A second press before the release, as a touch and its mouse event may both deliver.
        sky.StylusDown(session_, {50, 25});
        EXPECT_EQ(session_.tracking.timeMode, mode);
        sky.StylusUp(session_, {50, 25});
    }
    for (const TimeMode speed : {TimeMode::Speed10, TimeMode::Speed30, TimeMode::Speed60}) {
        session_.tracking.timeMode = speed;
        Tap(sky, {2, 2});
        EXPECT_EQ(session_.tracking.timeMode, TimeMode::RealTime);
    }
    session_.tracking.pauseTime = 123.0;
    session_.tracking.timeMode = TimeMode::RealTime;
    Tap(sky, {2, 2});
    EXPECT_EQ(session_.tracking.pauseTime, 123.0) << "the corner does not touch the pause time";
}

TEST_F(TrackingTest, ClockCornerIsInsideItsBorders) {
    const struct {
        StylusPoint point;
        bool inside;
    } cases[] = {
        {{2, 2}, true},   {{99, 49}, true},  {{1, 10}, false}, {{100, 10}, false},
        {{10, 1}, false}, {{10, 50}, false}, {{0, 0}, false},  {{240, 320}, false},
    };
    for (const auto& c : cases) {
        session_.tracking.timeMode = TimeMode::RealTime;
        Tap(views_.Sky(), c.point);
        EXPECT_EQ(session_.tracking.timeMode != TimeMode::RealTime, c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(TrackingTest, TimeDialogSetsBothTimesFromTheLocalPickers) {
    session_.tracking.localOffset = 2.0 / 24.0;
    // 2000 January 1, 14:00 local is 12:00 UT.
    const PickedInstant picked{2000, 1, 1, 14, 0, 0};
    fakeUniversalTime = {2024, 3, 1, 0, 0, 0, 0};

    // "OK" with "Real time" checked: the pickers' instant, then the device clock again.
    session_.tracking.timeMode = TimeMode::Speed10;
    EXPECT_TRUE(AcceptTimeDialog(session_.tracking, TimeMode::RealTime, picked));
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::RealTime);
    EXPECT_NEAR(session_.tracking.currentTime, kJ2000, 1e-8);
    EXPECT_EQ(session_.tracking.pauseTime, session_.tracking.currentTime);
    Tick();
    EXPECT_EQ(session_.tracking.currentTime, 2460370.5) << "2024 March 1, 0 h (the calendar's example)";

    // A picker changed: paused at the picked instant.
    session_.tracking.timeMode = TimeMode::Speed60;
    EXPECT_TRUE(PauseAtPickedInstant(session_.tracking, picked));
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::Paused);
    Tick(3);
    EXPECT_NEAR(session_.tracking.currentTime, kJ2000, 1e-8);

    // "Calc.": the mode stays.
    session_.tracking.timeMode = TimeMode::Speed30;
    EXPECT_TRUE(SetClockToPickedInstant(session_.tracking, {2000, 1, 2, 14, 0, 0}));
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::Speed30);
    EXPECT_NEAR(session_.tracking.currentTime, kJ2000 + 1.0, 1e-8);

    // "OK" with no button checked keeps the mode.
    EXPECT_TRUE(AcceptTimeDialog(session_.tracking, std::nullopt, picked));
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::Speed30);
}

TEST_F(TrackingTest, TimeDialogLeavesTheClockAtADateTheCalendarRefuses) {
    session_.tracking.currentTime = kJ2000;
    session_.tracking.pauseTime = kJ2000 - 1.0;
    EXPECT_FALSE(AcceptTimeDialog(session_.tracking, TimeMode::Paused, {3001, 1, 1, 0, 0, 0}));
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::Paused);
    EXPECT_EQ(session_.tracking.currentTime, kJ2000);
    EXPECT_EQ(session_.tracking.pauseTime, kJ2000 - 1.0);
}

struct GpsCase {
    const char* what;
    double latitude;
    double longitude;
    double altitude;
    bool moves;
    bool movesAltitude;
};

TEST_F(TrackingTest, GpsPositionMovesTheObserverOnlyOffTheZeroLines) {
    const GpsCase cases[] = {
        {"latitude 0", 0.0, 19.5, 250.0, false, false},
        {"longitude 0", 50.25, 0.0, 250.0, false, false},
        {"both 0", 0.0, 0.0, 0.0, false, false},
        {"altitude 0", 50.25, -19.5, 0.0, true, false},
        {"full position", -33.5, 151.25, 250.0, true, true},
    };
    session_.gps.gpsTracking = 0;  // step 1 does not ask
    for (const GpsCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetState();
        session_.gps.gpsTracking = 0;
        GpsReading reading;
        reading.latitude = c.latitude;
        reading.longitude = c.longitude;
        reading.altitude = c.altitude;
        reading.fixMode = 3;
        SetGpsReading(reading);
        Tick();
        EXPECT_EQ(session_.observer.latitude, c.moves ? c.latitude * kDegree : kDefaultObserverLatitude);
        EXPECT_EQ(session_.observer.longitude, c.moves ? c.longitude * kDegree : kDefaultObserverLongitude);
        EXPECT_EQ(session_.observer.altitude, c.movesAltitude ? c.altitude / 1000.0 : kDefaultObserverAltitude);
    }
}

// A two-dimensional fix (a receiver without GSA whose GGA has no altitude, or that sends only RMC) moves the
// observer's latitude and longitude and keeps its altitude.
TEST_F(TrackingTest, FixWhileTrackingMovesTheObserverEvenOntoZero) {
    struct Case {
        const char* what;
        std::int32_t tracking;
        std::int32_t fixMode;
        bool moves;
        bool movesAltitude;
    };
    const Case cases[] = {
        {"tracking, 3-D fix", 1, 3, true, true},
        {"tracking, 2-D fix", 1, 2, true, false},
        {"tracking, no fix", 1, 1, false, false},
        {"tracking off", 0, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetState();
        session_.gps.gpsTracking = c.tracking;
        GpsReading reading;
        reading.latitude = 0.0;
        reading.longitude = 19.5;
        reading.altitude = 0.0;
        reading.fixMode = c.fixMode;
        SetGpsReading(reading);
        Tick();
        EXPECT_EQ(session_.observer.latitude, c.moves ? 0.0 : kDefaultObserverLatitude);
        EXPECT_EQ(session_.observer.longitude, c.moves ? 19.5 * kDegree : kDefaultObserverLongitude);
        EXPECT_EQ(session_.observer.altitude, c.movesAltitude ? 0.0 : kDefaultObserverAltitude);
    }
}

// A receiver that speaks only through the combined talker ("$GN...") places the observer, by the decoder's own
// reading of its stream.
TEST_F(TrackingTest, CombinedTalkerReceiverPlacesTheObserver) {
    session_.gps.gpsTracking = 1;
    SharedGpsReading decoded;
    test::MemoryBytes stream(test::ReadFixture("gps_gn_only.nmea"));
    while (!stream.Exhausted()) {
        ReadSentence(stream.Reader(), kAllSentenceTypes, decoded);
    }
    SetGpsReading(decoded.reading);
    Tick();
    // "$GNGGA,190234.0,3351.41160,S,15112.90840,E,1,06,1.1,58.2,M,..."
    EXPECT_NEAR(session_.observer.latitude, -(33 + 51.41160 / 60) * kDegree, 1e-12);
    EXPECT_NEAR(session_.observer.longitude, (151 + 12.90840 / 60) * kDegree, 1e-12);
    EXPECT_NEAR(session_.observer.altitude, 0.0582, 1e-12);
}

TEST_F(TrackingTest, RepaintTakesTheObserverFromGpsFirst) {
    GpsReading reading;
    reading.latitude = 48.1173;
    reading.longitude = 11.516666;
    reading.altitude = 545.4;
    SetGpsReading(reading);
    PaintPane(session_, views_, platform::Pane::whole);
    EXPECT_EQ(session_.observer.latitude, 48.1173 * kDegree);
    EXPECT_EQ(session_.observer.longitude, 11.516666 * kDegree);
    EXPECT_EQ(session_.observer.altitude, 0.5454);
}

GpsReading Sample(double latitude, double longitude, double altitude, double hdop) {
    GpsReading reading;
    reading.latitude = latitude;
    reading.longitude = longitude;
    reading.altitude = altitude;
    reading.hdop = hdop;
    return reading;
}

TEST_F(TrackingTest, PositionAverageTakesOnlyGoodSamples) {
    const struct {
        GpsReading reading;
        bool averaged;
    } cases[] = {
        {Sample(50.0, 19.0, 300.0, 3.5), false}, {Sample(50.0, 19.0, 300.0, 3.49), true},
        {Sample(0.0, 19.0, 300.0, 1.0), false},  {Sample(50.0, 0.0, 300.0, 1.0), false},
        {Sample(50.0, 19.0, 0.0, 1.0), true},
    };
    for (const auto& c : cases) {
        PositionAverage average;
        EXPECT_EQ(AccumulatePositionAverage(c.reading, average), c.averaged) << c.reading.hdop;
        EXPECT_EQ(average.count, c.averaged ? 1 : 0);
    }
    SetGpsReading(Sample(50.0, 19.0, 300.0, 3.49));
    Tick();
    EXPECT_EQ(session_.positionAverage.count, 1) << "the tick averages";
}

TEST_F(TrackingTest, PositionAverageKeepsSumsDeviationsAndSamples) {
    PositionAverage average;
    for (const double x : {1.0, 2.0, 3.0}) {
        AccumulatePositionAverage(Sample(x, 10.0 * x, 100.0 * x, 1.0), average);
    }
    EXPECT_EQ(average.count, 3);
    EXPECT_EQ(average.latitudeSum, 6.0);
    EXPECT_EQ(average.longitudeSum, 60.0);
    EXPECT_EQ(average.altitudeSum, 600.0);
    // Against the running mean: (1 - 1)^2 + (2 - 1.5)^2 + (3 - 2)^2 = 1.25, by hand.
    EXPECT_DOUBLE_EQ(average.latitudeSquaredDeviations, 1.25);
    EXPECT_DOUBLE_EQ(average.longitudeSquaredDeviations, 125.0);
    EXPECT_DOUBLE_EQ(average.altitudeSquaredDeviations, 12500.0);
    EXPECT_EQ(average.latitudeSamples[0], 0.0) << "sample number n sits at index n";
    EXPECT_EQ(average.latitudeSamples[1], 1.0);
    EXPECT_EQ(average.longitudeSamples[3], 30.0);
}

TEST_F(TrackingTest, The10001stSampleRestartsTheAverage) {
    PositionAverage& average = session_.positionAverage;
    for (int i = 0; i < 10000; ++i) {
        AccumulatePositionAverage(Sample(50.0 + i * 1e-6, 19.0, 300.0, 1.0), average);
    }
    EXPECT_EQ(average.count, 10000);
    EXPECT_EQ(average.latitudeSamples[10000], 50.0 + 9999 * 1e-6);
    AccumulatePositionAverage(Sample(-12.5, 130.25, 42.0, 1.0), average);
    EXPECT_EQ(average.count, 1);
    EXPECT_EQ(average.latitudeSum, -12.5);
    EXPECT_EQ(average.longitudeSum, 130.25);
    EXPECT_EQ(average.altitudeSum, 42.0);
    EXPECT_EQ(average.latitudeSquaredDeviations, 0.0);
    EXPECT_EQ(average.longitudeSquaredDeviations, 0.0);
    EXPECT_EQ(average.altitudeSquaredDeviations, 0.0);
    EXPECT_EQ(average.latitudeSamples[1], -12.5);
    EXPECT_EQ(average.longitudeSamples[1], 130.25);
}

TEST_F(TrackingTest, UpAndDownWalkTheSelectionWithoutWrapping) {
    Load(12);
    std::ranges::fill(session_.catalogue.selected, 0);
    for (const int index : {2, 5, 9}) {
        session_.catalogue.selected[static_cast<std::size_t>(index)] = 1;
    }
    session_.tracking.currentSatellite = 5;
    const struct {
        SatelliteStep step;
        std::int32_t current;
    } steps[] = {
        {SatelliteStep::next, 9},     {SatelliteStep::next, 9},     {SatelliteStep::previous, 5},
        {SatelliteStep::previous, 2}, {SatelliteStep::previous, 2}, {SatelliteStep::next, 5},
    };
    for (const auto& s : steps) {
        const std::uint32_t pickResets = session_.tracking.pickResets;
        const bool moves = s.current != session_.tracking.currentSatellite;
        StepCurrentSatellite(session_, s.step);
        EXPECT_EQ(session_.tracking.currentSatellite, s.current);
        EXPECT_EQ(session_.tracking.pickResets != pickResets, moves) << "a move ends the pick in progress";
        // Made current either way: the working set holds it (catalogue numbers start at 1).
        EXPECT_EQ(session_.trackingWorkingSet.catnr, s.current + 1);
    }
}

TEST_F(TrackingTest, StepsStayInTheLoadedCatalogue) {
    Load(3);
    // A table longer than the count, with a mark beyond it.
    session_.catalogue.entries.resize(6);
    session_.catalogue.selected.resize(6);
    session_.catalogue.selected[5] = 1;
    session_.tracking.currentSatellite = 2;
    StepCurrentSatellite(session_, SatelliteStep::next);
    EXPECT_EQ(session_.tracking.currentSatellite, 2);
}

TEST_F(TrackingTest, MakingCurrentCopiesTheEntryAndKeepsTheIndexInTheCatalogue) {
    Load(3, 40000);
    MakeSatelliteCurrent(session_, 1);
    EXPECT_EQ(session_.tracking.currentSatellite, 1);
    EXPECT_EQ(session_.trackingWorkingSet.catnr, 40001);
    EXPECT_EQ(session_.trackingWorkingSet.period, 0.0) << "a fresh copy in file units";
    for (const std::int32_t outside : {3, 399, 400, -1}) {
        MakeSatelliteCurrent(session_, outside);
        EXPECT_EQ(session_.tracking.currentSatellite, outside < 0 ? 0 : 2) << outside;
    }
    session_.tracking.currentSatellite = 350;
    KeepCurrentSatelliteInCatalogue(session_);
    EXPECT_EQ(session_.tracking.currentSatellite, 2);
    session_.catalogue.count = 0;
    KeepCurrentSatelliteInCatalogue(session_);
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
}

TEST_F(TrackingTest, FrequenciesComeFromTheLastMatchingLine) {
    WriteFrequencies(
        "Norad down up\r\n"
        "25544 145.80000 437.80000\r\n"
        "27607 436.79500 145.85000\r\n"
        "25544 145.82500 437.82500\r\n");
    EXPECT_EQ(ListedFrequencies(25544), (RadioFrequencies{145.825, 437.825}));
    EXPECT_EQ(ListedFrequencies(27607), (RadioFrequencies{436.795, 145.85}));
    EXPECT_EQ(ListedFrequencies(11111), std::nullopt);
}

TEST_F(TrackingTest, FrequencyLinesAreReadWhole) {
    // 25 characters: the device's 20-character line buffer read "25544 145.80000 437" and then
    // ".80000" as a line of its own.
    WriteFrequencies("header\n25544 145.80000 437.80000\n");
    EXPECT_EQ(ListedFrequencies(25544), (RadioFrequencies{145.8, 437.8}));
}

TEST_F(TrackingTest, SixDigitCatalogueNumbersFindTheirFrequencies) {
    // A five-digit field would read "10000" and take the "1" that follows as the downlink.
    WriteFrequencies("header\n100001 437.50000 145.90000\n10000 1.0 2.0\n");
    EXPECT_EQ(ListedFrequencies(100001), (RadioFrequencies{437.5, 145.9}));
    EXPECT_EQ(ListedFrequencies(10000), (RadioFrequencies{1.0, 2.0}));
}

TEST_F(TrackingTest, FilesWithoutAUsableLineListNoFrequencies) {
    const struct {
        const char* what;
        std::optional<std::string> file;
    } cases[] = {
        {"no file", std::nullopt},
        {"only the header line", "25544 100.0 200.0\n"},
        {"a line without its uplink", "header\n25544 145.8\n"},
        {"a line that is no number", "header\nISS 145.8 437.8\n"},
        // What the report could only show as "inf" or "nan".
        {"an uplink beyond any radio's range", "header\n25544 437.8 145.e90\n"},
        {"a downlink that is not a number", "header\n25544 nan 145.8\n"},
        {"an infinite downlink", "header\n25544 -inf 145.8\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(programFolder_ / "Frequencies.txt");
        if (c.file) {
            WriteFrequencies(*c.file);
        }
        EXPECT_EQ(ListedFrequencies(25544), std::nullopt);
    }
}

// The second entry (catalogue number 2) is listed, the first is not.
TEST_F(TrackingTest, AnUnlistedSatelliteLeavesTheFrequenciesAndUsesNoneUntilOthersAreTyped) {
    WriteFrequencies("header\n00002 435.0 145.9\n");
    Load(3);
    MakeSatelliteCurrent(session_, 1);
    FollowCurrentSatelliteFrequencies(session_);
    EXPECT_EQ(session_.settings.downlink, 435.0);
    EXPECT_EQ(session_.settings.uplink, 145.9);
    EXPECT_EQ(FrequenciesInUse(session_.frequencies, session_.settings), (RadioFrequencies{435.0, 145.9}));

    MakeSatelliteCurrent(session_, 0);
    FollowCurrentSatelliteFrequencies(session_);
    EXPECT_EQ(session_.settings.downlink, 435.0) << "no retune to a default";
    EXPECT_EQ(session_.settings.uplink, 145.9);
    EXPECT_EQ(FrequenciesInUse(session_.frequencies, session_.settings), std::nullopt);

    session_.settings.downlink = 437.5;
    EXPECT_EQ(FrequenciesInUse(session_.frequencies, session_.settings), (RadioFrequencies{437.5, 145.9}));
    FollowCurrentSatelliteFrequencies(session_);
    EXPECT_EQ(session_.settings.downlink, 437.5) << "typed values stay while the satellite does";

    MakeSatelliteCurrent(session_, 1);
    FollowCurrentSatelliteFrequencies(session_);
    EXPECT_EQ(FrequenciesInUse(session_.frequencies, session_.settings), (RadioFrequencies{435.0, 145.9}));
}

TEST_F(TrackingTest, TypedFrequenciesStayUntilTheSatelliteChangesOrIsMadeCurrentAgain) {
    WriteFrequencies("header\n00001 435.0 145.9\n00002 436.0 146.0\n");
    Load(3);
    MakeSatelliteCurrent(session_, 0);
    FollowCurrentSatelliteFrequencies(session_);
    const auto typeFrequencies = [this] { session_.settings.downlink = session_.settings.uplink = 1.0; };
    const struct {
        const char* what;
        std::function<void()> change;
        double downlink;
    } cases[] = {
        {"nothing changed", [] {}, 1.0},
        {"the same satellite made current again", [this] { MakeSatelliteCurrent(session_, 0); }, 435.0},
        // As a cancelled "Open" or a pick leaves it: another index, the working set untouched.
        {"another satellite current", [this] { session_.tracking.currentSatellite = 1; }, 436.0},
        {"the empty entry current",
         [this] {
             InstallEmptyEntry(session_.catalogue);
             session_.tracking.currentSatellite = 0;
         },
         1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        typeFrequencies();
        c.change();
        FollowCurrentSatelliteFrequencies(session_);
        EXPECT_EQ(session_.settings.downlink, c.downlink);
    }
}

TEST_F(TrackingTest, CalcTimeAverageRestartsWithANewSatellite) {
    Load(2);
    CalcTimeAverage average;
    const auto sample = [this, &average](double milliseconds) {
        return AddCalcTimeSample(milliseconds, session_.trackingWorkingSet.catnr, average);
    };
    MakeSatelliteCurrent(session_, 0);
    EXPECT_EQ(sample(2.0), 2.0);
    EXPECT_EQ(sample(4.0), 3.0);
    EXPECT_EQ(sample(0.0), 2.0);
    MakeSatelliteCurrent(session_, 1);
    EXPECT_EQ(sample(10.0), 10.0) << "the first average shown is that satellite's single sample";
    EXPECT_EQ(average.count, 1);
    EXPECT_EQ(average.catalogueNumber, 2);
}

// One satellite drawn at the icon centre, the stylus at (100, 200).
TEST_F(TrackingTest, MapPickTakesASelectedSatelliteWithinNinePixels) {
    Load(4);
    session_.catalogue.selected[3] = 0;
    const struct {
        std::int32_t index;
        Pixel icon;
        bool picked;
    } cases[] = {
        {1, {108, 192}, true}, {1, {109, 200}, false}, {1, {100, 209}, false},
        {2, {92, 208}, true},  {3, {100, 200}, false},  // not selected
    };
    for (const auto& c : cases) {
        StylusPick pick(kMapPickDistance);
        Drawn(pick, c.index, c.icon);
        EXPECT_EQ(pick.SatelliteNear(session_.catalogue, {100, 200}), c.picked ? std::optional(c.index) : std::nullopt)
            << c.index << ": " << c.icon.x << ", " << c.icon.y;
    }
    // Of two near the point the first in catalogue order; one near the origin is no one's pick.
    StylusPick pick(kMapPickDistance);
    Drawn(pick, 1, {100, 200});
    Drawn(pick, 2, {100, 200});
    EXPECT_EQ(pick.SatelliteNear(session_.catalogue, {100, 200}), 1);
    pick.ForgetPicture();
    Drawn(pick, 2, {4, 4});
    EXPECT_EQ(pick.SatelliteNear(session_.catalogue, {100, 200}), std::nullopt);
    EXPECT_EQ(pick.SatelliteNear(session_.catalogue, {0, 0}), 2);
}

TEST_F(TrackingTest, SkyPickTakesOneSatelliteWithinSevenPixelsPerContact) {
    Load(3);
    StylusPick pick(kSkyPickDistance);
    Drawn(pick, 1, {247, 300});
    EXPECT_EQ(pick.SatelliteNear(session_.catalogue, {240, 300}), std::nullopt);
    pick.ForgetPicture();
    Drawn(pick, 1, {246, 294});
    EXPECT_EQ(pick.SatelliteNear(session_.catalogue, {240, 300}), 1);
    EXPECT_TRUE(pick.Press(session_.tracking.pickResets));
    EXPECT_FALSE(pick.Press(session_.tracking.pickResets)) << "no further pick until the stylus is lifted";
    pick.Release();
    EXPECT_TRUE(pick.Press(session_.tracking.pickResets));
    EXPECT_TRUE(pick.Press(session_.tracking.pickResets + 1)) << "a load, an Open or a step ends the contact's pick";
}

// A load may put other satellites where the picture showed: a pick takes only the entries drawn.
TEST_F(TrackingTest, APickTakesOnlyTheSatellitesOfTheCatalogueDrawn) {
    Load(3);
    StylusPick pick(kSkyPickDistance);
    Drawn(pick, 1, {100, 100});
    Load(3, 10);
    EXPECT_EQ(pick.SatelliteNear(session_.catalogue, {100, 100}), std::nullopt);
    Load(3);
    EXPECT_EQ(pick.SatelliteNear(session_.catalogue, {100, 100}), 1) << "the same satellite loaded again";
}

TEST_F(TrackingTest, FirstTickLeavesTheStartUpView) {
    ASSERT_EQ(session_.tracking.view, ViewKind::StartUpView);
    Tick();
    EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
    EXPECT_EQ(window_.leaveFullScreen, 1);
    ASSERT_EQ(window_.invalidations.size(), 1u);
    EXPECT_TRUE(window_.invalidations[0]) << "erasing";
    EXPECT_EQ(session_.tracking.currentTime, kJ2000) << "the first tick sets the clock";
    Tick();
    EXPECT_EQ(window_.leaveFullScreen, 1);
    ASSERT_EQ(window_.invalidations.size(), 2u);
    EXPECT_FALSE(window_.invalidations[1]);
}

TEST_F(TrackingTest, EveryOtherViewIsInvalidatedWithoutErasing) {
    for (const ViewKind view : {ViewKind::ReportView, ViewKind::MapView, ViewKind::SkyView, ViewKind::EarthCentredView,
                                ViewKind::GpsStatusView}) {
        window_ = WindowLog{};
        session_.tracking.view = view;
        Tick();
        EXPECT_EQ(session_.tracking.view, view);
        EXPECT_EQ(window_.invalidations, std::vector<bool>{false});
        EXPECT_EQ(window_.leaveFullScreen, 0);
    }
    session_.tracking.view = ViewKind::ReportView;
    OnTimerTick(session_, views_, WindowActions{});  // a window that asks for nothing
}

TEST_F(TrackingTest, SkyViewTurnsWithTheCourseWhileMoving) {
    const struct {
        const char* what;
        bool compass;
        std::int32_t tracking;
        double speed;
        bool turns;
    } cases[] = {
        {"moving", true, 1, 1.5, true},
        {"at 1 km/h", true, 1, 1.0, false},
        {"compass off", false, 1, 30.0, false},
        {"tracking off", true, 0, 30.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetState();
        session_.tracking.view = ViewKind::SkyView;
        views_.Sky().Enter(session_);
        session_.settings.autoCompass = c.compass;
        session_.gps.gpsTracking = c.tracking;
        GpsReading reading;
        reading.speed = c.speed;
        reading.course = 30.0;
        SetGpsReading(reading);
        Tick();
        const double a = -30.0 * kDegree;
        // Row 1 (-cos a, -sin a, 0, 0), row 2 (sin a, -cos a, 0, 0), the rest the identity's.
        const TransformationMatrix turned{-std::cos(a), -std::sin(a), 0.0, 0.0, std::sin(a), -std::cos(a), 0.0, 0.0,
                                          0.0,          0.0,          1.0, 0.0, 0.0,         0.0,          0.0, 1.0};
        const TransformationMatrix& m = views_.Sky().Turn().matrix;
        for (std::size_t i = 0; i < m.size(); ++i) {
            EXPECT_NEAR(m[i], c.turns ? turned[i] : kIdentityTransformation[i], 1e-15) << i;
        }
    }
}

TEST_F(TrackingTest, EveryLoadEndsAPickInProgress) {
    session_.catalogueLoaded = [this] { ResetViewStateAfterLoad(session_.tracking); };
    const std::uint32_t pickResets = session_.tracking.pickResets;
    ASSERT_EQ(LoadElements(session_.catalogue, ElementText(2), session_.catalogueLoaded).count, 2);
    EXPECT_NE(session_.tracking.pickResets, pickResets);
}

// The reader thread writes whole sentences under the lock while the ticks run: every observer the
// tick leaves is one of the positions written, never a mixture.
TEST_F(TrackingTest, TickSeesOneConsistentGpsReading) {
    session_.gps.gpsTracking = 1;
    const auto reading = [](int n) {
        const double x = 1.0 + n % 2;
        GpsReading r;
        r.latitude = 10.0 * x;
        r.longitude = 20.0 * x;
        r.altitude = 100.0 * x;
        r.hdop = 1.0;
        r.fixMode = 3;
        return r;
    };
    SetGpsReading(reading(0));
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int n = 1; !stop; ++n) {
            SetGpsReading(reading(n));
        }
    });
    int mixed = 0;
    for (int i = 0; i < 2000; ++i) {
        Tick();
        const double x = session_.observer.longitude / (20.0 * kDegree);
        const bool whole = (std::abs(x - 1.0) < 1e-9 || std::abs(x - 2.0) < 1e-9) &&
                           std::abs(session_.observer.latitude - 10.0 * x * kDegree) < 1e-12 &&
                           std::abs(session_.observer.altitude - 0.1 * x) < 1e-12;
        mixed += whole ? 0 : 1;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(session_.positionAverage.count, 2000);
}

}  // namespace
}  // namespace lumok
