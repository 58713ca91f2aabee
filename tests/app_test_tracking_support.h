#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/session/file_name_rule.h"
#include "app/session/position_average.h"
#include "app/session/prediction_results.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app/session/tracking_state.h"
#include "app/session/window_actions.h"
#include "app/views/view_set.h"
#include "app/views/view_transformation.h"
#include "elements/element_loader.h"
#include "elements/empty_entry.h"
#include "elements/satellite_catalogue.h"
#include "elements_test_support.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "platform/data_files.h"
#include "platform/device_clock.h"
#include "platform/documents_folder.h"
#include "platform/program_directory.h"
#include "platform/registry.h"
#include "platform_test_files.h"
#include "sky/observer.h"

namespace lumok::test {

namespace fs = std::filesystem;

// The device clock the tests read; the local clock runs two hours ahead.
inline platform::CalendarTime fakeUniversalTime{2000, 1, 1, 12, 0, 0, 0};

inline platform::CalendarTime FakeUniversal() { return fakeUniversalTime; }
inline platform::CalendarTime FakeLocal() {
    platform::CalendarTime local = fakeUniversalTime;
    local.hour += 2;
    return local;
}

// What the tick and the commands asked of the window.
struct WindowLog {
    std::vector<bool> invalidations;  // erase or not, in order
    int leaveFullScreen = 0;

    WindowActions Actions() {
        return {
            .invalidate = [this](bool erase) { invalidations.push_back(erase); },
            .leaveFullScreen = [this] { ++leaveFullScreen; },
        };
    }
};

// Catalogue numbers first, first + 1, ... in the three-line form.
inline std::string ElementText(int count, int first = 1) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += Group("SAT " + std::to_string(first + i), WithCatalogueNumber(kIssLine1, first + i),
                      WithCatalogueNumber(kIssLine2, first + i));
    }
    return text;
}

// Every test starts as the window's creation leaves the state, with the program, the store and the
// documents in a folder of its own, a clock of its own and no load listener.
class AppStateTest : public testing::Test {
protected:
    Session session_;
    ViewSet views_;

    // As the reader thread leaves it.
    void SetGpsReading(const GpsReading& reading) {
        const std::lock_guard guard(session_.gps.reading.lock);
        session_.gps.reading.reading = reading;
    }

    void SetUp() override {
        directory_ = test::MakeTemporaryFolder("lumok-app");
        ASSERT_FALSE(directory_.empty());
        programFolder_ = directory_ / "program";
        fs::create_directories(programFolder_);
        fs::create_directories(directory_ / "config");
        previousModule_ = platform::InstallProgramModulePath((programFolder_ / "lumok").string());
        previousRegistry_ = platform::InstallRegistryFile(directory_ / "config" / "registry.sqlite3");
        previousDocuments_ = platform::InstallDocumentsFolder(documentsFolder());
        platform::InstallUserDataFolder(userDataFolder());
        previousClock_ = platform::InstallDeviceClock({FakeUniversal, FakeLocal});
        previousListener_ = std::exchange(session_.catalogueLoaded, nullptr);
        fakeUniversalTime = {2000, 1, 1, 12, 0, 0, 0};
        ResetState();
        InstallEmptyEntry(session_.catalogue);
        session_.catalogue.count = 1;
        session_.catalogue.selected[0] = 1;
    }

    void TearDown() override {
        session_.catalogueLoaded = previousListener_;
        platform::InstallDeviceClock(previousClock_);
        platform::InstallUserDataFolder(std::nullopt);
        platform::InstallDocumentsFolder(previousDocuments_);
        platform::InstallRegistryFile(previousRegistry_);
        platform::InstallProgramModulePath(previousModule_);
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
        ResetState();
    }

    void ResetState() {
        // Every test is a run of its own: nothing reported yet.
        session_.refusedSaveReported = false;
        platform::TakeSetAsideStore();
        ResetTrackingState(session_);
        ResetCatalogue(session_.catalogue);
        session_.observer = DefaultObserver();
        session_.prediction = PredictionResults{};
        session_.settings = Settings{};
        session_.gps.gpsTracking = 1;
        session_.positionAverage = PositionAverage{};
        SetGpsReading(GpsReading{});
    }

    fs::path documentsFolder() const { return directory_ / "Documents"; }
    // The user's own data files (the selection, a city list of their own), read before the program's.
    fs::path userDataFolder() const { return directory_ / "user-data"; }

    fs::path Write(const fs::path& path, std::string_view bytes) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path directory_;
    fs::path programFolder_;

private:
    std::optional<std::string> previousModule_;
    fs::path previousRegistry_;
    std::optional<fs::path> previousDocuments_;
    platform::DeviceClock previousClock_{};
    ElementLoadListener previousListener_;
};

}  // namespace lumok::test
