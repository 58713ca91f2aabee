#include "platform/window/document_viewer.h"

#include "platform/window/qt_conversions.h"

#include <QDesktopServices>
#include <QUrl>

namespace lumok::platform {
namespace {

// A web address goes to the browser as it stands; anything else names a local file.
bool DesktopViewer(std::string_view path) {
    const QUrl address(ToQString(path));
    const bool web = address.scheme() == QStringLiteral("http") || address.scheme() == QStringLiteral("https");
    return QDesktopServices::openUrl(web ? address : QUrl::fromLocalFile(ToQString(path)));
}

DocumentOpener installed = DesktopViewer;

}  // namespace

bool OpenDocument(std::string_view path) { return installed(path); }

DocumentOpener InstallDocumentOpener(DocumentOpener opener) {
    const DocumentOpener previous = installed;
    installed = opener ? opener : DesktopViewer;
    return previous;
}

}  // namespace lumok::platform
