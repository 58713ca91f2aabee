#include "platform/window/single_instance.h"

#include "platform/window/application.h"
#include "platform/window/qt_conversions.h"
#include "platform/window/qt_main_window.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

namespace lumok::platform {
namespace {

constexpr int kConnectTimeoutMs = 2000;

std::unique_ptr<QLocalServer> server;

bool AskRunningInstance(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        return false;
    }
    // Being connected to is the whole request.
    socket.disconnectFromServer();
    return true;
}

}  // namespace

// In the user's runtime folder, which only the user may enter, so that nobody else can take or block it.
std::string SingleInstanceName() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return ToStdString(QDir(folder).filePath(ToQString(kApplicationName)));
}

bool ClaimSingleInstance(std::string_view name) {
    const QString serverName = ToQString(name);
    if (AskRunningInstance(serverName)) {
        return false;
    }
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left behind by an instance that crashed answers nobody and may be taken over.
    if (!server->listen(serverName) && server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(serverName);
        server->listen(serverName);
    }
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            socket->deleteLater();
            BringMainWindowToFront();
        }
    });
    return true;
}

void ReleaseSingleInstance() { server.reset(); }

}  // namespace lumok::platform
