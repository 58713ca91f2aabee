#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app_test_main_window_support.h"
#include "platform/window/dialog.h"
#include "platform/window/window_driver.h"

namespace lumok::test {

// The main window as the program starts it, with its dialogs run from the menu by scripts that act as
// a person would.
class DialogTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        StartWindow();
    }

    void TearDown() override {
        platform::SetDialogAutoAnswer(true);
        MainWindowTest::TearDown();
    }

    // The command's dialog, with the script acting in it; the messages shown meanwhile are kept.
    void RunDialogCommand(int command, platform::DialogScript script) {
        platform::AnswerNextDialogWith(std::move(script));
        ASSERT_TRUE(platform::TriggerMenuCommand(command));
        platform::ProcessEvents();
        unanswered_ = platform::TakeUnansweredDialogs();
        messages_ = platform::TakeAnsweredMessageBoxes();
    }

    std::vector<std::string> unanswered_;
    std::vector<platform::AnsweredMessageBox> messages_;
};

// What a script saw of a dialog's control.
inline std::string Text(int id) { return platform::ControlText(id); }

}  // namespace lumok::test
