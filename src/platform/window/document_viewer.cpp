#include "platform/window/document_viewer.h"

#include "platform/window/qt_conversions.h"

#include <QDesktopServices>
#include <QUrl>

namespace lumok::platform {
namespace {

bool DesktopViewer(std::string_view path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path))); }

DocumentOpener installed = DesktopViewer;

}  // namespace

bool OpenDocument(std::string_view path) { return installed(path); }

DocumentOpener InstallDocumentOpener(DocumentOpener opener) {
    const DocumentOpener previous = installed;
    installed = opener ? opener : DesktopViewer;
    return previous;
}

}  // namespace lumok::platform
