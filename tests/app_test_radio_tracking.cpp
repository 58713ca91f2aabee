#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/devices/radio_tracking.h"
#include "app/session/current_satellite.h"
#include "app/session/radio_state_text.h"
#include "app/shell/tracking_cycle.h"
#include "app/views/report_view.h"
#include "app_test_tracking_support.h"
#include "elements/element_loader.h"
#include "predict/radio_sky.h"
#include "radio/hamlib_protocol.h"
#include "radio/rotator_kind.h"
#include "radio_test_daemons.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using test::fakeUniversalTime;
using test::HamlibDaemon;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kDegree = 0.0174532925199433;
constexpr double kDownlinkMHz = 145.8;
constexpr double kUplinkMHz = 437.8;

// What the report shows for the current satellite at the clock's instant, read from its lines.
struct ReportedRadio {
    double downlinkMHz = 0.0;
    double uplinkMHz = 0.0;
    double azimuth = 0.0;    // degrees
    double elevation = 0.0;  // degrees
};

ReportedRadio ReadReport(Session& session) {
    ReportInputs inputs;
    inputs.currentTime = session.tracking.currentTime;
    inputs.currentSatellite = session.tracking.currentSatellite;
    inputs.downlink = session.settings.downlink;
    inputs.uplink = session.settings.uplink;
    ElementSet working;
    const ReportQuantities quantities = ComputeReportQuantities(session.catalogue, inputs, working, session.observer);
    const ReportPage page = BuildReportPage(inputs, quantities, 0.0, {0, 0, 480, 640});
    ReportedRadio reported;
    for (const ReportLine& line : page.lines) {
        std::sscanf(line.text.c_str(), "Downlink %lfMHz", &reported.downlinkMHz);
        std::sscanf(line.text.c_str(), "Uplink %lfMHz", &reported.uplinkMHz);
        std::sscanf(line.text.c_str(), "azm. %lf", &reported.azimuth);
        std::sscanf(line.text.c_str(), "elv. %lf", &reported.elevation);
    }
    return reported;
}

std::optional<double> AskMHz(const HamlibAddress& address, std::string_view command) {
    const std::vector<std::string> lines = test::AskDaemon(address, command, kFrequencyLines);
    const std::optional<std::int64_t> hertz = lines.empty() ? std::nullopt : ParseHertz(lines.front());
    return hertz ? std::optional<double>(static_cast<double>(*hertz) / 1e6) : std::nullopt;
}

std::optional<RotatorCommand> AskPosition(const HamlibAddress& address) {
    const std::vector<std::string> lines = test::AskDaemon(address, kGetPositionCommand, kPositionLines);
    if (lines.size() != 2 || !ParseDegrees(lines[0]) || !ParseDegrees(lines[1])) {
        return std::nullopt;
    }
    return RotatorCommand{*ParseDegrees(lines[0]), *ParseDegrees(lines[1])};
}

void SetFakeClock(JulianDate jd) {
    platform::CalendarTime& t = fakeUniversalTime;
    CalendarFromJulianDate(jd, t.year, t.month, t.day);
    TimeOfDayFromJulianDate(jd, t.hour, t.minute, t.second);
    t.millisecond = 0;
}

// The test set of the two-line format's illustration over the default observer, on the real dummy daemons.
class RadioTrackingTest : public test::AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        ASSERT_EQ(LoadElementText(session_.catalogue, test::Group(test::kIssName, test::kIssLine1, test::kIssLine2)),
                  1);
        MakeSatelliteCurrent(session_, 0);
        Write(programFolder_ / "Frequencies.txt", "header\n25544 145.8 437.8\n");
        session_.settings.downlink = kDownlinkMHz;
        session_.settings.uplink = kUplinkMHz;
        session_.settings.splitUplink = true;
        session_.tracking.timeMode = TimeMode::RealTime;
        passStart_ = FindPassInstant();
        ASSERT_GT(passStart_, 0.0);
        SetFakeClock(passStart_);
    }

    void TearDown() override {
        session_.radio.Stop();
        AppStateTest::TearDown();
    }

    // The first whole second after the epoch at which the satellite stands between 10 and 60 degrees high
    // within 60 degrees east of north: near where the dummy rotator starts (0, 0), which turns a few degrees
    // a second.
    JulianDate FindPassInstant() const {
        const Propagator satellite(session_.catalogue.entries[0], ModelFamily::sgp4);
        const JulianDate epoch = std::round(EpochToJulianDate(8264.51782528) * kSecondsPerDay) / kSecondsPerDay;
        Observer site = session_.observer;
        for (int second = 0; second < 2 * 86400; second += 10) {
            const JulianDate jd = epoch + second / kSecondsPerDay;
            const RadioSky sky = ComputeRadioSky(jd, satellite, site, 0.0, 0.0);
            if (sky.look.elevation > 10.0 * kDegree && sky.look.elevation < 60.0 * kDegree &&
                sky.look.azimuth > 5.0 * kDegree && sky.look.azimuth < 60.0 * kDegree) {
                return jd;
            }
        }
        return 0.0;
    }

    void SwitchOn(const std::optional<HamlibAddress>& rig, const std::optional<HamlibAddress>& rotator) {
        session_.settings.rigEnabled = rig.has_value();
        session_.settings.rotatorEnabled = rotator.has_value();
        if (rig) {
            session_.settings.rigHost = MakeAddressSetting(rig->host);
            session_.settings.rigPort = rig->port;
        }
        if (rotator) {
            session_.settings.rotHost = MakeAddressSetting(rotator->host);
            session_.settings.rotPort = rotator->port;
        }
        ApplyRadioSettings(session_);
    }

    // Ticks of a clock that runs in real time: one second of the fake device clock each.
    void TickSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            OnTimerTick(session_, views_, window_.Actions());
            fakeUniversalTime.second += 1;
            SetFakeClock(JulianDateFromCalendar(fakeUniversalTime.year, fakeUniversalTime.month, fakeUniversalTime.day,
                                                fakeUniversalTime.hour, fakeUniversalTime.minute,
                                                fakeUniversalTime.second));
        }
    }

    test::WindowLog window_;
    JulianDate passStart_ = 0.0;
};

TEST_F(RadioTrackingTest, DuringAPassTheDaemonsHoldWhatTheReportShowsWithinTheSteps) {
    HamlibDaemon rigctld(test::kRigctld, test::FreeLoopbackPort());
    HamlibDaemon rotctld(test::kRotctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rigctld.Listening() && rotctld.Listening());
    SwitchOn(rigctld.Address(), rotctld.Address());
    TickSeconds(30);
    // The clock stands at the last tick's instant, where the report is read.
    const ReportedRadio reported = ReadReport(session_);
    ASSERT_GT(reported.elevation, 5.0);
    const double rigStepMHz = session_.settings.rigStep / 1e6;
    // The report prints 5 decimals of a MHz, the daemons hold whole hertz.
    const double printedMHz = 5e-6;
    EXPECT_TRUE(test::WaitUntil([&] {
        const std::optional<double> downlink = AskMHz(rigctld.Address(), kGetFrequencyCommand);
        return downlink && std::abs(*downlink - reported.downlinkMHz) <= rigStepMHz + printedMHz;
    })) << reported.downlinkMHz;
    EXPECT_TRUE(test::WaitUntil([&] {
        const std::optional<double> uplink = AskMHz(rigctld.Address(), kGetSplitFrequencyCommand);
        return uplink && std::abs(*uplink - reported.uplinkMHz) <= rigStepMHz + printedMHz;
    })) << reported.uplinkMHz;
    // The dummy rotator turns a few degrees a second towards where it was sent.
    EXPECT_TRUE(test::WaitUntil(
        [&] {
            const std::optional<RotatorCommand> position = AskPosition(rotctld.Address());
            return position && std::abs(position->azimuth - reported.azimuth) <= session_.settings.rotStep + 0.01 &&
                   std::abs(position->elevation - reported.elevation) <= session_.settings.rotStep + 0.01;
        },
        milliseconds(30000)))
        << reported.azimuth << " " << reported.elevation;
    EXPECT_EQ(RadioStateText(session_), "Radio connected  Rotator connected, direct");
    // The dialog's line: the plan and the local times of the followed part of the pass.
    EXPECT_THAT(RadioPlanText(session_),
                testing::MatchesRegex("direct, [0-9]{2}:[0-9]{2}:[0-9]{2} to [0-9]{2}:[0-9]{2}:[0-9]{2}"));
}

TEST_F(RadioTrackingTest, StoredRotatorValuesThatAreNoneOfItsKindsCountAsThePlainRotator) {
    session_.settings.rotatorAzimuthRange = AzimuthRange::from0To450;
    session_.settings.rotatorElevationRange = ElevationRange::from0To180;
    session_.settings.rotSpeed = 2.5;
    session_.settings.rotPreposition = 30;
    EXPECT_EQ(RadioControlSettingsOf(session_.settings).pointing.rotator,
              (RotatorKind{AzimuthRange::from0To450, ElevationRange::from0To180, 2.5}));
    EXPECT_DOUBLE_EQ(RadioControlSettingsOf(session_.settings).pointing.prepositionSeconds, 30.0);
    // A stored range that is none of the kinds loads as the default one (the settings store's test).
    session_.settings.rotatorAzimuthRange = kDefaultSettings.rotatorAzimuthRange;
    session_.settings.rotatorElevationRange = kDefaultSettings.rotatorElevationRange;
    session_.settings.rotSpeed = 0.0;
    session_.settings.rotPreposition = -5;
    EXPECT_EQ(RadioControlSettingsOf(session_.settings).pointing.rotator, RotatorKind{});
    EXPECT_DOUBLE_EQ(RadioControlSettingsOf(session_.settings).pointing.prepositionSeconds, 0.0);
    session_.settings.rotSpeed = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(RadioControlSettingsOf(session_.settings).pointing.rotator.degreesPerSecond, kDummyRotatorSpeed);
}

TEST_F(RadioTrackingTest, BelowTheMinimumElevationTheRotatorParks) {
    HamlibDaemon rotctld(test::kRotctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rotctld.Listening());
    session_.settings.parkAzimuth = 20.0;
    session_.settings.parkElevation = 10.0;
    session_.settings.rotMinElevation = 80.0;  // the satellite stands lower
    SwitchOn(std::nullopt, rotctld.Address());
    TickSeconds(3);
    EXPECT_TRUE(test::WaitUntil([&] { return AskPosition(rotctld.Address()) == RotatorCommand{20.0, 10.0}; }));
}

TEST_F(RadioTrackingTest, NothingIsSentInPausedOrAcceleratedTimeNorWithTheSwitchesOff) {
    HamlibDaemon rigctld(test::kRigctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rigctld.Listening());
    const std::optional<double> before = AskMHz(rigctld.Address(), kGetFrequencyCommand);
    ASSERT_TRUE(before.has_value());
    SwitchOn(rigctld.Address(), std::nullopt);
    for (const TimeMode mode : {TimeMode::Paused, TimeMode::Speed1, TimeMode::Speed60}) {
        session_.tracking.timeMode = mode;
        session_.tracking.pauseTime = passStart_;
        TickSeconds(3);
        EXPECT_EQ(RadioStateText(session_), "Radio idle (simulated time)") << static_cast<int>(mode);
    }
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(session_.radio.RigStatus().commandsDone, 0u);
    EXPECT_EQ(AskMHz(rigctld.Address(), kGetFrequencyCommand), before);

    session_.tracking.timeMode = TimeMode::RealTime;
    SwitchOn(std::nullopt, std::nullopt);
    TickSeconds(3);
    EXPECT_EQ(session_.radio.RigStatus().state, LinkState::stopped);
    EXPECT_EQ(AskMHz(rigctld.Address(), kGetFrequencyCommand), before);
    EXPECT_EQ(RadioStateText(session_), "");

    // The same daemon is tuned as soon as the clock runs in real time with the switch on.
    SwitchOn(rigctld.Address(), std::nullopt);
    TickSeconds(1);
    EXPECT_TRUE(test::WaitUntil([&] { return AskMHz(rigctld.Address(), kGetFrequencyCommand) != before; }));
}

TEST_F(RadioTrackingTest, ASatelliteWithoutListedFrequenciesLeavesTheRadioTunedWhereItIs) {
    Write(programFolder_ / "Frequencies.txt", "header\n27607 436.795 145.85\n");
    HamlibDaemon rigctld(test::kRigctld, test::FreeLoopbackPort());
    HamlibDaemon rotctld(test::kRotctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rigctld.Listening() && rotctld.Listening());
    const std::optional<double> before = AskMHz(rigctld.Address(), kGetFrequencyCommand);
    ASSERT_TRUE(before.has_value());
    SwitchOn(rigctld.Address(), rotctld.Address());
    TickSeconds(5);
    // The rotator still follows the satellite.
    EXPECT_TRUE(test::WaitUntil([&] { return session_.radio.RotatorStatus().commandsDone > 0; }));
    EXPECT_EQ(session_.radio.RigStatus().commandsDone, 0u);
    EXPECT_EQ(AskMHz(rigctld.Address(), kGetFrequencyCommand), before);
    EXPECT_EQ(session_.settings.downlink, kDownlinkMHz) << "no retune to a default";
}

TEST_F(RadioTrackingTest, ARadioDaemonKilledMidPassAndRestartedIsTunedAgain) {
    const std::uint16_t port = test::FreeLoopbackPort();
    std::optional<HamlibDaemon> rigctld(std::in_place, test::kRigctld, port);
    ASSERT_TRUE(rigctld->Listening());
    const HamlibAddress address = rigctld->Address();
    SwitchOn(address, std::nullopt);
    TickSeconds(5);
    ASSERT_TRUE(test::WaitUntil([&] { return session_.radio.RigStatus().commandsDone > 0; }));

    rigctld.reset();
    TickSeconds(5);
    rigctld.emplace(test::kRigctld, port);
    ASSERT_TRUE(rigctld->Listening());
    TickSeconds(5);
    const ReportedRadio reported = ReadReport(session_);
    EXPECT_TRUE(test::WaitUntil([&] {
        const std::optional<double> downlink = AskMHz(address, kGetFrequencyCommand);
        return downlink && std::abs(*downlink - reported.downlinkMHz) <= session_.settings.rigStep / 1e6 + 5e-6;
    }));
    EXPECT_GE(session_.radio.RigStatus().sessions, 2u);
}

TEST_F(RadioTrackingTest, DaemonsThatAcceptAndNeverAnswerDoNotHoldUpTheTick) {
    test::SilentListener rig;
    test::SilentListener rotator;
    SwitchOn(rig.Address(), rotator.Address());
    ASSERT_TRUE(test::WaitUntil([&] { return rig.Connections() >= 1 && rotator.Connections() >= 1; }));
    steady_clock::duration longest{};
    for (int i = 0; i < 5; ++i) {
        const auto start = steady_clock::now();
        TickSeconds(1);
        longest = std::max(longest, steady_clock::now() - start);
    }
    // The links wait up to a second for an answer; the tick only hands its commands on. Half of that, since a
    // busy machine or a sanitizer build makes the tick's own work slow.
    EXPECT_LT(longest, milliseconds(500));
    EXPECT_TRUE(test::WaitUntil([this] { return session_.radio.RigStatus().state == LinkState::silent; }));
    EXPECT_EQ(RadioStateText(session_).substr(0, 15), "Radio no answer");
}

}  // namespace
}  // namespace lumok
