// The "Radio" dialog: the switches, daemons, steps and park position stored on "OK", the links brought in
// line, and the tests of an address run off the window's thread.

#include <gtest/gtest.h>

#include <string>

#include "app/devices/radio_tracking.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app_test_dialog_support.h"
#include "radio/rotator_kind.h"
#include "radio_test_daemons.h"

namespace lumok::test {
namespace {

enum : int {
    kRigBox = 1101,
    kRigHost = 1102,
    kRigPort = 1103,
    kSplitBox = 1104,
    kRigStep = 1105,
    kRigTest = 1106,
    kRotBox = 1111,
    kRotHost = 1112,
    kRotPort = 1113,
    kRotStep = 1114,
    kMinElevation = 1115,
    kParkAzimuth = 1116,
    kParkElevation = 1117,
    kRotTest = 1118,
    kState = 1120,
    kAzimuthRange = 1121,
    kElevationRange = 1122,
    kSpeed = 1123,
    kPreposition = 1124,
};

class RadioDialogTest : public DialogTest {
protected:
    void TearDown() override {
        session_.radio.Stop();
        DialogTest::TearDown();
    }
};

TEST_F(RadioDialogTest, OpensWithTheSettingsAndStoresWhatOkTakes) {
    std::string rigHost, rigPort, rotPort, state;
    bool rigOn = true;
    RunDialogCommand(kRadioCommand, [&] {
        rigHost = Text(kRigHost);
        rigPort = Text(kRigPort);
        rotPort = Text(kRotPort);
        rigOn = platform::IsControlChecked(kRigBox);
        state = Text(kState);
        platform::ClickDialogControl(kRotBox);
        platform::ClickDialogControl(kSplitBox);
        platform::PasteIntoDialogControl(kRotHost, "127.0.0.1");
        platform::PasteIntoDialogControl(kRotPort, "4600");
        platform::PasteIntoDialogControl(kRigStep, "25");
        platform::PasteIntoDialogControl(kRotStep, "1.5");
        platform::PasteIntoDialogControl(kMinElevation, "10");
        platform::PasteIntoDialogControl(kParkAzimuth, "180");
        platform::PasteIntoDialogControl(kParkElevation, "95");  // beyond the zenith: kept as it was
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_EQ(rigHost, "localhost");
    EXPECT_EQ(rigPort, "4532");
    EXPECT_EQ(rotPort, "4533");
    EXPECT_FALSE(rigOn);
    EXPECT_EQ(state, "Radio: off\nRotator: off");
    // The rotator's link runs at once; nobody is there.
    EXPECT_EQ(session_.radio.Settings().rotator, (HamlibAddress{"127.0.0.1", 4600}));
    EXPECT_FALSE(session_.radio.Settings().rig.has_value());
    session_.radio.Stop();

    session_.settings = Settings{};
    ASSERT_GE(LoadSettings(session_), 0);
    EXPECT_FALSE(session_.settings.rigEnabled);
    EXPECT_TRUE(session_.settings.splitUplink);
    EXPECT_TRUE(session_.settings.rotatorEnabled);
    EXPECT_EQ(AddressText(session_.settings.rotHost), "127.0.0.1");
    EXPECT_EQ(session_.settings.rotPort, 4600);
    EXPECT_DOUBLE_EQ(session_.settings.rigStep, 25.0);
    EXPECT_DOUBLE_EQ(session_.settings.rotStep, 1.5);
    EXPECT_DOUBLE_EQ(session_.settings.rotMinElevation, 10.0);
    EXPECT_DOUBLE_EQ(session_.settings.parkAzimuth, 180.0);
    EXPECT_DOUBLE_EQ(session_.settings.parkElevation, 0.0);
}

TEST_F(RadioDialogTest, ABadAddressIsSaidAndTheStoredOneKept) {
    RunDialogCommand(kRadioCommand, [&] {
        platform::ClickDialogControl(kRigBox);
        platform::PasteIntoDialogControl(kRigHost, "my radio");
        platform::ClickDialogControl(platform::kOkCommand);
    });
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "The radio address needs a host name and a port from 1 to 65535.");
    EXPECT_EQ(AddressText(session_.settings.rigHost), "localhost");
    EXPECT_TRUE(session_.settings.rigEnabled);
}

TEST_F(RadioDialogTest, TheTestShowsWhatTheDaemonAnsweredWithoutHoldingUpTheWindow) {
    HamlibDaemon rigctld(kRigctld, FreeLoopbackPort());
    ASSERT_TRUE(rigctld.Listening());
    SilentListener rotator;
    std::string state;
    bool answered = false;
    RunDialogCommand(kRadioCommand, [&] {
        platform::PasteIntoDialogControl(kRigHost, "127.0.0.1");
        platform::PasteIntoDialogControl(kRigPort, std::to_string(rigctld.Address().port));
        platform::PasteIntoDialogControl(kRotHost, "127.0.0.1");
        platform::PasteIntoDialogControl(kRotPort, std::to_string(rotator.Address().port));
        platform::ClickDialogControl(kRigTest);
        platform::ClickDialogControl(kRotTest);
        answered = platform::ProcessEventsUntil(
            [] {
                const std::string text = Text(kState);
                return text.find("Radio test: connected (f: 145000000)") != std::string::npos &&
                       text.find("Rotator test: no answer") != std::string::npos;
            },
            5000);
        state = Text(kState);
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    EXPECT_TRUE(answered) << state;
    // Cancel leaves the settings alone.
    EXPECT_EQ(AddressText(session_.settings.rigHost), "localhost");
}

TEST_F(RadioDialogTest, TheRotatorsKindIsChosenFromItsListsAndStoredWithItsSpeedAndPrePositioning) {
    std::string azimuths, elevations, speed, preposition, state;
    bool beyond = true;
    RunDialogCommand(kRadioCommand, [&] {
        azimuths = Text(kAzimuthRange);
        elevations = Text(kElevationRange);
        speed = Text(kSpeed);
        preposition = Text(kPreposition);
        platform::ClickDialogControl(kRotBox);
        platform::ChooseListEntry(kAzimuthRange, 2);
        platform::ChooseListEntry(kElevationRange, 1);
        beyond = platform::ChooseListEntry(kElevationRange, 2);
        platform::PasteIntoDialogControl(kSpeed, "3.5");
        platform::PasteIntoDialogControl(kPreposition, "45");
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(azimuths, "0:360");
    EXPECT_EQ(elevations, "0:90");
    EXPECT_EQ(speed.find("6.0"), 0u) << speed;
    EXPECT_EQ(preposition, "120");
    EXPECT_FALSE(beyond);
    session_.settings = Settings{};
    ASSERT_GE(LoadSettings(session_), 0);
    EXPECT_EQ(session_.settings.rotatorAzimuthRange, AzimuthRange::fromMinus180To180);
    EXPECT_EQ(session_.settings.rotatorElevationRange, ElevationRange::from0To180);
    EXPECT_DOUBLE_EQ(session_.settings.rotSpeed, 3.5);
    EXPECT_EQ(session_.settings.rotPreposition, 45);
    const RadioControlSettings control = RadioControlSettingsOf(session_.settings);
    EXPECT_EQ(control.pointing.rotator,
              (RotatorKind{AzimuthRange::fromMinus180To180, ElevationRange::from0To180, 3.5}));
    EXPECT_DOUBLE_EQ(control.pointing.prepositionSeconds, 45.0);

    // The running rotator's plan is shown; without a satellite there is none.
    RunDialogCommand(kRadioCommand, [&] {
        state = Text(kState);
        platform::PasteIntoDialogControl(kSpeed, "0");           // no rotator stands still: kept as it was
        platform::PasteIntoDialogControl(kPreposition, "4000");  // beyond an hour: kept
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_NE(state.find("\nPlan: none"), std::string::npos) << state;
    EXPECT_DOUBLE_EQ(session_.settings.rotSpeed, 3.5);
    EXPECT_EQ(session_.settings.rotPreposition, 45);
}

}  // namespace
}  // namespace lumok::test
