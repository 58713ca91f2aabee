// The report's radio row: below the last row while the radio or the rotator is switched on.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/devices/radio_tracking.h"
#include "app/session/settings.h"
#include "app/views/drawing_resources.h"
#include "app/views/report_view.h"
#include "app_test_main_window_support.h"
#include "platform/window/main_window.h"
#include "radio_test_daemons.h"

namespace lumok::test {
namespace {

class ReportRadioRowTest : public MainWindowTest {
protected:
    void TearDown() override {
        session_.radio.Stop();
        MainWindowTest::TearDown();
    }
};

int LowestRow(const ReportPage& page) {
    int lowest = 0;
    for (const ReportLine& line : page.lines) {
        lowest = std::max(lowest, line.y);
    }
    return lowest;
}

TEST_F(ReportRadioRowTest, SaysTheLinksStateBelowTheLastRowWhileEitherIsOn) {
    SilentListener rig;
    StartWindow();
    OpenSample();
    Tick();
    const ReportPage without = views_.Report().Page(session_);
    EXPECT_FALSE(FindLine(without, "Radio").has_value());
    const int lastRow = LowestRow(without);

    session_.settings.rigEnabled = true;
    session_.settings.rigHost = MakeAddressSetting(rig.Address().host);
    session_.settings.rigPort = rig.Address().port;
    ApplyRadioSettings(session_);
    ASSERT_TRUE(WaitUntil([this] { return session_.radio.RigStatus().state == LinkState::silent; }));
    Tick();
    const ReportPage with = views_.Report().Page(session_);
    const std::optional<ReportLine> row = FindLine(with, "Radio no answer");
    ASSERT_TRUE(row.has_value());
    EXPECT_GT(row->y, lastRow);
    EXPECT_LE(row->y + kNormalFont.height, platform::MainWindowClientSize().height);
    // The radio rows' blue of the dark scheme.
    EXPECT_TRUE(BandHolds({0, row->y, 240, row->y + kNormalFont.height}, {100, 150, 250}));
}

// Nothing is sent while the clock is not the real one: the row says so whatever the links' state.
TEST_F(ReportRadioRowTest, SaysTheLinksAreIdleWhileTheClockIsPausedOrFaster) {
    SilentListener rig;
    SilentListener rotator;
    StartWindow();
    OpenSample();
    const struct {
        bool rig;
        bool rotator;
        const char* text;
    } cases[] = {
        {true, false, "Radio idle (simulated time)"},
        {false, true, "Rotator idle (simulated time)"},
        {true, true, "Radio and rotator idle (simulated time)"},
    };
    for (const auto& c : cases) {
        session_.settings.rigEnabled = c.rig;
        session_.settings.rigHost = MakeAddressSetting(rig.Address().host);
        session_.settings.rigPort = rig.Address().port;
        session_.settings.rotatorEnabled = c.rotator;
        session_.settings.rotHost = MakeAddressSetting(rotator.Address().host);
        session_.settings.rotPort = rotator.Address().port;
        ApplyRadioSettings(session_);
        for (const TimeMode mode : {TimeMode::Paused, TimeMode::Speed1, TimeMode::Speed60}) {
            session_.tracking.timeMode = mode;
            Tick();
            EXPECT_TRUE(FindLine(views_.Report().Page(session_), c.text)) << c.text << " " << static_cast<int>(mode);
        }
        session_.tracking.timeMode = TimeMode::RealTime;
        Tick();
        EXPECT_FALSE(FindLine(views_.Report().Page(session_), c.text)) << c.text;
    }
}

}  // namespace
}  // namespace lumok::test
