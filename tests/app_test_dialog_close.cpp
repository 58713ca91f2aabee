// Every dialog with its fields changed and then closed without "OK": the session and the store stay as they
// were.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "app/session/session.h"
#include "app_test_dialog_support.h"
#include "elements/satellite_catalogue.h"
#include "test_case_names.h"

namespace lumok::test {
namespace {

using platform::ChooseListEntry;
using platform::ClickDialogControl;
using platform::PasteIntoDialogControl;

// A person's changes in one dialog, by its controls' identifiers.
struct ChangeCase {
    const char* what;
    int command;
    void (*change)();
};

void ChangeSettings() {
    PasteIntoDialogControl(1001, "435.5");  // uplink
    PasteIntoDialogControl(1002, "145.8");  // downlink
    PasteIntoDialogControl(1004, "3");      // minimum magnitude
    ClickDialogControl(1049);               // refraction
    ClickDialogControl(1061);               // Iridium flares
    ChooseListEntry(1048, 2);               // stars' magnitude
}

void ChangePosition() {
    ChooseListEntry(1044, 1);            // a city
    PasteIntoDialogControl(1000, "12");  // latitude
    PasteIntoDialogControl(1001, "34");  // longitude
    PasteIntoDialogControl(1002, "56");  // altitude
    ClickDialogControl(1016);            // "Calc"
}

void ChangeSelection() {
    ClickDialogControl(1029);  // "Sel./Desel." clears every row
    platform::ClickRowCheckBox(1021, 3);
    platform::ClickRow(1021, 3);
}

void ChangePrediction() {
    PasteIntoDialogControl(1000, "7");  // hours
    platform::ChoosePickerDate(1020, {2027, 3, 4});
}

void ChangeTime() {
    platform::ChoosePickerTime(1020, {3, 4, 5});  // pauses the dialog's clock
    platform::ChoosePickerDate(1030, {2027, 1, 2});
    ClickDialogControl(1038);  // "x60 sim time"
    ClickDialogControl(1058);  // "Calc."
}

void ChangeDownload() {
    PasteIntoDialogControl(1071, "https://elements.example/%s.txt");
    ChooseListEntry(1059, 4);
}

void ChangeGps() {
    ChooseListEntry(1054, 4);  // port
    ChooseListEntry(1056, 7);  // speed
    ClickDialogControl(1049);  // "Track GPS"
    ClickDialogControl(1059);  // "Auto Compass"
    ClickDialogControl(1063);  // "Another reading from GPS"
}

void ChangeRadio() {
    ClickDialogControl(1101);                     // "Tune the radio"
    PasteIntoDialogControl(1102, "rig.example");  // its host
    PasteIntoDialogControl(1103, "4999");         // its port
    ClickDialogControl(1111);                     // "Point the rotator"
    PasteIntoDialogControl(1115, "12.5");         // minimum elevation
    ChooseListEntry(1121, 2);                     // azimuth range
}

constexpr std::array kChanges{
    ChangeCase{"Settings", kSettingsCommand, ChangeSettings},
    ChangeCase{"Position", kLocationCommand, ChangePosition},
    ChangeCase{"Selection", kSatSelectCommand, ChangeSelection},
    ChangeCase{"Prediction", kPredictCommand, ChangePrediction},
    ChangeCase{"Time", kClockCommand, ChangeTime},
    ChangeCase{"Download", kGetLastCommand, ChangeDownload},
    ChangeCase{"Gps settings", kGpsSettingsCommand, ChangeGps},
    ChangeCase{"Radio", kRadioCommand, ChangeRadio},
};

// Every dialog offers a way out: its "Cancel" button and Escape close it; a dialog left open is closed
// without an answer, as the title bar's close does.
enum class Closing { cancelButton, escape, withoutAnAnswer };

// What the dialogs could change of the session, as it stood.
struct SessionFacts {
    Settings settings;
    TrackingState tracking;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    std::vector<std::int32_t> marks;
    std::size_t results = 0;
    std::int32_t workingSet = 0;  // the catalogue number
    int gpsTracking = 0;
};

SessionFacts FactsOf(const Session& session) {
    return {session.settings,
            session.tracking,
            session.observer.latitude,
            session.observer.longitude,
            session.observer.altitude,
            session.catalogue.selected,
            session.prediction.table.results.size(),
            session.trackingWorkingSet.catnr,
            session.gps.gpsTracking};
}

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class DialogCloseTest : public DialogTest, public testing::WithParamInterface<std::tuple<ChangeCase, Closing>> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Write(programFolder_ / "Cities.loc", "Reykjavik -21.8174 64.1265 61\nWellington 174.7762 -41.2865 20\n");
        OpenSample();
        Tick();
    }

    fs::path StoreFile() const { return directory_ / "config" / "registry.sqlite3"; }
};

TEST_P(DialogCloseTest, LeavesTheSessionAndTheStoreAsTheyWere) {
    const auto& [changes, closing] = GetParam();
    const SessionFacts before = FactsOf(session_);
    const std::string storedBefore = FileBytes(StoreFile());
    ASSERT_FALSE(storedBefore.empty());
    RunDialogCommand(changes.command, [&changes, closing] {
        changes.change();
        if (closing == Closing::cancelButton) {
            platform::ClickDialogControl(platform::kCancelCommand);
        } else if (closing == Closing::escape) {
            platform::PressDialogKey(platform::DialogKey::escape);
        }
    });
    EXPECT_EQ(unanswered_.empty(), closing != Closing::withoutAnAnswer);
    const SessionFacts after = FactsOf(session_);
    EXPECT_TRUE(after.settings == before.settings);
    EXPECT_TRUE(after.tracking == before.tracking);
    EXPECT_EQ(after.latitude, before.latitude);
    EXPECT_EQ(after.longitude, before.longitude);
    EXPECT_EQ(after.altitude, before.altitude);
    EXPECT_TRUE(after.marks == before.marks);
    EXPECT_EQ(after.results, before.results);
    EXPECT_EQ(after.workingSet, before.workingSet);
    EXPECT_EQ(after.gpsTracking, before.gpsTracking);
    EXPECT_TRUE(FileBytes(StoreFile()) == storedBefore);
}

std::string CaseName(const testing::TestParamInfo<DialogCloseTest::ParamType>& tested) {
    const ChangeCase& changes = std::get<ChangeCase>(tested.param);
    const Closing closing = std::get<Closing>(tested.param);
    constexpr std::array<const char*, 3> kClosingNames{"_Cancel", "_Escape", "_WithoutAnAnswer"};
    return ReadableCaseName(changes.what) + kClosingNames.at(static_cast<std::size_t>(closing));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCloseTest,
                         testing::Combine(testing::ValuesIn(kChanges),
                                          testing::Values(Closing::cancelButton, Closing::escape,
                                                          Closing::withoutAnAnswer)),
                         CaseName);

}  // namespace
}  // namespace lumok::test
