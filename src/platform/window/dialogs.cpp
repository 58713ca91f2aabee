#include "platform/window/qt_dialogs.h"

#include "platform/window/application.h"
#include "platform/window/qt_conversions.h"
#include "platform/window/qt_main_window.h"
#include "platform/window/window_driver.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>

#include <cstddef>
#include <utility>
#include <vector>

namespace lumok::platform {
namespace {

bool autoAnswer = false;
std::vector<AnsweredMessageBox> answeredMessageBoxes;
std::optional<std::string> fileDialogAnswer;
std::vector<AnsweredFileDialog> answeredFileDialogs;

// Qt's form of a filter: its name, then the patterns in parentheses, separated by blanks.
QString NameFilter(const FileOpenRequest& request) {
    QString patterns = ToQString(request.patterns);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return ToQString(request.filterName) + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
}

}  // namespace

void ShowMessageBoxDialog(std::string_view text, std::string_view caption, MessageIcon icon) {
    // Over the dialog that shows it, if one does.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : MainWindowWidget();
    QMessageBox box(icon == MessageIcon::error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    ToQString(caption.empty() ? kApplicationName : caption), ToQString(text), QMessageBox::Ok, owner);
    if (autoAnswer) {
        answeredMessageBoxes.push_back({ToStdString(box.text()), ToStdString(box.windowTitle()),
                                        box.icon() == QMessageBox::Critical ? MessageIcon::error : MessageIcon::none});
        QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
    }
    box.exec();
}

bool AskYesNoDialog(std::string_view text, std::string_view caption) {
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : MainWindowWidget();
    QMessageBox box(QMessageBox::Question, ToQString(caption.empty() ? kApplicationName : caption), ToQString(text),
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::No);
    if (autoAnswer) {
        answeredMessageBoxes.push_back({ToStdString(box.text()), ToStdString(box.windowTitle()), MessageIcon::none});
        QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::No); });
    }
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> ShowFileOpenDialogWindow(const FileOpenRequest& request) {
    QFileDialog dialog(MainWindowWidget(), ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(NameFilter(request));
    dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (autoAnswer) {
        // Only Qt's own dialog can be answered from here.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        answeredFileDialogs.push_back({ToStdString(dialog.windowTitle()), {}, ToStdString(dialog.defaultSuffix())});
        for (const QString& filter : dialog.nameFilters()) {
            answeredFileDialogs.back().nameFilters.push_back(ToStdString(filter));
        }
        // The answer is taken here rather than through the dialog's own accept, which depends on its
        // file-system model having been filled by a worker thread in time. Like the dialog, it refuses
        // an answer that is not an existing file.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
        dialog.exec();
        if (fileDialogAnswer && QFileInfo(ToQString(*fileDialogAnswer)).isFile()) {
            return ToStdString(QFileInfo(ToQString(*fileDialogAnswer)).absoluteFilePath());
        }
        return std::nullopt;
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ToStdString(dialog.selectedFiles().first());
}

std::optional<FileSaveAnswer> ShowFileSaveDialogWindow(const FileSaveRequest& request) {
    if (autoAnswer) {
        return std::nullopt;
    }
    QFileDialog dialog(MainWindowWidget(), ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const SaveFormat& format : request.formats) {
        filters.push_back(ToQString(format.name) + QStringLiteral(" (*.") + ToQString(format.extension) +
                          QLatin1Char(')'));
    }
    dialog.setNameFilters(filters);
    if (!request.formats.empty()) {
        dialog.setDefaultSuffix(ToQString(request.formats.front().extension));
    }
    // A typed name without an extension takes the chosen format's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters, &request](const QString& f) {
        const qsizetype chosen = filters.indexOf(f);
        if (chosen >= 0) {
            dialog.setDefaultSuffix(ToQString(request.formats[static_cast<std::size_t>(chosen)].extension));
        }
    });
    if (!request.folder.empty()) {
        dialog.setDirectory(ToQString(request.folder));
    }
    dialog.selectFile(ToQString(request.suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    return FileSaveAnswer{ToStdString(dialog.selectedFiles().first()),
                          chosen < 0 ? 0 : static_cast<std::size_t>(chosen)};
}

void SetDialogAutoAnswer(bool on) {
    autoAnswer = on;
    answeredMessageBoxes.clear();
    answeredFileDialogs.clear();
    ForgetDialogScripts();
}

bool DialogsAnswerAutomatically() { return autoAnswer; }

std::vector<AnsweredMessageBox> TakeAnsweredMessageBoxes() { return std::exchange(answeredMessageBoxes, {}); }

void AnswerFileDialogsWith(std::optional<std::string> path) { fileDialogAnswer = std::move(path); }

std::vector<AnsweredFileDialog> TakeAnsweredFileDialogs() { return std::exchange(answeredFileDialogs, {}); }

}  // namespace lumok::platform
