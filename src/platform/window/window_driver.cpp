#include "platform/window/window_driver.h"

#include "platform/window/application.h"
#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_bitmap.h"
#include "platform/window/qt_conversions.h"
#include "platform/window/qt_main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLatin1String>
#include <QMouseEvent>
#include <QPixmap>
#include <QThread>
#include <QTouchEvent>

#include <cctype>
#include <cstdlib>

namespace lumok::platform {
namespace {

QWidget* KeyTarget() {
    QWidget* window = MainWindowWidget();
    QWidget* focus = QApplication::focusWidget();
    return focus && window && window->isAncestorOf(focus) ? focus : window;
}

void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* target = KeyTarget()) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(target, &event);
    }
}

QtMessageHandler qtMessages = nullptr;

// The off-screen platform warns about every window operation it leaves out; those say nothing here.
void QuietOffscreenMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    if (qtMessages) {
        qtMessages(type, context, message);
    }
}

int QtKey(Key key) {
    switch (key) {
        case Key::up:
            return Qt::Key_Up;
        case Key::down:
            return Qt::Key_Down;
        case Key::left:
            return Qt::Key_Left;
        case Key::right:
            return Qt::Key_Right;
        case Key::enter:
            return Qt::Key_Return;
        case Key::escape:
            return Qt::Key_Escape;
    }
    return Qt::Key_unknown;
}

}  // namespace

bool StartHeadlessApplication(Size screen) {
    static int argc = 1;
    static char name[] = "lumok";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) {
        SetDialogAutoAnswer(true);
        return StartApplication(argc, argv);
    }
    // Qt's off-screen platform takes its screens from a file.
    const QString config =
        QDir::temp().filePath(QStringLiteral("lumok-offscreen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "screen", "x": 0, "y": 0,)"
                              R"( "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screen.width)
                   .arg(screen.height)
                   .toUtf8());
    file.close();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.toStdString()).c_str(), 1);
    if (!qtMessages) {
        qtMessages = qInstallMessageHandler(QuietOffscreenMessages);
    }
    const bool started = StartApplication(argc, argv);
    QFile::remove(config);
    SetDialogAutoAnswer(true);
    return started;
}

void ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void SendKeyDown(Key key) { SendKey(QEvent::KeyPress, QtKey(key), Qt::NoModifier); }

void SendKeyUp(Key key) { SendKey(QEvent::KeyRelease, QtKey(key), Qt::NoModifier); }

void SendControlKey(char letter) {
    const int key = std::toupper(static_cast<unsigned char>(letter));
    SendKey(QEvent::KeyPress, key, Qt::ControlModifier);
    SendKey(QEvent::KeyRelease, key, Qt::ControlModifier);
}

void SendMouse(StylusPhase phase, Point point) {
    QWidget* area = MainWindowDrawingArea();
    if (!area) {
        return;
    }
    const QPointF local(point.x, point.y);
    const QPointF global = area->mapToGlobal(local);
    const QEvent::Type type = phase == StylusPhase::down   ? QEvent::MouseButtonPress
                              : phase == StylusPhase::move ? QEvent::MouseMove
                                                           : QEvent::MouseButtonRelease;
    const Qt::MouseButton button = phase == StylusPhase::move ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = phase == StylusPhase::up ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
}

void SendTouch(StylusPhase phase, Point point) {
    QWidget* area = MainWindowDrawingArea();
    if (!area) {
        return;
    }
    const QPointF global = area->mapToGlobal(QPointF(point.x, point.y));
    const QEventPoint::State state = phase == StylusPhase::down   ? QEventPoint::Pressed
                                     : phase == StylusPhase::move ? QEventPoint::Updated
                                                                  : QEventPoint::Released;
    const QEvent::Type type = phase == StylusPhase::down   ? QEvent::TouchBegin
                              : phase == StylusPhase::move ? QEvent::TouchUpdate
                                                           : QEvent::TouchEnd;
    QTouchEvent event(type, nullptr, Qt::NoModifier,
                      {QEventPoint(1, state, area->window()->mapFromGlobal(global), global)});
    QApplication::sendEvent(area, &event);
}

void SendDeactivation() {
    if (QWidget* window = MainWindowWidget()) {
        QEvent event(QEvent::WindowDeactivate);
        QApplication::sendEvent(window, &event);
    }
}

void SendCloseRequest() {
    if (QWidget* window = MainWindowWidget()) {
        window->close();
    }
}

bool FireTimer(int timerId) { return DeliverTimerTick(timerId); }

bool TriggerMenuCommand(int command) {
    const MenuCommandControl control = FindMenuCommand(command);
    if (!control.action || !control.action->isEnabled() || (control.opener && !control.opener->isEnabled())) {
        return false;
    }
    control.action->trigger();
    return true;
}

std::vector<std::string> MenuBarLabels() { return MenuBarLabelList(); }

std::optional<bool> MenuCommandEnabled(int command) {
    const MenuCommandControl control = FindMenuCommand(command);
    if (!control.action) {
        return std::nullopt;
    }
    return control.action->isEnabled() && (!control.opener || control.opener->isEnabled());
}

std::string MainWindowTitle() {
    QWidget* window = MainWindowWidget();
    return window ? ToStdString(window->windowTitle()) : std::string();
}

bool IsMainWindowVisible() {
    QWidget* window = MainWindowWidget();
    return window && window->isVisible();
}

bool IsMenuBarVisible() {
    QWidget* bar = MainWindowMenuBar();
    return bar && bar->isVisible();
}

bool IsMainWindowFullScreen() {
    QWidget* window = MainWindowWidget();
    return window && window->isFullScreen();
}

std::optional<Rgb> ReadWindowPixel(Point point) {
    QWidget* area = MainWindowDrawingArea();
    if (!area) {
        return std::nullopt;
    }
    const QImage image = area->grab().toImage();
    if (!image.rect().contains(point.x, point.y)) {
        return std::nullopt;
    }
    return FromQRgb(image.pixel(point.x, point.y));
}

Size DrawingAreaSize() {
    QWidget* area = MainWindowDrawingArea();
    return area ? Size{area->width(), area->height()} : Size{};
}

void ResizeMainWindow(Size size) {
    if (QWidget* window = MainWindowWidget()) {
        window->resize(size.width, size.height);
    }
}

void ResizeDrawingArea(Size size) {
    QWidget* window = MainWindowWidget();
    QWidget* area = MainWindowDrawingArea();
    if (window && area) {
        window->resize(size.width + window->width() - area->width(), size.height + window->height() - area->height());
    }
}

Bitmap DrawingAreaPicture(double devicePixelRatio) { return BitmapFromImage(RenderDrawingArea(devicePixelRatio)); }

bool SaveBackBufferImage(std::string_view path) {
    const QImage* image = BackBufferImage();
    return image && image->save(ToQString(path), "PNG");
}

bool SavePanesImage(std::string_view path) {
    const QImage picture = RenderPanes();
    return !picture.isNull() && picture.save(ToQString(path), "PNG");
}

Rect MainWindowGeometry() {
    QWidget* window = MainWindowWidget();
    if (!window) {
        return {};
    }
    const QRect geometry = window->geometry();
    return {geometry.left(), geometry.top(), geometry.left() + geometry.width(), geometry.top() + geometry.height()};
}

}  // namespace lumok::platform
