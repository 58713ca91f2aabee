#include "platform/window/main_window.h"

#include "platform/window/application.h"
#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_conversions.h"
#include "platform/window/qt_main_window.h"
#include "platform/window/qt_tool_bar_images.h"
#include "platform/window/window_driver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QtMath>

#include <cctype>
#include <map>
#include <optional>

namespace lumok::platform {
namespace {

class DrawingArea final : public QWidget {
public:
    DrawingArea(QSize size, QWidget* parent);
    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize size_;
};

class LumokWindow final : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
};

struct WindowState {
    QPointer<LumokWindow> window;
    DrawingArea* area = nullptr;
    QToolBar* bar = nullptr;
    Size drawingArea;
    WindowEvents events;
    std::vector<Accelerator> accelerators;
    std::map<int, QTimer*> timers;
    std::map<int, MenuCommandControl> commands;
    std::vector<std::string> labels;
    ScreenMode mode = ScreenMode::standard;
    bool shown = false;
};

WindowState state;
int broughtToFront = 0;
TimerTicks timerTicks = TimerTicks::onTheClock;

// The handler is copied first: it may destroy the window, and the state with it.
template <typename Handler, typename... Arguments>
void Notify(const Handler& handler, Arguments... arguments) {
    const Handler copy = handler;
    if (copy) {
        copy(arguments...);
    }
}

std::optional<Key> KeyFromQt(int key) {
    switch (key) {
        case Qt::Key_Up: return Key::up;
        case Qt::Key_Down: return Key::down;
        case Qt::Key_Left: return Key::left;
        case Qt::Key_Right: return Key::right;
        case Qt::Key_Return:
        case Qt::Key_Enter: return Key::enter;
        default: return std::nullopt;
    }
}

Point PixelOf(QPointF position) { return {qFloor(position.x()), qFloor(position.y())}; }

DrawingArea::DrawingArea(QSize size, QWidget* parent) : QWidget(parent), size_(size) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMaximumSize(size);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::NoFocus);
}

void DrawingArea::paintEvent(QPaintEvent*) {
    if (this == state.area) {
        Notify(state.events.paint);
    }
    QPainter painter(this);
    QRegion uncovered(rect());
    if (const QImage* image = BackBufferImage()) {
        painter.drawImage(0, 0, *image);
        uncovered -= QRect(QPoint(0, 0), image->size());
    }
    for (const QRect& part : uncovered) {
        painter.fillRect(part, Qt::white);
    }
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Notify(state.events.stylusDown, PixelOf(event->position()));
    }
}

// The stylus knows no double tap: the second tap is one more press.
void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        Notify(state.events.stylusMove, PixelOf(event->position()));
    }
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Notify(state.events.stylusUp, PixelOf(event->position()));
    }
}

bool DrawingArea::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
        type != QEvent::TouchCancel) {
        return QWidget::event(event);
    }
    // The first finger is the stylus; the global position holds for delivered and for sent events alike.
    const auto* touch = static_cast<QTouchEvent*>(event);
    if (!touch->points().isEmpty()) {
        const QEventPoint& contact = touch->points().first();
        const Point point = PixelOf(mapFromGlobal(contact.globalPosition()));
        if (type == QEvent::TouchBegin) {
            Notify(state.events.stylusDown, point);
        } else if (type == QEvent::TouchUpdate) {
            if (contact.state() == QEventPoint::Updated) {
                Notify(state.events.stylusMove, point);
            }
        } else {
            Notify(state.events.stylusUp, point);
        }
    }
    event->accept();
    return true;
}

void LumokWindow::keyPressEvent(QKeyEvent* event) {
    // Accelerators come first, before the key itself.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        std::optional<int> command;
        for (const Accelerator& accelerator : state.accelerators) {
            if (event->key() == std::toupper(static_cast<unsigned char>(accelerator.controlLetter))) {
                command = accelerator.command;
                break;
            }
        }
        if (command) {
            Notify(state.events.command, *command);
            return;
        }
    }
    if (const std::optional<Key> key = KeyFromQt(event->key())) {
        Notify(state.events.keyDown, *key);
        return;
    }
    QWidget::keyPressEvent(event);
}

void LumokWindow::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its presses only, as on the handheld.
    if (event->isAutoRepeat()) {
        return;
    }
    if (const std::optional<Key> key = KeyFromQt(event->key())) {
        Notify(state.events.keyUp, *key);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void LumokWindow::closeEvent(QCloseEvent* event) {
    // The application decides; without a handler the window is destroyed.
    event->ignore();
    if (this != state.window) {
        return;
    }
    const std::function<void()> handler = state.events.closeRequest;
    if (handler) {
        handler();
    } else {
        DestroyMainWindow();
    }
}

bool LumokWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && this == state.window) {
        Notify(state.events.deactivate);
    }
    return QWidget::event(event);
}

// On a screen that cannot hold the window with its frame, the standard window fills the screen less its
// panels, and the full-screen one the whole screen, as on the handheld.
void ApplyScreenMode() {
    LumokWindow* window = state.window;
    if (!window) {
        return;
    }
    const bool full = state.mode == ScreenMode::fullScreen;
    state.bar->setVisible(!full);
    if (!state.shown) {
        return;
    }
    QSize wanted(state.drawingArea.width, state.drawingArea.height);
    if (!full) {
        wanted.rheight() += state.bar->sizeHint().height();
    }
    const QSize framed = wanted + (window->frameGeometry().size() - window->geometry().size());
    const QScreen* screen = window->screen();
    const QSize room = screen ? (full ? screen->geometry() : screen->availableGeometry()).size() : framed;
    if (framed.width() >= room.width() || framed.height() >= room.height()) {
        if (full) {
            window->showFullScreen();
        } else {
            window->showMaximized();
        }
    } else {
        window->showNormal();
        window->resize(wanted);
    }
}

void AddDropDownMenu(QToolBar* bar, const MenuBarEntry& entry) {
    auto* button = new QToolButton(bar);
    button->setText(ToQString(entry.text));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(entry.enabled);
    auto* menu = new QMenu(button);
    for (const MenuItem& item : entry.items) {
        QAction* action = menu->addAction(ToQString(item.text));
        action->setEnabled(item.enabled);
        const int command = item.command;
        QObject::connect(action, &QAction::triggered, bar, [command] { Notify(state.events.command, command); });
        state.commands[command] = {action, button};
    }
    button->setMenu(menu);
    bar->addWidget(button);
    state.labels.push_back(entry.text);
}

void AddButton(QToolBar* bar, const MenuBarEntry& entry) {
    QAction* action = bar->addAction(QIcon(ToolBarImagePixmap(entry.image)), ToQString(entry.text));
    action->setEnabled(entry.enabled);
    bar->widgetForAction(action)->setFocusPolicy(Qt::NoFocus);
    const int command = entry.command;
    QObject::connect(action, &QAction::triggered, bar, [command] { Notify(state.events.command, command); });
    state.commands[command] = {action, nullptr};
    state.labels.push_back("image " + std::to_string(entry.image));
}

}  // namespace

bool CreateMainWindow(const WindowEvents& events, const MainWindowDescription& description) {
    if (state.window || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        description.drawingArea.width <= 0 || description.drawingArea.height <= 0) {
        return false;
    }
    for (const MenuBarEntry& entry : description.menuBar) {
        if (entry.image >= kToolBarImageCount) {
            return false;
        }
    }
    auto* window = new LumokWindow;
    window->setObjectName(ToQString(kApplicationName));
    window->setWindowTitle(ToQString(kApplicationName));
    window->setFocusPolicy(Qt::StrongFocus);
    // White where the back buffer does not reach, as the handheld's window class painted it.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QSize areaSize(description.drawingArea.width, description.drawingArea.height);
    auto* area = new DrawingArea(areaSize, window);
    layout->addWidget(area, 1, Qt::AlignLeft | Qt::AlignTop);
    auto* bar = new QToolBar(window);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    layout->addWidget(bar);

    state = WindowState{};
    state.window = window;
    state.area = area;
    state.bar = bar;
    state.drawingArea = description.drawingArea;
    state.events = events;
    state.accelerators = description.accelerators;
    for (const MenuBarEntry& entry : description.menuBar) {
        if (entry.image < 0) {
            AddDropDownMenu(bar, entry);
        } else {
            AddButton(bar, entry);
        }
    }
    return true;
}

void ShowMainWindow() {
    LumokWindow* window = state.window;
    if (!window) {
        return;
    }
    state.shown = true;
    ApplyScreenMode();
    window->raise();
    window->activateWindow();
    window->setFocus();
    state.area->repaint();
}

void DestroyMainWindow() {
    LumokWindow* window = state.window;
    if (!window) {
        return;
    }
    const std::function<void()> destroy = state.events.destroy;
    for (auto& [id, timer] : state.timers) {
        timer->stop();
    }
    state = WindowState{};
    if (destroy) {
        destroy();
    }
    // Later, because this may run inside one of the window's own events.
    window->hide();
    window->deleteLater();
}

void DiscardMainWindow() {
    LumokWindow* window = state.window;
    state = WindowState{};
    delete window;
}

bool MainWindowExists() { return state.window != nullptr; }

bool SetScreenMode(ScreenMode mode) {
    if (!state.window) {
        return false;
    }
    state.mode = mode;
    ApplyScreenMode();
    return true;
}

Size MainWindowClientSize() {
    if (!state.window) {
        return {};
    }
    if (!state.shown) {
        return state.drawingArea;
    }
    return {state.area->width(), state.area->height()};
}

void InvalidateMainWindow() {
    if (state.window) {
        state.area->update();
    }
}

void UpdateMainWindowNow() {
    if (state.window) {
        state.area->repaint();
    }
}

bool StartTimer(int timerId, int intervalMs) {
    if (!state.window || intervalMs <= 0) {
        return false;
    }
    QTimer*& timer = state.timers[timerId];
    if (!timer) {
        timer = new QTimer(state.window);
        QObject::connect(timer, &QTimer::timeout, timer, [timerId] { Notify(state.events.timer, timerId); });
    }
    if (timerTicks == TimerTicks::onTheClock) {
        timer->start(intervalMs);
    } else {
        timer->stop();
        timer->setInterval(intervalMs);
    }
    return true;
}

void StopTimer(int timerId) {
    const auto found = state.timers.find(timerId);
    if (found != state.timers.end()) {
        found->second->stop();
        found->second->deleteLater();
        state.timers.erase(found);
    }
}

QWidget* MainWindowWidget() { return state.window; }
QWidget* MainWindowDrawingArea() { return state.window ? state.area : nullptr; }
QWidget* MainWindowMenuBar() { return state.window ? state.bar : nullptr; }

void BringMainWindowToFront() {
    ++broughtToFront;
    LumokWindow* window = state.window;
    if (!window || !state.shown) {
        return;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

int BringToFrontCount() { return broughtToFront; }

void SetTimerTicks(TimerTicks ticks) { timerTicks = ticks; }

bool DeliverTimerTick(int timerId) {
    // A timer is running from its start until it is stopped, whether its clock runs or not.
    if (!state.timers.contains(timerId)) {
        return false;
    }
    Notify(state.events.timer, timerId);
    return true;
}

MenuCommandControl FindMenuCommand(int command) {
    const auto found = state.commands.find(command);
    return found == state.commands.end() ? MenuCommandControl{} : found->second;
}

const std::vector<std::string>& MenuBarLabelList() { return state.labels; }

}  // namespace lumok::platform
