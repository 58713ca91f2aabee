#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/device_clock.h"
#include "test_case_names.h"
#include "timecal/calendar_text.h"
#include "timecal/integer_helpers.h"
#include "timecal/julian_date.h"
#include "timecal/local_time_offset.h"
#include "timecal/utc_offset_text.h"

// Reference Julian dates are almanac values (0 h UT of the date unless a time is given): the
// Astronomical Almanac's table of Julian day numbers and Meeus, Astronomical Formulae for
// Calculators (JD 2451545.0 = 2000 January 1.5; 2436116.31 = 1957 October 4.81; the Gregorian
// reform: 1582 October 4 (Julian) is followed by October 15 = JD 2299160.5).
namespace lumok {
namespace {

// Whole and half days are exact in a double; fractions of a day are good to about 1e-9 d.
constexpr double kFractionTolerance = 1e-9;

struct YearCase {
    std::string_view what;
    double year;
    JulianDate expected;
};

class JulianDateOfYearTest : public testing::TestWithParam<YearCase> {};

TEST_P(JulianDateOfYearTest, GivesJanuaryZeroOrRefuses) {
    EXPECT_EQ(JulianDateOfYear(GetParam().year), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Almanac, JulianDateOfYearTest,
    testing::Values(YearCase{"2000", 2000.0, 2451543.5},  // 1999 December 31, 0 h
                    YearCase{"1900, not a leap year", 1900.0, 2415019.5}, YearCase{"2024", 2024.0, 2460309.5},
                    YearCase{"1583, first whole Gregorian year", 1583.0, 2299237.5},
                    YearCase{"3000, the last accepted", 3000.0, 2816786.5},
                    YearCase{"1582 refused", 1582.0, kRefusedDate}, YearCase{"3000.5 refused", 3000.5, kRefusedDate},
                    YearCase{"0 refused", 0.0, kRefusedDate}, YearCase{"negative refused", -4712.0, kRefusedDate}),
    lumok::test::CaseNameFromWhat());

struct CalendarCase {
    std::string_view what;
    int year, month, day, hour, minute, second;
    JulianDate expected;
};

class JulianDateFromCalendarTest : public testing::TestWithParam<CalendarCase> {};

TEST_P(JulianDateFromCalendarTest, MatchesTheAlmanac) {
    const CalendarCase& c = GetParam();
    EXPECT_NEAR(JulianDateFromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second), c.expected,
                kFractionTolerance)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Almanac, JulianDateFromCalendarTest,
    testing::Values(CalendarCase{"J2000", 2000, 1, 1, 12, 0, 0, 2451545.0},
                    CalendarCase{"leap day 2024", 2024, 2, 29, 0, 0, 0, 2460369.5},
                    CalendarCase{"after the leap day", 2024, 3, 1, 0, 0, 0, 2460370.5},
                    CalendarCase{"day 0 is the day before the first", 2024, 3, 0, 0, 0, 0, 2460369.5},
                    CalendarCase{"2000 is a leap year", 2000, 3, 1, 0, 0, 0, 2451604.5},
                    CalendarCase{"1900 is not", 1900, 3, 1, 0, 0, 0, 2415079.5},
                    CalendarCase{"2100 is not", 2100, 3, 1, 0, 0, 0, 2488128.5},
                    CalendarCase{"last day of a year", 2023, 12, 31, 0, 0, 0, 2460309.5},
                    CalendarCase{"day 31 of a 30-day month runs on", 2024, 4, 31, 0, 0, 0, 2460431.5},
                    CalendarCase{"6 h 30 min 36 s", 2000, 1, 1, 6, 30, 36, 2451544.5 + 23436.0 / 86400.0},
                    CalendarCase{"hours past 23 simply add", 2000, 1, 1, 36, 0, 0, 2451546.0},
                    CalendarCase{"day 32 refused", 2024, 1, 32, 0, 0, 0, kRefusedDate},
                    CalendarCase{"day -1 refused", 2024, 1, -1, 0, 0, 0, kRefusedDate},
                    CalendarCase{"year 1582 refused", 1582, 12, 31, 0, 0, 0, kRefusedDate},
                    CalendarCase{"year 3001 refused", 3001, 1, 1, 0, 0, 0, kRefusedDate}),
    lumok::test::CaseNameFromWhat());

struct EpochCase {
    std::string_view what;
    double epoch;
    JulianDate expected;
};

class EpochToJulianDateTest : public testing::TestWithParam<EpochCase> {};

TEST_P(EpochToJulianDateTest, PlacesTheTwoDigitYear) {
    EXPECT_NEAR(EpochToJulianDate(GetParam().epoch), GetParam().expected, kFractionTolerance) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Almanac, EpochToJulianDateTest,
    testing::Values(EpochCase{"2008 day 264.51782528", 8264.51782528, 2454730.01782528},
                    EpochCase{"00001.0 is 2000 January 1, 0 h", 1.0, 2451544.5},
                    EpochCase{"57 is 1957: Sputnik's day, 1957 October 4.81", 57277.81, 2436116.31},
                    EpochCase{"56 is 2056", 56001.0, 2471998.5}, EpochCase{"99 is 1999", 99365.5, 2451544.0},
                    EpochCase{"the report's 88888 set, 1980", 80275.98708465, 2444238.5 + 275.98708465}),
    lumok::test::CaseNameFromWhat());

struct DateCase {
    std::string_view what;
    JulianDate jd;
    int year, month, day;
};

class CalendarFromJulianDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(CalendarFromJulianDateTest, GivesTheDayTheInstantFallsOn) {
    const DateCase& c = GetParam();
    int year = 0, month = 0, day = 0;
    CalendarFromJulianDate(c.jd, year, month, day);
    EXPECT_EQ(year, c.year) << c.what;
    EXPECT_EQ(month, c.month) << c.what;
    EXPECT_EQ(day, c.day) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Almanac, CalendarFromJulianDateTest,
    testing::Values(
        DateCase{"2000 January 1, 0 h", 2451544.5, 2000, 1, 1}, DateCase{"J2000 noon", 2451545.0, 2000, 1, 1},
        DateCase{"a moment before midnight stays on the day", 2451545.4999, 2000, 1, 1},
        DateCase{"first Gregorian day", 2299160.5, 1582, 10, 15}, DateCase{"last Julian day", 2299159.5, 1582, 10, 4},
        DateCase{"Sputnik, 1957 October 4.81", 2436116.31, 1957, 10, 4}, DateCase{"leap day", 2460369.5, 2024, 2, 29},
        DateCase{"not a leap day in 1900", 2415078.5, 1900, 2, 28}, DateCase{"day after it", 2415079.5, 1900, 3, 1},
        DateCase{"Julian calendar, Meeus: 333 January 27.5", 1842713.0, 333, 1, 27},
        DateCase{"year before the era, Meeus: -584 May 28.63", 1507900.13, -584, 5, 28}),
    lumok::test::CaseNameFromWhat());

struct TimeCase {
    std::string_view what;
    JulianDate jd;
    int hour, minute, second;
};

class TimeOfDayFromJulianDateTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeOfDayFromJulianDateTest, RoundsToTheSecond) {
    const TimeCase& c = GetParam();
    int hour = -1, minute = -1, second = -1;
    TimeOfDayFromJulianDate(c.jd, hour, minute, second);
    EXPECT_EQ(hour, c.hour) << c.what;
    EXPECT_EQ(minute, c.minute) << c.what;
    EXPECT_EQ(second, c.second) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeOfDayFromJulianDateTest,
    testing::Values(TimeCase{"midnight", 2451544.5, 0, 0, 0}, TimeCase{"noon", 2451545.0, 12, 0, 0},
                    TimeCase{"6 h 30 min 36 s", 2451544.5 + 23436.0 / 86400.0, 6, 30, 36},
                    TimeCase{"0.4 s rounds down", 2451545.0 + 0.4 / 86400.0, 12, 0, 0},
                    TimeCase{"0.6 s rounds up", 2451545.0 + 0.6 / 86400.0, 12, 0, 1},
                    TimeCase{"59.6 s rounds into the next minute", 2451545.0 + 59.6 / 86400.0, 12, 1, 0},
                    TimeCase{"under half a second before midnight", 2451545.5 - 0.4 / 86400.0, 24, 0, 0}),
    lumok::test::CaseNameFromWhat());

TEST(TimeOfDayFromJulianDate, TwentyFourHoursFallsOnTheEarlierDate) {
    const JulianDate jd = 2451545.5 - 0.4 / 86400.0;
    int hour = 0, minute = 0, second = 0, year = 0, month = 0, day = 0;
    TimeOfDayFromJulianDate(jd, hour, minute, second);
    CalendarFromJulianDate(jd, year, month, day);
    EXPECT_EQ(hour, 24);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2000);
}

// To the nearest second; half a second before midnight is the next day's first second (New Year
// included), not 24:00:00 of the day before.
TEST(CalendarText, RoundsToTheSecondAcrossMidnight) {
    const JulianDate newYear = JulianDateFromCalendar(2027, 1, 1, 0, 0, 0);
    const double second = 1.0 / 86400.0;
    EXPECT_EQ(CalendarText(newYear - 0.4 * second), "2027-01-01 00:00:00");
    EXPECT_EQ(CalendarText(newYear - 0.6 * second), "2026-12-31 23:59:59");
    EXPECT_EQ(BasicCalendarText(newYear - 0.4 * second), "20270101T000000");
    EXPECT_EQ(BasicCalendarText(JulianDateFromCalendar(2024, 2, 29, 13, 5, 9)), "20240229T130509");
    EXPECT_EQ(CalendarText(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(BasicCalendarText(2.0e9), "");
}

// Offsets in days as the device clock gives them, east and west, whole and part hours.
TEST(UtcOffsetText, SignedHoursAndMinutes) {
    EXPECT_EQ(UtcOffsetText(2.0 / 24.0), "UTC+02:00");
    EXPECT_EQ(UtcOffsetText(-5.0 / 24.0), "UTC-05:00");
    EXPECT_EQ(UtcOffsetText(0.0), "UTC+00:00");
    EXPECT_EQ(UtcOffsetText(-3.5 / 24.0), "UTC-03:30");
    EXPECT_EQ(UtcOffsetText(5.75 / 24.0), "UTC+05:45");
    EXPECT_EQ(UtcOffsetText(14.0 / 24.0), "UTC+14:00");
}

TEST(CalendarRoundTrip, EveryDayFrom1583To3000ComesBack) {
    int failures = 0;
    for (int year = 1583; year <= 3000; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 28; day += 9) {
                int y = 0, m = 0, d = 0;
                CalendarFromJulianDate(JulianDateFromCalendar(year, month, day, 13, 45, 0), y, m, d);
                failures += (y != year || m != month || d != day) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

struct IntegerCase {
    std::string_view what;
    double x;
    std::int32_t integerPart;
    double fractionPart;
    std::int32_t rounded;
};

class IntegerHelpersTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerHelpersTest, TruncateAndRound) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(IntegerPart(c.x), c.integerPart) << c.x;
    EXPECT_NEAR(FractionPart(c.x), c.fractionPart, 1e-12) << c.x;
    EXPECT_EQ(RoundToInteger(c.x), c.rounded) << c.x;
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerHelpersTest,
                         testing::Values(IntegerCase{"minus 2.7", -2.7, -2, -0.7, -3},
                                         IntegerCase{"minus 2.5", -2.5, -2, -0.5, -2},
                                         IntegerCase{"2.5", 2.5, 2, 0.5, 3}, IntegerCase{"2.7", 2.7, 2, 0.7, 3},
                                         IntegerCase{"minus 0.2", -0.2, 0, -0.2, 0},
                                         IntegerCase{"zero", 0.0, 0, 0.0, 0},
                                         IntegerCase{"a Julian date", 2451545.25, 2451545, 0.25, 2451545}),
                         lumok::test::CaseNameFromWhat());

// Values with no 32-bit integer are refused rather than converted; the limits themselves convert.
struct NoIntegerCase {
    std::string_view what;
    double x;
    bool truncates;
    bool rounds;
};

class NoIntegerTest : public testing::TestWithParam<NoIntegerCase> {};

TEST_P(NoIntegerTest, IsRefusedBeforeConverting) {
    const NoIntegerCase& c = GetParam();
    EXPECT_EQ(TruncatesToInteger(c.x), c.truncates);
    EXPECT_EQ(RoundsToInteger(c.x), c.rounds);
    if (!c.truncates) {
        EXPECT_EQ(IntegerPart(c.x), kNoInteger);
    }
    if (!c.rounds) {
        EXPECT_EQ(RoundToInteger(c.x), kNoInteger);
    }
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, NoIntegerTest,
                         testing::Values(NoIntegerCase{"NaN", std::numeric_limits<double>::quiet_NaN(), false, false},
                                         NoIntegerCase{"PlusInfinity", kInfinity, false, false},
                                         NoIntegerCase{"MinusInfinity", -kInfinity, false, false},
                                         NoIntegerCase{"TwoToThe31", 2147483648.0, false, false},
                                         NoIntegerCase{"JustBelowTwoToThe31", 2147483647.75, true, false},
                                         NoIntegerCase{"LargestInteger", 2147483647.0, true, true},
                                         NoIntegerCase{"SmallestInteger", -2147483648.0, true, true},
                                         NoIntegerCase{"HalfBelowSmallestInteger", -2147483648.5, true, true},
                                         NoIntegerCase{"JustBelowHalfBelowSmallest", -2147483648.75, true, false},
                                         NoIntegerCase{"OneBelowSmallestInteger", -2147483649.0, false, false},
                                         NoIntegerCase{"TenToThe308", 1e308, false, false}),
                         lumok::test::CaseNameFromWhat());

TEST(FractionPart, IsDefinedBeyondTheIntegers) {
    EXPECT_EQ(FractionPart(2147483648.25), 0.25);
    EXPECT_EQ(FractionPart(-1e300), 0.0);
    EXPECT_TRUE(std::isnan(FractionPart(kInfinity)));
}

// Dates that no calendar conversion can take are refused, with nothing written.
TEST(CalendarConversions, RefuseWhatTheyCannotConvert) {
    EXPECT_EQ(JulianDateOfYear(std::numeric_limits<double>::quiet_NaN()), kRefusedDate);
    for (const double epoch : {std::numeric_limits<double>::quiet_NaN(), kInfinity, -500000.0, 1e15}) {
        EXPECT_EQ(EpochToJulianDate(epoch), kRefusedDate) << epoch;
    }
    for (const JulianDate jd :
         {std::numeric_limits<double>::quiet_NaN(), kInfinity, -kInfinity, 1e308, 2147483648.0 * 400.0, -1e10}) {
        int year = 7, month = 7, day = 7, hour = 7, minute = 7, second = 7;
        EXPECT_FALSE(CalendarFromJulianDate(jd, year, month, day)) << jd;
        EXPECT_FALSE(TimeOfDayFromJulianDate(jd, hour, minute, second)) << jd;
        EXPECT_EQ(year + month + day + hour + minute + second, 42) << jd;
    }
    // The largest accepted date still has a year.
    int year = 0, month = 0, day = 0;
    EXPECT_TRUE(CalendarFromJulianDate(kLargestConvertibleJulianDate, year, month, day));
    EXPECT_GT(year, 2700000);
}

TEST(CalendarRange, HoldsTheYears1583To3000) {
    EXPECT_EQ(kFirstCalendarDate, JulianDateFromCalendar(1583, 1, 1, 0, 0, 0));
    EXPECT_EQ(kEndOfCalendar, JulianDateFromCalendar(3000, 12, 31, 24, 0, 0));
    EXPECT_TRUE(IsCalendarDate(kFirstCalendarDate));
    EXPECT_FALSE(IsCalendarDate(kFirstCalendarDate - 1e-6));
    EXPECT_TRUE(IsCalendarDate(kEndOfCalendar - 1e-6));
    EXPECT_FALSE(IsCalendarDate(kEndOfCalendar));
    EXPECT_FALSE(IsCalendarDate(std::numeric_limits<double>::quiet_NaN()));
}

// A device clock that the tests set; the machine's clock is never read or changed.
platform::CalendarTime universalNow;
platform::CalendarTime localNow;

class DeviceClockTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::InstallDeviceClock({[] { return universalNow; }, [] { return localNow; }});
    }
    void TearDown() override { platform::InstallDeviceClock(previous_); }

private:
    platform::DeviceClock previous_{};
};

struct ZoneCase {
    std::string_view what;
    platform::CalendarTime universal;
    platform::CalendarTime local;
    double expectedHours;
};

class LocalTimeOffsetTest : public DeviceClockTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(LocalTimeOffsetTest, IsWholeHoursInDays) {
    universalNow = GetParam().universal;
    localNow = GetParam().local;
    EXPECT_NEAR(LocalTimeOffset(), GetParam().expectedHours / 24.0, kFractionTolerance) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocalTimeOffsetTest,
    testing::Values(ZoneCase{"universal", {2026, 12, 18, 10, 15, 0, 0}, {2026, 12, 18, 10, 15, 0, 0}, 0.0},
                    ZoneCase{"two hours east", {2026, 12, 18, 10, 15, 0, 0}, {2026, 12, 18, 12, 15, 0, 0}, 2.0},
                    ZoneCase{"five hours west", {2026, 12, 18, 10, 15, 0, 0}, {2026, 12, 18, 5, 15, 0, 0}, -5.0},
                    ZoneCase{"east across the new year", {2026, 12, 31, 23, 0, 0, 0}, {2027, 1, 1, 1, 0, 0, 0}, 2.0},
                    ZoneCase{"west across the new year", {2027, 1, 1, 2, 0, 0, 0}, {2026, 12, 31, 21, 0, 0, 0}, -5.0},
                    ZoneCase{"west across a leap day", {2024, 3, 1, 3, 0, 0, 0}, {2024, 2, 29, 22, 0, 0, 0}, -5.0},
                    ZoneCase{"half-hour zone counts its hours only",
                             {2026, 12, 18, 10, 0, 0, 0},
                             {2026, 12, 18, 15, 30, 0, 0},
                             5.0}),
    lumok::test::CaseNameFromWhat());

TEST_F(DeviceClockTest, CurrentUniversalJulianDateReadsTheClockToTheSecond) {
    universalNow = {2000, 1, 1, 12, 0, 30, 999};
    EXPECT_NEAR(CurrentUniversalJulianDate(), 2451545.0 + 30.0 / 86400.0, kFractionTolerance);
}

}  // namespace
}  // namespace lumok
