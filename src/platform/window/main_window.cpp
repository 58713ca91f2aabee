// Sections:
//   The window's widgets and state
//   The drawing area
//   Keys and closing
//   Placement and screen modes
//   The menu bar
//   Making and ending the window
//   Screen mode, size and repaints
//   Timers
//   For the rest of the window layer and its drivers

#include "platform/window/main_window.h"

#include "platform/window/application.h"
#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_conversions.h"
#include "platform/window/qt_main_window.h"
#include "platform/window/qt_tool_bar_images.h"
#include "platform/window/upper_vector_state.h"
#include "platform/window/window_driver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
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

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <utility>

namespace lumok::platform {
namespace {

// Section: The window's widgets and state

// Where the back buffer's pictures lie in the drawing area, in the area's own (device-independent) pixels.
struct PictureFit {
    double scale = 1.0;  // area pixels per back-buffer pixel
    QPointF origin{};    // the first picture's top-left corner
    bool split = false;  // two pictures side by side, the left pane's first
};

constexpr std::array kWholePane{Pane::whole};
constexpr std::array kSplitPanes{Pane::left, Pane::right};

std::span<const Pane> PanesOf(const PictureFit& fit) {
    return fit.split ? std::span<const Pane>(kSplitPanes) : std::span<const Pane>(kWholePane);
}

// A back-buffer pixel of the pane that a stylus went down in.
struct PanePoint {
    Pane pane = Pane::whole;
    Point point{};
};

class DrawingArea final : public QWidget {
public:
    DrawingArea(QSize size, PaneLayout layout, QWidget* parent);
    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return {1, 1}; }
    // Draws what the area shows, at that many device pixels per area pixel.
    void Paint(QPainter& painter, double devicePixelRatio);
    PictureFit Fit(double devicePixelRatio) const;
    // In the pane under the position, or in the given one (a drag stays with the pane it began in).
    PanePoint BackBufferPixel(QPointF position) const;
    PanePoint BackBufferPixel(QPointF position, Pane pane) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The picture's pixel under the position, both panes counted from the left one's corner.
    Point PicturePixel(QPointF position) const;

    QSize size_;
    PaneLayout layout_;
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
    // Where the standard window goes when it is next shown as such: the description's place at first,
    // then the place it had before full screen.
    std::optional<WindowPlacement> standardPlacement;
    bool shownStandard = false;
    WindowEvents events;
    std::vector<Accelerator> accelerators;
    std::map<int, QTimer*> timers;
    std::map<int, MenuCommandControl> commands;
    std::vector<std::string> labels;
    ScreenMode mode = ScreenMode::standard;
    bool shown = false;
    Pane stylusPane = Pane::whole;  // the one the stylus last went down in
};

WindowState state;
int broughtToFront = 0;
TimerTicks timerTicks = TimerTicks::onTheClock;

// The handler is copied first: it may destroy the window, and the state with it.
template <typename Handler, typename... Arguments>
void Notify(const Handler& handler, Arguments... arguments) {
    const Handler copy = handler;
    if (copy) {
        ClearUpperVectorState();
        copy(arguments...);
    }
}

std::optional<Key> KeyFromQt(int key) {
    switch (key) {
        case Qt::Key_Up:
            return Key::up;
        case Qt::Key_Down:
            return Key::down;
        case Qt::Key_Left:
            return Key::left;
        case Qt::Key_Right:
            return Key::right;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::enter;
        case Qt::Key_Escape:
            return Key::escape;
        default:
            return std::nullopt;
    }
}

// Section: The drawing area

DrawingArea::DrawingArea(QSize size, PaneLayout layout, QWidget* parent)
    : QWidget(parent), size_(size), layout_(layout) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::NoFocus);
}

// The picture fills as much of the area as its shape allows, but is never made smaller than the back
// buffer: on a screen as small as a handheld's the menu bar covers its bottom rather than the picture losing
// pixels. Its corner sits on a whole device pixel, so that the display picture is copied pixel for pixel.
// Where two pictures fit side by side at the scale of one, the area is split and they share that scale.
PictureFit DrawingArea::Fit(double devicePixelRatio) const {
    const double across = static_cast<double>(width()) / size_.width();
    const double down = static_cast<double>(height()) / size_.height();
    const double scale = std::max(1.0, std::min(across, down));
    const bool split = layout_ == PaneLayout::twoWhenWide && width() >= 2 * size_.width() * scale;
    const int pictureWidth = split ? 2 * size_.width() : size_.width();
    const auto corner = [&](int room, int picture) {
        const double spare = (room - picture * scale) * devicePixelRatio / 2.0;
        return spare <= 0.0 ? 0.0 : std::floor(spare) / devicePixelRatio;
    };
    return {scale, QPointF(corner(width(), pictureWidth), corner(height(), size_.height())), split};
}

Point DrawingArea::PicturePixel(QPointF position) const {
    const PictureFit fit = Fit(devicePixelRatioF());
    const QPointF inPicture = (position - fit.origin) / fit.scale;
    return {qFloor(inPicture.x()), qFloor(inPicture.y())};
}

PanePoint DrawingArea::BackBufferPixel(QPointF position) const {
    if (!Fit(devicePixelRatioF()).split) {
        return {Pane::whole, PicturePixel(position)};
    }
    return BackBufferPixel(position, PicturePixel(position).x < size_.width() ? Pane::left : Pane::right);
}

PanePoint DrawingArea::BackBufferPixel(QPointF position, Pane pane) const {
    const Point point = PicturePixel(position);
    return {pane, {pane == Pane::right ? point.x - size_.width() : point.x, point.y}};
}

void DrawingArea::Paint(QPainter& painter, double devicePixelRatio) {
    const PictureFit fit = Fit(devicePixelRatio);
    SetBackBufferDisplayScale(fit.scale * devicePixelRatio);
    // White where the pictures do not reach: the same plain margin under every desktop theme.
    QRegion uncovered(rect());
    QPointF corner = fit.origin;
    for (const Pane pane : PanesOf(fit)) {
        if (this == state.area) {
            Notify(state.events.paint, pane);
        }
        if (const QImage* image = BackBufferDisplayImage()) {
            const QRectF placed(corner, QSizeF(image->size()) / devicePixelRatio);
            painter.drawImage(placed, *image);
            uncovered -= placed.toAlignedRect();
            corner.rx() += placed.width();
        }
    }
    for (const QRect& part : uncovered) {
        painter.fillRect(part, Qt::white);
    }
}

void DrawingArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, devicePixelRatioF());
}

void NotifyStylusDown(PanePoint at) {
    state.stylusPane = at.pane;
    Notify(state.events.stylusDown, at.pane, at.point);
}

void NotifyStylus(const std::function<void(Pane, Point)>& handler, PanePoint at) { Notify(handler, at.pane, at.point); }

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        NotifyStylusDown(BackBufferPixel(event->position()));
    }
}

// The stylus knows no double tap: the second tap is one more press.
void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        NotifyStylus(state.events.stylusMove, BackBufferPixel(event->position(), state.stylusPane));
    }
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        NotifyStylus(state.events.stylusUp, BackBufferPixel(event->position(), state.stylusPane));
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
        const QPointF position = mapFromGlobal(contact.globalPosition());
        if (type == QEvent::TouchBegin) {
            NotifyStylusDown(BackBufferPixel(position));
        } else if (type == QEvent::TouchUpdate) {
            if (contact.state() == QEventPoint::Updated) {
                NotifyStylus(state.events.stylusMove, BackBufferPixel(position, state.stylusPane));
            }
        } else {
            NotifyStylus(state.events.stylusUp, BackBufferPixel(position, state.stylusPane));
        }
    }
    event->accept();
    return true;
}

// Section: Keys and closing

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
    // A held key repeats its presses only, so that a view sees one release, when the key is let go.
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

// Section: Placement and screen modes

QRect ToQRectOf(Rect rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

Rect FromQRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// A remembered place is taken only while some screen still shows part of it.
bool OnSomeScreen(const WindowPlacement& placement) {
    const QRect geometry = ToQRectOf(placement.geometry);
    if (geometry.isEmpty()) {
        return false;
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(geometry)) {
            return true;
        }
    }
    return false;
}

WindowPlacement CurrentPlacement(const QWidget& window) {
    const bool maximised = window.isMaximized();
    return {FromQRect(maximised ? window.normalGeometry() : window.geometry()), maximised};
}

// The first standard window: the drawing area at its size with the menu bar below it, or, on a screen
// that cannot hold that with the window's frame, the screen less its panels, so that the menu bar stays
// in reach.
void ShowDefaultStandardWindow(LumokWindow& window) {
    const QSize wanted(state.drawingArea.width, state.drawingArea.height + state.bar->sizeHint().height());
    const QSize framed = wanted + (window.frameGeometry().size() - window.geometry().size());
    const QScreen* screen = window.screen();
    const QSize room = screen ? screen->availableGeometry().size() : framed;
    if (framed.width() >= room.width() || framed.height() >= room.height()) {
        window.showMaximized();
    } else {
        window.showNormal();
        window.resize(wanted);
    }
}

void ShowStandardWindow(LumokWindow& window) {
    const std::optional<WindowPlacement> placement = std::exchange(state.standardPlacement, std::nullopt);
    if (placement && OnSomeScreen(*placement)) {
        if (window.isFullScreen()) {
            window.showNormal();
        }
        window.setGeometry(ToQRectOf(placement->geometry));
        if (placement->maximised) {
            window.showMaximized();
        } else {
            window.showNormal();
        }
    } else if (!state.shownStandard || window.isFullScreen()) {
        ShowDefaultStandardWindow(window);
    }
    // Otherwise the standard window stays as the user left it.
    state.shownStandard = true;
}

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
    if (!full) {
        ShowStandardWindow(*window);
    } else if (!window->isFullScreen()) {
        if (state.shownStandard) {
            state.standardPlacement = CurrentPlacement(*window);
        }
        window->showFullScreen();
    }
}

// Section: The menu bar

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

// Section: Making and ending the window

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
    // White where the back buffer does not reach: the same plain margin under every desktop theme.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QSize areaSize(description.drawingArea.width, description.drawingArea.height);
    auto* area = new DrawingArea(areaSize, description.panes, window);
    layout->addWidget(area, 1);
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
    state.standardPlacement = description.placement;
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

// Section: Screen mode, size and repaints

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
    const double scale = state.area->Fit(state.area->devicePixelRatioF()).scale;
    return {std::min(state.drawingArea.width, static_cast<int>(state.area->width() / scale)),
            std::min(state.drawingArea.height, static_cast<int>(state.area->height() / scale))};
}

bool MainWindowShowsTwoPanes() {
    return state.window && state.shown && state.area->Fit(state.area->devicePixelRatioF()).split;
}

std::optional<WindowPlacement> MainWindowPlacement() {
    LumokWindow* window = state.window;
    if (!window || !state.shown) {
        return std::nullopt;
    }
    if (window->isFullScreen() || !state.shownStandard) {
        return state.standardPlacement;
    }
    return CurrentPlacement(*window);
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

// Section: Timers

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

// Section: For the rest of the window layer and its drivers

QImage RenderDrawingArea(double devicePixelRatio) {
    if (!state.window) {
        return {};
    }
    DrawingArea& area = *state.area;
    QImage image(qCeil(area.width() * devicePixelRatio), qCeil(area.height() * devicePixelRatio), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    area.Paint(painter, devicePixelRatio);
    return image;
}

QImage RenderPanes() {
    const QImage* backBuffer = BackBufferImage();
    if (!state.window || !backBuffer) {
        return {};
    }
    const std::span<const Pane> panes = PanesOf(state.area->Fit(state.area->devicePixelRatioF()));
    const QSize pane = backBuffer->size();
    QImage picture(pane.width() * static_cast<int>(panes.size()), pane.height(), QImage::Format_RGB32);
    SetBackBufferDisplayScale(1.0);
    QPainter painter(&picture);
    int left = 0;
    for (const Pane shown : panes) {
        Notify(state.events.paint, shown);
        painter.drawImage(left, 0, *BackBufferImage());
        left += pane.width();
    }
    return picture;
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
