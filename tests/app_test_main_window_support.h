#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/kept_selections.h"
#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app/shell/main_window.h"
#include "app/views/drawing_resources.h"
#include "app/views/report_view.h"
#include "app_test_tracking_support.h"
#include "child_probe.h"
#include "platform/file_open_dialog.h"
#include "platform/message_box.h"
#include "platform/serial_port_table.h"
#include "platform/window/application.h"
#include "platform/window/back_buffer.h"
#include "platform/window/bitmap.h"
#include "platform/window/document_viewer.h"
#include "platform/window/main_window.h"
#include "platform/window/text.h"
#include "platform/window/window_driver.h"
#include "sky/view_propagation.h"

namespace lumok::test {

// The documents the help command asked the desktop to show.
inline std::vector<std::string> openedDocuments;

inline bool RecordDocument(std::string_view path) {
    openedDocuments.emplace_back(path);
    return true;
}

// The bundled sample, copied beside the test programs.
inline std::filesystem::path SampleElementFile() { return std::filesystem::absolute("elements/sample.tle"); }

// The selection that the selection file keeps for the element file, or nothing.
inline std::optional<KeptSelection> KeptSelectionOf(const std::filesystem::path& selectionFile,
                                                    const std::filesystem::path& elementFile) {
    std::ifstream file(selectionFile, std::ios::binary);
    const KeptSelections kept =
        ReadKeptSelections(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    const KeptSelection* found = FindKeptSelection(kept, std::filesystem::canonical(elementFile).string());
    return found ? std::optional<KeptSelection>(*found) : std::nullopt;
}

// Near the sample's epochs (2026 August 23 to 28), so that its element sets are a few days old.
inline constexpr platform::CalendarTime kNearSampleEpochs{2026, 8, 28, 12, 0, 0, 0};

// The real main window on Qt's off-screen platform, with the program, the store and the clock of
// AppStateTest, no serial device behind COM1, every dialog answered at once and the timers ticking only when
// a test fires them.
class MainWindowTest : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        ASSERT_TRUE(platform::StartHeadlessApplication(HeadlessTestScreen()));
        // The tests tick the tracking timer themselves: a slow start-up's real second adds no tick.
        platform::SetTimerTicks(platform::TimerTicks::onlyWhenFired);
        platform::SetSerialPortDevice("COM1:", (directory_ / "no-such-port").string());
        // The skins beside the test programs stand beside the test's program too.
        fs::create_directory_symlink(fs::absolute("skins"), programFolder_ / "skins");
        previousOpener_ = platform::InstallDocumentOpener(RecordDocument);
        openedDocuments.clear();
        fakeUniversalTime = kNearSampleEpochs;
    }

    void TearDown() override {
        if (platform::MainWindowExists()) {
            platform::DestroyMainWindow();
        }
        platform::ProcessEvents();
        platform::ReleaseBackBuffer();
        platform::ReleaseFonts();
        platform::SetTimerTicks(platform::TimerTicks::onTheClock);
        platform::AnswerFileDialogsWith(std::nullopt);
        platform::InstallDocumentOpener(previousOpener_);
        platform::SetSerialPortDevice("COM1:", "");
        // Other tests of this program see console message boxes and no file dialog.
        platform::InstallMessageBoxHandler(nullptr);
        platform::InstallFileOpenHandler(nullptr);
        AppStateTest::TearDown();
    }

    // The window as the program starts it, with the messages of its creation taken.
    void StartWindow() {
        ASSERT_TRUE(CreateMainWindow(session_, views_));
        platform::ProcessEvents();
        startMessages_ = platform::TakeAnsweredMessageBoxes();
    }

    // The sample through File, "Open", with the messages taken.
    void OpenSample() {
        platform::AnswerFileDialogsWith(SampleElementFile().string());
        ASSERT_TRUE(platform::TriggerMenuCommand(kOpenCommand));
        platform::ProcessEvents();
        openMessages_ = platform::TakeAnsweredMessageBoxes();
    }

    // One tick of the tracking timer and the repaint it asks for.
    static void Tick() {
        ASSERT_TRUE(platform::FireTimer(kTrackingTimerId));
        platform::UpdateMainWindowNow();
    }

    // The clock paused at the instant, then the view entered by its button and repainted.
    void ShowViewAt(int command, JulianDate jd) {
        session_.tracking.timeMode = TimeMode::Paused;
        session_.tracking.pauseTime = jd;
        session_.tracking.currentTime = jd;
        ExecuteCommand(session_, views_, command);
        platform::UpdateMainWindowNow();
    }

    std::vector<platform::AnsweredMessageBox> startMessages_;
    std::vector<platform::AnsweredMessageBox> openMessages_;

private:
    platform::DocumentOpener previousOpener_ = nullptr;
};

// The report line whose text begins so, or nothing.
inline std::optional<ReportLine> FindLine(const ReportPage& page, std::string_view start) {
    for (const ReportLine& line : page.lines) {
        if (line.text.starts_with(start)) {
            return line;
        }
    }
    return std::nullopt;
}

// The sample's ISS and a geostationary satellite: one that crosses the views, one that stands still.
inline const std::string kIssAndGeostationarySets =
    Group("ISS (ZARYA)", "1 25544U 98067A   26239.53072227  .00008959  00000+0  16667-3 0  9999",
          "2 25544  51.6325 306.9725 0007720  89.1136 271.0737 15.49656235582817") +
    Group("INTELSAT 10-02", "1 28358U 04022A   26240.32500987 -.00000011  00000+0  00000+0 0  9993",
          "2 28358   0.0575 268.7159 0000220 283.5420 260.3047  1.00271815 81276");
inline constexpr std::int32_t kIss = 0;
inline constexpr std::int32_t kGeostationary = 1;

// The back buffer's pixel, or a colour no view draws where there is none.
inline platform::Rgb PixelAt(int x, int y) { return platform::ReadPixel({x, y}).value_or(platform::Rgb{1, 2, 3}); }

// Where the map view places the catalogue entry at the instant; nothing when it has no place there.
inline std::optional<Pixel> MapPixelOf(const SatelliteCatalogue& catalogue, std::int32_t entry, JulianDate jd) {
    const ElementSet* set = CatalogueEntry(catalogue, entry);
    GeodeticPoint point;
    Vector position;
    Vector velocity;
    Pixel pixel;
    if (set == nullptr ||
        !PropagateToGround(Propagator(*set, ModelFamily::sgp4), point, position, velocity, pixel, jd, 480, 640)) {
        return std::nullopt;
    }
    return pixel;
}

// How many pixels of the skin's square about the centre show the skin's own pixel there.
inline int SkinMatches(const platform::Bitmap& skin, Pixel centre) {
    int matches = 0;
    for (int y = 0; y < skin.height; ++y) {
        for (int x = 0; x < skin.width; ++x) {
            const platform::Rgb wanted = skin.At(x, y);
            if (wanted != kColourKey &&
                PixelAt(centre.x - skin.width / 2 + x, centre.y - skin.height / 2 + y) == wanted) {
                ++matches;
            }
        }
    }
    return matches;
}

// The skin's pixels that are not the colour key.
inline int SkinPixels(const platform::Bitmap& skin) {
    int drawn = 0;
    for (const platform::Rgb& pixel : skin.pixels) {
        drawn += pixel == kColourKey ? 0 : 1;
    }
    return drawn;
}

// Whether some back-buffer pixel of the band has exactly that colour.
inline bool BandHolds(platform::Rect band, platform::Rgb colour) {
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) {
            if (platform::ReadPixel({x, y}) == colour) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace lumok::test
