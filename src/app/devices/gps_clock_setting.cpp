#include "app/devices/gps_clock_setting.h"

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "app/session/session.h"
#include "gps/gps_reader.h"
#include "platform/message_box.h"
#include "platform/system_clock.h"
#include "platform/tick_count.h"

namespace lumok {
namespace {

namespace chrono = std::chrono;

constexpr std::string_view kTurnTrackingOnText = "Turn GPS tracking on!";
constexpr std::string_view kWarningCaption = "Warning";
constexpr std::string_view kClockSetText = "Clock set to GPS atomic time!!!";
constexpr std::string_view kTimeCaption = "Time";
constexpr std::string_view kClockNotSetText = "Clock not set!!";
constexpr std::string_view kNoGpsTimeReason = "No GPS date and time has been received.";

constexpr std::uint32_t kCommandMs = 10;

std::optional<chrono::sys_days> DayOf(int year, int month, int day) {
    const chrono::year_month_day date{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                      chrono::day{static_cast<unsigned>(day)}};
    if (year <= 0 || month < 1 || month > 12 || day < 1 || !date.ok()) {
        return std::nullopt;
    }
    return chrono::sys_days{date};
}

platform::CalendarTime CalendarOf(chrono::sys_seconds instant) {
    const chrono::sys_days day = chrono::floor<chrono::days>(instant);
    const chrono::year_month_day date{day};
    const chrono::hh_mm_ss time{instant - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            0};
}

std::optional<chrono::sys_seconds> InstantOf(const platform::CalendarTime& time) {
    const std::optional<chrono::sys_days> day = DayOf(time.year, time.month, time.day);
    if (!day) {
        return std::nullopt;
    }
    return *day + chrono::hours{time.hour} + chrono::minutes{time.minute} + chrono::seconds{time.second};
}

void RefuseSetting(std::string_view reason) {
    platform::ShowMessageBox(std::string(kClockNotSetText) + "\n" + std::string(reason), "",
                             platform::MessageIcon::none);
}

}  // namespace

std::optional<ClockSettingPlan> PlanClockSetting(const GpsReading& reading, std::uint32_t nowTickMs) {
    const std::optional<chrono::sys_days> day = DayOf(reading.year, reading.month, reading.day);
    if (!day) {
        return std::nullopt;
    }
    ClockSettingPlan plan;
    plan.elapsedMs = nowTickMs - reading.timeTick + kCommandMs;
    // In whole milliseconds, so that the wait comes out exact.
    const std::uint64_t nextMs = std::uint64_t{plan.elapsedMs} + std::uint64_t(reading.utcSecond) * 1000 +
                                 std::uint64_t(reading.utcHundredths) * 10 + 999;
    plan.nextSecond = static_cast<double>(nextMs) / 1000.0;
    plan.waitMs = static_cast<std::uint32_t>(1000 - nextMs % 1000);
    const chrono::sys_seconds instant = *day + chrono::hours{reading.utcHour} + chrono::minutes{reading.utcMinute} +
                                        chrono::seconds{static_cast<std::int64_t>(nextMs / 1000)};
    plan.universal = CalendarOf(instant);
    return plan;
}

std::optional<ClockSettingFigures> SetClockFromGps(const GpsReaderControl& gps) {
    if (gps.gpsTracking != 1) {
        platform::ShowMessageBox(kTurnTrackingOnText, kWarningCaption, platform::MessageIcon::none);
        return std::nullopt;
    }
    const platform::CalendarTime before = platform::ReadUniversalTime();
    const std::optional<ClockSettingPlan> plan = PlanClockSetting(CopyGpsReading(gps.reading), platform::TickCountMs());
    if (!plan) {
        RefuseSetting(kNoGpsTimeReason);
        return std::nullopt;
    }
    std::this_thread::sleep_for(chrono::milliseconds{plan->waitMs});
    const platform::ClockSetting setting = platform::SetSystemClock(plan->universal);
    if (!setting.set) {
        RefuseSetting(setting.reason);
        return std::nullopt;
    }
    platform::ShowMessageBox(kClockSetText, kTimeCaption, platform::MessageIcon::none);
    ClockSettingFigures figures;
    const std::optional<chrono::sys_seconds> old = InstantOf(before);
    const std::optional<chrono::sys_seconds> now = InstantOf(plan->universal);
    if (old && now) {
        figures.delaySeconds = static_cast<double>((*now - *old).count());
    }
    figures.operationSeconds = plan->elapsedMs / 1000.0;
    return figures;
}

}  // namespace lumok
