// Modal dialogs built from descriptions: their controls as the program and as a person use them.

#include "platform/window/dialog.h"
#include "platform/window/window_driver.h"
#include "platform_test_window_support.h"

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

namespace lumok::platform {
namespace {

using ::testing::ElementsAre;

enum : int { kList = 100, kFirst = 101, kSecond = 102, kThird = 103, kDigits = 104, kDate = 105, kButton = 106 };

DialogDescription Description(CancelPath cancel) {
    return {.title = "Probe",
            .sections = {{.group = "Modes",
                          .rows = {{{.kind = ControlKind::radioButton, .id = kFirst, .text = "first"}},
                                   {{.kind = ControlKind::radioButton, .id = kSecond, .text = "second"}},
                                   {{.kind = ControlKind::radioButton, .id = kThird, .text = "third"}}}},
                         {.rows = {{{.kind = ControlKind::digitsEdit, .id = kDigits},
                                    {.kind = ControlKind::datePicker, .id = kDate},
                                    {.kind = ControlKind::button, .id = kButton, .text = "Go"}},
                                   {{.kind = ControlKind::listView,
                                     .id = kList,
                                     .columns = {{"Name", 100}, {"Nr", 40}},
                                     .checkBoxes = true,
                                     .sorted = true,
                                     .selection = RowSelection::several}}}}},
            .cancel = cancel};
}

class ModalDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureHeadlessApplication();
        SetDialogAutoAnswer(true);
    }
    void TearDown() override { SetDialogAutoAnswer(true); }

    // Runs the dialog with the script; the commands it sent, and whether "OK" was taken.
    int Run(CancelPath cancel, DialogScript script) {
        AnswerNextDialogWith(std::move(script));
        commands_.clear();
        accepted_ = false;
        return RunDialog(Description(cancel), {.command = [this](int control) { commands_.push_back(control); },
                                               .accept = [this] { accepted_ = true; }});
    }

    std::vector<int> commands_;
    bool accepted_ = false;
};

TEST_F(ModalDialogTest, ASortedListPutsEachRowInItsPlaceIgnoringCase) {
    std::vector<int> places;
    std::vector<std::string> names;
    Run(CancelPath::offered, [&] {
        for (const char* name : {"beta", "Alpha", "gamma  ", "alpha", "Beta"}) {
            places.push_back(InsertRow(kList, RowCount(kList), {name, "1"}));
        }
        for (int row = 0; row < RowCount(kList); ++row) {
            names.push_back(RowText(kList, row, 0));
        }
        PressDialogKey(DialogKey::escape);
    });
    // Equal texts keep the order they came in; trailing blanks stay in the text.
    EXPECT_THAT(places, ElementsAre(0, 0, 2, 1, 3));
    EXPECT_THAT(names, ElementsAre("Alpha", "alpha", "beta", "Beta", "gamma  "));
}

// A column of kWidthOfContents fits its header and widens with its rows; a fixed one keeps its width.
TEST_F(ModalDialogTest, AColumnOfItsContentsWidthWidensWithItsRowsAFixedOneCutsThem) {
    const DialogDescription widths{
        .title = "Widths",
        .sections = {{.rows = {{{.kind = ControlKind::listView,
                                 .id = kList,
                                 .columns = {{"Fixed", 40}, {"As wide as its contents"}}}}}}},
        .cancel = CancelPath::offered};
    constexpr std::string_view kLong = "A satellite name far wider than forty pixels";
    bool headerWhole = false, fixedWhole = true, contentsWhole = false;
    std::string header;
    AnswerNextDialogWith([&] {
        header = ListColumnHeader(kList, 1);
        headerWhole = ListColumnShowsWhole(kList, 1);
        InsertRow(kList, 0, {std::string(kLong), std::string(kLong)});
        fixedWhole = ListColumnShowsWhole(kList, 0);
        contentsWhole = ListColumnShowsWhole(kList, 1);
        ClickDialogControl(kCancelCommand);
    });
    RunDialog(widths, {});
    EXPECT_EQ(header, "As wide as its contents");
    EXPECT_TRUE(headerWhole);
    EXPECT_FALSE(fixedWhole);
    EXPECT_TRUE(contentsWhole);
}

// The list follows each key a person types; the program's own text sends nothing.
TEST_F(ModalDialogTest, ASearchFieldSendsEachChangeAPersonMakes) {
    const DialogDescription search{.title = "Search",
                                   .sections = {{.rows = {{{.kind = ControlKind::searchEdit, .id = kDigits}}}}},
                                   .cancel = CancelPath::offered};
    std::vector<std::string> sent;
    std::string ended;
    AnswerNextDialogWith([&ended] {
        SetControlText(kDigits, "no");
        TypeIntoDialogControl(kDigits, "aa");
        PasteIntoDialogControl(kDigits, "b");
        ended = ControlText(kDigits);
        PressDialogKey(DialogKey::escape);
    });
    RunDialog(search, {.command = [&sent](int control) {
                  EXPECT_EQ(control, kDigits);
                  sent.push_back(ControlText(control));
              }});
    EXPECT_THAT(sent, ElementsAre("noa", "noaa", "b"));
    EXPECT_EQ(ended, "b");
}

TEST_F(ModalDialogTest, TheProgramChecksRadioButtonsEachAloneAPersonsClickClearsTheOthers) {
    std::vector<bool> byProgram, byClick;
    Run(CancelPath::offered, [&] {
        SetControlChecked(kFirst, true);
        SetControlChecked(kThird, true);
        byProgram = {IsControlChecked(kFirst), IsControlChecked(kSecond), IsControlChecked(kThird)};
        ClickDialogControl(kSecond);
        byClick = {IsControlChecked(kFirst), IsControlChecked(kSecond), IsControlChecked(kThird)};
        PressDialogKey(DialogKey::escape);
    });
    EXPECT_THAT(byProgram, ElementsAre(true, false, true));
    EXPECT_THAT(byClick, ElementsAre(false, true, false));
    EXPECT_THAT(commands_, ElementsAre(kSecond));
}

TEST_F(ModalDialogTest, ADigitsFieldTakesOnlyDigitsFromTheKeyboard) {
    std::string typed, pasted;
    Run(CancelPath::offered, [&] {
        SetControlText(kDigits, "1.5");
        TypeIntoDialogControl(kDigits, "2a,-7 ");
        typed = ControlText(kDigits);
        PasteIntoDialogControl(kDigits, "-3.25");
        pasted = ControlText(kDigits);
        PressDialogKey(DialogKey::escape);
    });
    EXPECT_EQ(typed, "1.527");
    EXPECT_EQ(pasted, "-3.25");
}

TEST_F(ModalDialogTest, OnlyThePersonsPickerChangesSendACommand) {
    PickerDate shown;
    Run(CancelPath::offered, [&] {
        SetPickerDate(kDate, {2026, 8, 28});
        ChoosePickerDate(kDate, {2026, 9, 1});
        shown = PickedDate(kDate);
        PressDialogKey(DialogKey::escape);
    });
    EXPECT_THAT(commands_, ElementsAre(kDate));
    EXPECT_EQ(shown, (PickerDate{2026, 9, 1}));
}

TEST_F(ModalDialogTest, EnterInAFieldTakesOkAndEscapeCancels) {
    EXPECT_EQ(Run(CancelPath::offered, [] { PressDialogKey(DialogKey::escape); }), kCancelCommand);
    EXPECT_FALSE(accepted_);
    EXPECT_EQ(Run(CancelPath::offered,
                  [] {
                      TypeIntoDialogControl(kDigits, "5");
                      PressDialogKey(DialogKey::enter);
                  }),
              kOkCommand);
    EXPECT_TRUE(accepted_);
    EXPECT_TRUE(commands_.empty());
    EXPECT_TRUE(TakeUnansweredDialogs().empty());
}

TEST_F(ModalDialogTest, WithoutACancelPathEscapeLeavesTheDialogOpen) {
    std::vector<std::string> buttons;
    const int result = Run(CancelPath::none, [&buttons] {
        buttons = TopDialogFacts()->buttons;
        PressDialogKey(DialogKey::escape);
    });
    EXPECT_THAT(buttons, ElementsAre("OK"));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(accepted_);
    EXPECT_THAT(TakeUnansweredDialogs(), ElementsAre("Probe"));
}

// "OK" and Enter ask the check first: a refusal keeps the dialog open without accept, until the values do.
TEST_F(ModalDialogTest, ARefusedCheckKeepsTheDialogOpenUntilTheValuesAreUsable) {
    std::vector<std::string> checked;
    std::vector<bool> openAfterOk;
    AnswerNextDialogWith([&openAfterOk] {
        SetControlText(kDigits, "1");
        ClickDialogControl(kOkCommand);
        openAfterOk.push_back(TopDialogFacts().has_value());
        PressDialogKey(DialogKey::enter);
        openAfterOk.push_back(TopDialogFacts().has_value());
        SetControlText(kDigits, "2");
        ClickDialogControl(kOkCommand);
    });
    accepted_ = false;
    const int result = RunDialog(Description(CancelPath::offered), {.check =
                                                                        [&checked] {
                                                                            checked.push_back(ControlText(kDigits));
                                                                            return ControlText(kDigits) == "2"
                                                                                       ? ControlValues::usable
                                                                                       : ControlValues::refused;
                                                                        },
                                                                    .accept = [this] { accepted_ = true; }});
    EXPECT_THAT(checked, ElementsAre("1", "1", "2"));
    EXPECT_THAT(openAfterOk, ElementsAre(true, true));
    EXPECT_EQ(result, kOkCommand);
    EXPECT_TRUE(accepted_);
    EXPECT_TRUE(TakeUnansweredDialogs().empty());
}

// A column of kWidthOfContents grows with its longest text; a column of pixels keeps its width and cuts.
TEST_F(ModalDialogTest, AColumnOfTheTextsWidthShowsEveryTextWhole) {
    bool fittedWhole = false, fixedWhole = true;
    AnswerNextDialogWith([&] {
        InsertRow(kList, 0, {"A satellite with a long name indeed", "a number much longer than forty pixels"});
        fittedWhole = IsRowTextWhole(kList, 0, 0);
        fixedWhole = IsRowTextWhole(kList, 0, 1);
        PressDialogKey(DialogKey::escape);
    });
    DialogDescription description = Description(CancelPath::offered);
    description.sections[1].rows[1][0].columns = {{"Name", kWidthOfContents}, {"Nr", 40}};
    RunDialog(description, {});
    EXPECT_TRUE(fittedWhole);
    EXPECT_FALSE(fixedWhole);
}

TEST_F(ModalDialogTest, ADialogWithoutAScriptIsClosedAndRecorded) {
    SetDialogAutoAnswer(true);
    EXPECT_EQ(RunDialog(Description(CancelPath::offered), {}), 0);
    EXPECT_THAT(TakeUnansweredDialogs(), ElementsAre("Probe"));
    EXPECT_FALSE(TopDialogFacts());
}

}  // namespace
}  // namespace lumok::platform
