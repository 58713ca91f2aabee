// The "Time" dialog and the clock setting from the GPS time, driven through the real window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/devices/gps_clock_setting.h"
#include "app/session/simulation_clock.h"
#include "app_test_dialog_support.h"
#include "gps/gps_reader.h"
#include "platform/system_clock.h"
#include "platform/tick_count.h"
#include "test_case_names.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

using platform::PickerDate;
using platform::PickerTime;
using testing::ElementsAre;

enum : int {
    kJulianDate = 1000,
    kUtcShift = 1001,
    kDelay = 1002,
    kOperationTime = 1004,
    kTimePicker = 1020,
    kDatePicker = 1030,
    kRealTime = 1033,
    kStop = 1034,
    kSpeed1 = 1035,
    kSpeed10 = 1036,
    kSpeed30 = 1037,
    kSpeed60 = 1038,
    kSetGpsTime = 1043,
    kCalc = 1058,
    kZone = 1059,
};

// The field's date as printf's "%6.8f" writes it, which the dialog's own formatting must match.
std::string PrintedDays(JulianDate date) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%6.8fdays", date);
    return text.data();
}

// The clock the setter was asked to take, and whether it takes it.
std::vector<platform::CalendarTime> clockSettings;
bool clockRefused = false;

platform::ClockSetting RecordClockSetting(const platform::CalendarTime& universal) {
    clockSettings.push_back(universal);
    if (clockRefused) {
        return {false, "The program lacks the right to set the clock (CAP_SYS_TIME)."};
    }
    return {true, {}};
}

class TimeDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        clockSettings.clear();
        clockRefused = false;
        previousSetter_ = platform::InstallSystemClockSetter(RecordClockSetting);
        // 2026-08-28 12:00:00 UT; the local clock runs two hours ahead.
        session_.tracking.currentTime = JulianDateFromCalendar(2026, 8, 28, 12, 0, 0);
    }

    void TearDown() override {
        platform::InstallSystemClockSetter(previousSetter_);
        DialogTest::TearDown();
    }

private:
    platform::SystemClockSetter previousSetter_ = nullptr;
};

TEST_F(TimeDialogTest, OpensWithTheClockInLocalTimeAndItsMode) {
    session_.tracking.timeMode = TimeMode::Speed30;
    PickerDate date;
    PickerTime time;
    std::string julianDate, shift;
    std::vector<bool> modes;
    std::vector<std::string> buttons;
    RunDialogCommand(kClockCommand, [&] {
        date = platform::PickedDate(kDatePicker);
        time = platform::PickedTime(kTimePicker);
        julianDate = Text(kJulianDate);
        shift = Text(kUtcShift);
        for (int id : {kRealTime, kStop, kSpeed1, kSpeed10, kSpeed30, kSpeed60}) {
            modes.push_back(platform::IsControlChecked(id));
        }
        buttons = platform::TopDialogFacts()->buttons;
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(date, (PickerDate{2026, 8, 28}));
    EXPECT_EQ(time, (PickerTime{14, 0, 0}));
    EXPECT_EQ(julianDate, "JD: 2461281.000000days");
    EXPECT_EQ(shift, "2");
    EXPECT_THAT(modes, ElementsAre(false, false, false, false, true, false));
    EXPECT_THAT(buttons, ElementsAre("OK", "Cancel"));
    // "OK" without a change keeps the mode and the instant.
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::Speed30);
    EXPECT_DOUBLE_EQ(session_.tracking.currentTime, JulianDateFromCalendar(2026, 8, 28, 12, 0, 0));
}

TEST_F(TimeDialogTest, AUtcShiftOfMinusFiveHoursShowsMinusFive) {
    session_.tracking.localOffset = -5.0 / 24.0;
    std::string shift;
    PickerTime time;
    RunDialogCommand(kClockCommand, [&] {
        shift = Text(kUtcShift);
        time = platform::PickedTime(kTimePicker);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(shift, "-5");
    EXPECT_EQ(time, (PickerTime{7, 0, 0}));
}

// The zone that the pickers' local times are in, from the session's local offset.
struct ZoneCase {
    const char* what;
    double offsetHours;
    const char* label;
};

class TimeZoneLabelTest : public TimeDialogTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(TimeZoneLabelTest, SaysWhichZoneThePickersAreIn) {
    const ZoneCase& c = GetParam();
    session_.tracking.localOffset = c.offsetHours / 24.0;
    std::string label;
    RunDialogCommand(kClockCommand, [&label] {
        label = Text(kZone);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_EQ(label, c.label);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TimeZoneLabelTest,
                         testing::Values(ZoneCase{"Universal", 0.0, "Local time (UTC+00:00)"},
                                         ZoneCase{"TwoHoursAhead", 2.0, "Local time (UTC+02:00)"},
                                         ZoneCase{"FiveHoursBehind", -5.0, "Local time (UTC-05:00)"},
                                         ZoneCase{"HalfAnHourBehindNewfoundland", -3.5, "Local time (UTC-03:30)"},
                                         ZoneCase{"NepalsQuarterHour", 5.75, "Local time (UTC+05:45)"},
                                         // A measured offset a second short of the hour is the hour.
                                         ZoneCase{"ASecondShort", 1.0 - 1.0 / 3600.0, "Local time (UTC+01:00)"}),
                         lumok::test::CaseNameFromWhat());

// The picker changed while a mode is checked, then "OK".
struct PickerCase {
    const char* what;
    TimeMode before;
    int checkedButton;
    TimeMode after;
};

class TimePickerTest : public TimeDialogTest, public testing::WithParamInterface<PickerCase> {};

TEST_P(TimePickerTest, TheClockRunsInTheLaterCheckedModeFromThePickedInstant) {
    const PickerCase& c = GetParam();
    session_.tracking.timeMode = c.before;
    bool stopChecked = false, earlierChecked = false;
    TimeMode modeAfterChange = c.before;
    std::string julianDate;
    RunDialogCommand(kClockCommand, [&] {
        platform::ChoosePickerTime(kTimePicker, {20, 30, 15});
        modeAfterChange = session_.tracking.timeMode;
        stopChecked = platform::IsControlChecked(kStop);
        earlierChecked = platform::IsControlChecked(c.checkedButton);
        julianDate = Text(kJulianDate);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    // Local 20:30:15 is 18:30:15 UT.
    const JulianDate picked = JulianDateFromCalendar(2026, 8, 28, 18, 30, 15);
    // The dialog's clock paused; the session's runs on as it did until "OK".
    EXPECT_EQ(modeAfterChange, c.before);
    EXPECT_TRUE(stopChecked);
    EXPECT_TRUE(earlierChecked);
    EXPECT_EQ(julianDate, PrintedDays(picked));
    EXPECT_EQ(session_.tracking.timeMode, c.after);
    EXPECT_NEAR(session_.tracking.currentTime, picked, 1e-9);
    EXPECT_NEAR(session_.tracking.pauseTime, picked, 1e-9);
    // How the clock goes on from there.
    AdvanceClock(session_.tracking);
    const double step = c.after == TimeMode::Speed10 ? 10.0 / 86400.0 : 0.0;
    EXPECT_NEAR(session_.tracking.currentTime, picked + step, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TimePickerTest,
    testing::Values(PickerCase{"RealTimeStaysPaused", TimeMode::RealTime, kRealTime, TimeMode::Paused},
                    PickerCase{"TimesTenRunsAtTimesTen", TimeMode::Speed10, kSpeed10, TimeMode::Speed10}),
    lumok::test::CaseNameFromWhat());

TEST_F(TimeDialogTest, AClickedModeClearsTheOthersAndCalcSetsTheClockWithoutAMode) {
    session_.tracking.timeMode = TimeMode::RealTime;
    std::vector<bool> modes;
    std::string julianDate;
    TimeMode modeAfterCalc = TimeMode::Paused;
    RunDialogCommand(kClockCommand, [&] {
        platform::ChoosePickerDate(kDatePicker, {2027, 1, 2});  // pauses, and checks "Stop sim time" too
        platform::ClickDialogControl(kSpeed60);
        for (int id : {kRealTime, kStop, kSpeed1, kSpeed10, kSpeed30, kSpeed60}) {
            modes.push_back(platform::IsControlChecked(id));
        }
        platform::ChoosePickerTime(kTimePicker, {3, 4, 5});
        session_.tracking.timeMode = TimeMode::Speed1;
        platform::ClickDialogControl(kCalc);
        modeAfterCalc = session_.tracking.timeMode;
        julianDate = Text(kJulianDate);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_THAT(modes, ElementsAre(false, false, false, false, false, true));
    EXPECT_EQ(modeAfterCalc, TimeMode::Speed1);
    const JulianDate picked = JulianDateFromCalendar(2027, 1, 2, 1, 4, 5);
    EXPECT_EQ(julianDate, "JD: " + PrintedDays(picked));
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::Speed60);
    EXPECT_NEAR(session_.tracking.currentTime, picked, 1e-9);
}

// The arithmetic of the setting, from a reading and the tick count of the command.
struct PlanCase {
    const char* what;
    GpsReading reading;
    std::uint32_t msSinceTimeField;
    double nextSecond;
    std::uint32_t waitMs;
    platform::CalendarTime universal;
};

GpsReading TimeReading(int year, int month, int day, int hour, int minute, int second, int hundredths) {
    GpsReading reading;
    reading.year = year;
    reading.month = month;
    reading.day = day;
    reading.utcHour = static_cast<std::int16_t>(hour);
    reading.utcMinute = static_cast<std::int16_t>(minute);
    reading.utcSecond = static_cast<std::int16_t>(second);
    reading.utcHundredths = static_cast<std::int16_t>(hundredths);
    reading.timeTick = 1000000;
    return reading;
}

class ClockPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(ClockPlanTest, SetsTheClockAtTheTurnOfTheNextSecond) {
    const PlanCase& c = GetParam();
    const std::optional<ClockSettingPlan> plan = PlanClockSetting(c.reading, c.reading.timeTick + c.msSinceTimeField);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->elapsedMs, c.msSinceTimeField + 10);
    EXPECT_NEAR(plan->nextSecond, c.nextSecond, 1e-12);
    EXPECT_EQ(plan->waitMs, c.waitMs);
    EXPECT_EQ(plan->universal.year, c.universal.year);
    EXPECT_EQ(plan->universal.month, c.universal.month);
    EXPECT_EQ(plan->universal.day, c.universal.day);
    EXPECT_EQ(plan->universal.hour, c.universal.hour);
    EXPECT_EQ(plan->universal.minute, c.universal.minute);
    EXPECT_EQ(plan->universal.second, c.universal.second);
    EXPECT_EQ(plan->universal.millisecond, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, ClockPlanTest,
    testing::Values(
        // e = 210 ms, t = 6.509 s: wait 491 ms, then second 6.
        PlanCase{"FiveSecondsThirtyHundredths",
                 TimeReading(2026, 8, 28, 12, 0, 5, 30),
                 200,
                 6.509,
                 491,
                 {2026, 8, 28, 12, 0, 6, 0}},
        // t = 60.799 s: second 0 of the next minute.
        PlanCase{"SecondFiftyNineWithEightHundredMs",
                 TimeReading(2026, 8, 28, 12, 0, 59, 0),
                 790,
                 60.799,
                 201,
                 {2026, 8, 28, 12, 1, 0, 0}},
        // The minute, the hour and the date carry as far as they must.
        PlanCase{"LastSecondOfTheYear",
                 TimeReading(2026, 12, 31, 23, 59, 59, 50),
                 90,
                 60.599,
                 401,
                 {2027, 1, 1, 0, 0, 0, 0}},
        PlanCase{"LeapDay", TimeReading(2028, 2, 28, 23, 59, 59, 0), 0, 60.009, 991, {2028, 2, 29, 0, 0, 0, 0}}),
    lumok::test::CaseNameFromWhat());

TEST(ClockPlan, NeedsAGpsDate) {
    EXPECT_FALSE(PlanClockSetting(GpsReading{}, 5000));
    EXPECT_FALSE(PlanClockSetting(TimeReading(2026, 2, 30, 12, 0, 0, 0), 5000));
}

TEST_F(TimeDialogTest, SetGpsTimeAsksForTrackingFirst) {
    session_.gps.gpsTracking = 0;
    SetGpsReading(TimeReading(2026, 8, 28, 12, 0, 5, 30));
    RunDialogCommand(kClockCommand, [] {
        platform::ClickDialogControl(kSetGpsTime);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Turn GPS tracking on!");
    EXPECT_EQ(messages_[0].caption, "Warning");
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::none);
    EXPECT_TRUE(clockSettings.empty());
}

TEST_F(TimeDialogTest, SetGpsTimeSetsTheUniversalClockAndShowsTheDelay) {
    session_.gps.gpsTracking = 1;
    // The device clock reads 12:00:00 UT; the GPS time arrived half a second ago at 12:00:04. It arrives once
    // the dialog is open, so that the dialog's opening, slow on a slow or emulated machine, adds nothing.
    GpsReading reading = TimeReading(2026, 8, 28, 12, 0, 4, 0);
    std::string delay, operation;
    RunDialogCommand(kClockCommand, [&] {
        reading.timeTick = platform::TickCountMs() - 500;
        SetGpsReading(reading);
        platform::ClickDialogControl(kSetGpsTime);
        delay = Text(kDelay);
        operation = Text(kOperationTime);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    ASSERT_EQ(clockSettings.size(), 1u);
    // No local offset enters a universal clock: 12 h, not 14 h.
    EXPECT_EQ(clockSettings[0].hour, 12);
    EXPECT_EQ(clockSettings[0].minute, 0);
    EXPECT_EQ(clockSettings[0].second, 5);
    EXPECT_EQ(clockSettings[0].day, 28);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Clock set to GPS atomic time!!!");
    EXPECT_EQ(messages_[0].caption, "Time");
    EXPECT_EQ(delay, "5.000000");
    // About 0.51 s: the half second since the field arrived and the command's 10 ms.
    EXPECT_EQ(operation.substr(0, 3), "0.5");
}

TEST_F(TimeDialogTest, ARefusedClockSaysWhy) {
    session_.gps.gpsTracking = 1;
    clockRefused = true;
    GpsReading reading = TimeReading(2026, 8, 28, 12, 0, 4, 0);
    reading.timeTick = platform::TickCountMs();
    SetGpsReading(reading);
    std::string delay;
    RunDialogCommand(kClockCommand, [&] {
        platform::ClickDialogControl(kSetGpsTime);
        delay = Text(kDelay);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    ASSERT_EQ(clockSettings.size(), 1u);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Clock not set!!\nThe program lacks the right to set the clock (CAP_SYS_TIME).");
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::none);
    EXPECT_EQ(delay, "");
}

TEST_F(TimeDialogTest, NoGpsTimeYetSetsNothing) {
    session_.gps.gpsTracking = 1;
    SetGpsReading(GpsReading{});
    RunDialogCommand(kClockCommand, [] {
        platform::ClickDialogControl(kSetGpsTime);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_TRUE(clockSettings.empty());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Clock not set!!\nNo GPS date and time has been received.");
}

}  // namespace
}  // namespace lumok::test
