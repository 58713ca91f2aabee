// The "Settings" dialog and what all dialogs share, driven through the real window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app_test_dialog_support.h"
#include "test_case_names.h"

namespace lumok::test {
namespace {

using platform::DialogKey;
using testing::ElementsAre;

enum : int {
    kUplink = 1001,
    kDownlink = 1002,
    kMinimumMagnitude = 1004,
    kTest = 1026,
    kStarsMag = 1048,
    kRefraction = 1049,
    kPredictVisible = 1050,
    kColors = 1055,
    kSwap = 1057,
    kFlares = 1061,
    kSgp8 = 1062,
    kPlanets = 1064,
};

using SettingsDialogTest = DialogTest;

TEST_F(SettingsDialogTest, CoversTheMainWindowModallyWithOkAndCancel) {
    std::optional<platform::OpenDialogFacts> facts;
    RunDialogCommand(kSettingsCommand, [&facts] {
        facts = platform::TopDialogFacts();
        platform::ClickDialogControl(platform::kOkCommand);
    });
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->title, "Settings");
    EXPECT_TRUE(facts->modal);
    EXPECT_THAT(facts->buttons, ElementsAre("OK", "Cancel"));
    const platform::Rect window = platform::MainWindowGeometry();
    EXPECT_EQ(facts->geometry.left, window.left);
    EXPECT_EQ(facts->geometry.top, window.top);
    EXPECT_EQ(facts->geometry.right, window.right);
    EXPECT_EQ(facts->geometry.bottom, window.bottom);
    EXPECT_TRUE(unanswered_.empty());
    // Back to the report, as after every dialog.
    EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
}

TEST_F(SettingsDialogTest, EscapeAndCancelCloseItUnchangedAndEnterAccepts) {
    session_.settings.satPredictMag = 7;
    RunDialogCommand(kSettingsCommand, [] {
        platform::PasteIntoDialogControl(kMinimumMagnitude, "3");
        platform::PressDialogKey(DialogKey::escape);
    });
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_EQ(session_.settings.satPredictMag, 7);

    RunDialogCommand(kSettingsCommand, [] {
        platform::PasteIntoDialogControl(kMinimumMagnitude, "3");
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_EQ(session_.settings.satPredictMag, 7);

    RunDialogCommand(kSettingsCommand, [] {
        platform::PasteIntoDialogControl(kMinimumMagnitude, "3");
        platform::PressDialogKey(DialogKey::enter);
    });
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_EQ(session_.settings.satPredictMag, 3);
}

TEST_F(SettingsDialogTest, OpensWithTheSettingsInTheirFormats) {
    session_.settings.uplink = 145.825;
    session_.settings.downlink = 435.5;
    session_.settings.satPredictMag = 12;
    session_.settings.iridiumFlares = true;
    session_.settings.swapNorthSouth = false;
    session_.settings.predictVisibleOnly = true;
    session_.settings.applyRefraction = false;
    session_.settings.modelFamily = ModelFamily::sgp8;
    session_.settings.showPlanets = true;
    session_.settings.lightReportColours = false;
    session_.settings.starsMag = 3;
    session_.settings.modelComparison = true;
    struct Seen {
        std::string uplink, downlink, magnitude, starsMag;
        int starsMagIndex = -1;
        bool flares = false, swap = true, visible = false, refraction = true, sgp8 = false, planets = false,
             colors = true, test = false;
    } seen;
    RunDialogCommand(kSettingsCommand, [&seen] {
        seen = {Text(kUplink),
                Text(kDownlink),
                Text(kMinimumMagnitude),
                Text(kStarsMag),
                platform::SelectedListEntry(kStarsMag),
                platform::IsControlChecked(kFlares),
                platform::IsControlChecked(kSwap),
                platform::IsControlChecked(kPredictVisible),
                platform::IsControlChecked(kRefraction),
                platform::IsControlChecked(kSgp8),
                platform::IsControlChecked(kPlanets),
                platform::IsControlChecked(kColors),
                platform::IsControlChecked(kTest)};
        platform::ClickDialogControl(platform::kOkCommand);
    });
    session_.settings.modelComparison = false;
    EXPECT_EQ(seen.uplink, "145.825");
    EXPECT_EQ(seen.downlink, "435.5");
    EXPECT_EQ(seen.magnitude, "12");
    EXPECT_EQ(seen.starsMagIndex, 3);
    EXPECT_EQ(seen.starsMag, "3");
    EXPECT_TRUE(seen.flares);
    EXPECT_FALSE(seen.swap);
    EXPECT_TRUE(seen.visible);
    EXPECT_FALSE(seen.refraction);
    EXPECT_TRUE(seen.sgp8);
    EXPECT_TRUE(seen.planets);
    EXPECT_FALSE(seen.colors);
    EXPECT_TRUE(seen.test);
}

// The frequencies as they are held: the shortest text that reads back as the same number, never float noise
// or an exponent, and "OK" without a change keeps each to the last bit.
struct ShownFrequencyCase {
    const char* what;
    double held;
    const char* shown;
};

class SettingsShownFrequencyTest : public DialogTest, public testing::WithParamInterface<ShownFrequencyCase> {};

TEST_P(SettingsShownFrequencyTest, ShowsTheHeldValueAndOkKeepsIt) {
    const ShownFrequencyCase& c = GetParam();
    session_.settings.uplink = c.held;
    session_.settings.downlink = c.held;
    std::string uplink, downlink;
    RunDialogCommand(kSettingsCommand, [&] {
        uplink = Text(kUplink);
        downlink = Text(kDownlink);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(uplink, c.shown);
    EXPECT_EQ(downlink, c.shown);
    EXPECT_EQ(session_.settings.uplink, c.held);
    EXPECT_EQ(session_.settings.downlink, c.held);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, SettingsShownFrequencyTest,
                         testing::Values(ShownFrequencyCase{"TwoDecimals", 145.85, "145.85"},
                                         ShownFrequencyCase{"AWholeNumber", 435.0, "435"},
                                         ShownFrequencyCase{"MoreDigitsThanSix", 437.8000125, "437.8000125"},
                                         ShownFrequencyCase{"TheHighestWithoutAnExponent", 10000000.0, "10000000"},
                                         // Frequencies.txt's values are read whole: no single-precision noise.
                                         ShownFrequencyCase{"AValueFromTheFrequencyFile", 145.85, "145.85"}),
                         lumok::test::CaseNameFromWhat());

// What "OK" makes of the fields, read back from the store.
struct FieldCase {
    const char* what;
    const char* uplink;
    const char* downlink;
    const char* magnitude;
    double storedUplink;
    double storedDownlink;
    int storedMagnitude;
};

class SettingsFieldTest : public DialogTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(SettingsFieldTest, OkStoresTheFieldsAfterTheRangeRules) {
    const FieldCase& c = GetParam();
    RunDialogCommand(kSettingsCommand, [&c] {
        platform::PasteIntoDialogControl(kUplink, c.uplink);
        platform::PasteIntoDialogControl(kDownlink, c.downlink);
        platform::PasteIntoDialogControl(kMinimumMagnitude, c.magnitude);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_DOUBLE_EQ(session_.settings.uplink, c.storedUplink);
    session_.settings = Settings{};
    session_.settings.uplink = session_.settings.downlink = 0.0;
    session_.settings.satPredictMag = -1;
    LoadSettings(session_);
    EXPECT_DOUBLE_EQ(session_.settings.uplink, c.storedUplink);
    EXPECT_DOUBLE_EQ(session_.settings.downlink, c.storedDownlink);
    EXPECT_EQ(session_.settings.satPredictMag, c.storedMagnitude);
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsFieldTest,
                         testing::Values(
                             // Read whole as double precision, not cut to 7 characters in single precision (10489.5).
                             FieldCase{"WholeTenGigahertzDownlink", "145.8250", "10489.550", "20", 145.825, 10489.55,
                                       20},
                             FieldCase{"MagnitudeAboveTwentyIsTwenty", "145.9", "435.1", "25", 145.9, 435.1, 20},
                             FieldCase{"NegativeMagnitudeReadsAsZero", "145.9", "435.1", "-3", 145.9, 435.1, 0},
                             FieldCase{"FrequenciesOutOfRangeTakeTheDefaults", "0.5", "20000000", "5", 138.0, 130.0, 5},
                             FieldCase{"UnreadableTextsReadAsZero", "abc", "nan", "x", 138.0, 130.0, 0},
                             FieldCase{"TheLimitsThemselvesStay", "1", "10000000", "0", 1.0, 10000000.0, 0}),
                         lumok::test::CaseNameFromWhat());

TEST_F(SettingsDialogTest, FrequencyFieldsTakeOnlyDigitsFromTheKeyboard) {
    session_.settings.uplink = 145.5;
    std::string typed;
    RunDialogCommand(kSettingsCommand, [&typed] {
        platform::TypeIntoDialogControl(kUplink, "1,5-x9");
        typed = Text(kUplink);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    // The decimal point came from the dialog's own text.
    EXPECT_EQ(typed, "145.5159");
    EXPECT_DOUBLE_EQ(session_.settings.uplink, 145.5159);
}

TEST_F(SettingsDialogTest, OkStoresTheBoxesAndTheStarMagnitude) {
    session_.settings.starsMag = 5;
    session_.settings.modelComparison = false;
    RunDialogCommand(kSettingsCommand, [] {
        for (int box : {kFlares, kSwap, kPredictVisible, kRefraction, kSgp8, kPlanets, kColors, kTest}) {
            platform::ClickDialogControl(box);
        }
        platform::ChooseListEntry(kStarsMag, 2);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_TRUE(session_.settings.modelComparison);
    session_.settings.modelComparison = false;
    session_.settings = Settings{};
    LoadSettings(session_);
    EXPECT_TRUE(session_.settings.iridiumFlares);
    EXPECT_TRUE(session_.settings.swapNorthSouth);
    EXPECT_TRUE(session_.settings.predictVisibleOnly);
    EXPECT_TRUE(session_.settings.applyRefraction);
    EXPECT_EQ(session_.settings.modelFamily, ModelFamily::sgp8);
    EXPECT_TRUE(session_.settings.showPlanets);
    EXPECT_TRUE(session_.settings.lightReportColours);
    EXPECT_EQ(session_.settings.starsMag, 2);
}

// A stored magnitude that the list does not offer selects nothing; "OK" keeps it rather than storing -1.
TEST_F(SettingsDialogTest, AStarMagnitudeOutsideTheListIsKept) {
    session_.settings.starsMag = 9;
    int selected = 0;
    RunDialogCommand(kSettingsCommand, [&selected] {
        selected = platform::SelectedListEntry(kStarsMag);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(session_.settings.starsMag, 9);
}

}  // namespace
}  // namespace lumok::test
