#include "platform/window/application.h"

#include "platform/file_open_dialog.h"
#include "platform/file_save_dialog.h"
#include "platform/message_box.h"
#include "platform/window/back_buffer.h"
#include "platform/window/qt_conversions.h"
#include "platform/window/qt_dialogs.h"
#include "platform/window/qt_main_window.h"
#include "platform/window/single_instance.h"
#include "platform/window/text.h"
#include "platform/window/upper_vector_state.h"
#include "platform/window/window_driver.h"

#include <QApplication>
#include <QMetaObject>

#include <clocale>
#include <memory>
#include <optional>

namespace lumok::platform {
namespace {

std::unique_ptr<QApplication> ownApplication;
std::optional<int> postedQuit;
bool inMessageLoop = false;

}  // namespace

bool StartApplication(int& argc, char** argv) {
    if (!QCoreApplication::instance()) {
        ownApplication = std::make_unique<QApplication>(argc, argv);
        // Qt takes the desktop's locale for the C library too; with a decimal comma every number the
        // program reads or writes with the C library (element sets, "Frequencies.txt", the report) would
        // be cut at the point. Texts stay in the desktop's language.
        std::setlocale(LC_NUMERIC, "C");
    }
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) {
        return false;
    }
    QCoreApplication::setApplicationName(ToQString(kApplicationName));
    // The window's destruction ends the program, through PostQuit.
    QApplication::setQuitOnLastWindowClosed(false);
    postedQuit.reset();
    InstallMessageBoxHandler(ShowMessageBoxDialog);
    InstallQuestionHandler(AskYesNoDialog);
    InstallFileOpenHandler(ShowFileOpenDialogWindow);
    InstallFileSaveHandler(ShowFileSaveDialogWindow);
    // The gui application's start leaves the AVX upper state in use; the program's own start comes next.
    ClearUpperVectorState();
    return true;
}

int RunMessageLoop() {
    if (!QCoreApplication::instance()) {
        return 0;
    }
    if (postedQuit) {
        return *postedQuit;
    }
    inMessageLoop = true;
    const int code = QCoreApplication::exec();
    inMessageLoop = false;
    return code;
}

void PostQuit(int code) {
    postedQuit = code;
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Outside the loop Qt would keep the request and end every later modal dialog at once.
        QMetaObject::invokeMethod(
            application,
            [code] {
                if (inMessageLoop) {
                    QCoreApplication::exit(code);
                }
            },
            Qt::QueuedConnection);
    }
}

std::optional<int> PostedQuitCode() { return postedQuit; }

void EndApplication() {
    DiscardMainWindow();
    ReleaseSingleInstance();
    ReleaseBackBuffer();
    ReleaseFonts();
    InstallMessageBoxHandler(nullptr);
    InstallQuestionHandler(nullptr);
    InstallFileOpenHandler(nullptr);
    InstallFileSaveHandler(nullptr);
    if (QCoreApplication::instance()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ownApplication.reset();
    postedQuit.reset();
}

}  // namespace lumok::platform
