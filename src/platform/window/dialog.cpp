// Sections:
//   The dialog window
//   The open dialogs
//   Running and ending a dialog
//   Texts and check marks
//   Drop-down lists and list views
//   Date and time pickers
//   Progress bars
//   Driving dialogs without a person

#include "platform/window/dialog.h"

#include "platform/window/qt_conversions.h"
#include "platform/window/qt_dialogs.h"
#include "platform/window/qt_list_model.h"
#include "platform/window/qt_main_window.h"
#include "platform/window/upper_vector_state.h"
#include "platform/window/window_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

namespace lumok::platform {
namespace {

// Section: The dialog window

// Every date the picker offers lies within the years that the calendar conversions accept (1583 to 3000).
constexpr int kFirstPickerYear = 1601;
constexpr int kLastPickerYear = 3000;

class DigitsLineEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        for (const QChar character : event->text()) {
            if (character.isPrint() && !character.isDigit()) {
                event->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }
};

class DialogWindow final : public QDialog {
public:
    DialogWindow(const DialogDescription& description, DialogEvents events, QWidget* owner);

    void Send(int control) const {
        // A copy: the handler may end the dialog.
        const std::function<void(int)> handler = events_.command;
        if (handler) {
            ClearUpperVectorState();
            handler(control);
        }
    }

    void Accept() {
        const std::function<ControlValues()> check = events_.check;
        if (check) {
            ClearUpperVectorState();
            if (check() == ControlValues::refused) {
                return;
            }
        }
        const std::function<void()> handler = events_.accept;
        if (handler) {
            ClearUpperVectorState();
            handler();
        }
        End(kOkCommand);
    }

    void Open() const {
        if (events_.open) {
            ClearUpperVectorState();
            events_.open();
        }
    }

    QWidget* Find(int id) const {
        const auto found = controls_.find(id);
        return found == controls_.end() ? nullptr : found->second;
    }

    void End(int result) {
        ended_ = true;
        done(result);
    }

    bool ended() const { return ended_; }
    const std::vector<QAbstractButton*>& buttons() const { return buttons_; }

    void reject() override {
        if (cancel_ == CancelPath::offered) {
            End(kCancelCommand);
        }
    }

private:
    QWidget* Make(const Control& control, std::vector<QRadioButton*>& radios);
    void AddButtons();

    DialogEvents events_;
    CancelPath cancel_;
    std::map<int, QWidget*> controls_;
    std::vector<QAbstractButton*> buttons_;
    // One group per section; a deque keeps each where its buttons' clicks find it.
    std::deque<std::vector<QRadioButton*>> radioGroups_;
    bool ended_ = false;
};

// Every list view of these dialogs shows a ListModel, which has no meta-object of its own for qobject_cast.
ListModel* ModelOf(const QTreeView* view) { return dynamic_cast<ListModel*>(view->model()); }

// Columns of kWidthOfContents are sized here rather than by the header's own fitting, which looks at a
// thousand rows at most and again at every change of the order or the filter.
bool FitsItsContents(const QTreeView* view, int column) { return view->property("fitted").toList().contains(column); }

// Wide enough for the header and for the shown row's text; never narrower than it was.
void WidenColumnFor(QTreeView* view, int column, int shownRow) {
    int width = std::max(view->columnWidth(column), view->header()->sectionSizeHint(column));
    if (shownRow >= 0) {
        width = std::max(width, view->sizeHintForIndex(view->model()->index(shownRow, column)).width());
    }
    view->setColumnWidth(column, width);
}

// Each fitted column as wide as its header and its widest text: one text measured per row, and the delegate
// asked only about the widest.
void FitColumns(QTreeView* view) {
    const ListModel* model = ModelOf(view);
    const QFontMetrics metrics = view->fontMetrics();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!FitsItsContents(view, column)) {
            continue;
        }
        view->setColumnWidth(column, 0);
        int widest = -1, widestAdvance = -1;
        for (int given = 0; given < model->GivenRowCount(); ++given) {
            const int advance = metrics.horizontalAdvance(model->DrawnText(given, column));
            if (advance > widestAdvance) {
                widest = given;
                widestAdvance = advance;
            }
        }
        WidenColumnFor(view, column, model->ShownRow(widest).value_or(-1));
    }
}

QTreeView* MakeListView(const Control& control, QWidget* parent) {
    auto* view = new QTreeView(parent);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(control.selection == RowSelection::several ? QAbstractItemView::ExtendedSelection
                                                                      : QAbstractItemView::SingleSelection);
    QStringList headers;
    for (const ListColumn& column : control.columns) {
        headers << ToQString(column.header);
    }
    auto* model = new ListModel(headers, control.checkBoxes, view);
    view->setModel(model);
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    if (control.sorted) {
        model->sort(0, Qt::AscendingOrder);
    }
    if (control.sortable) {
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(control.sorted ? 0 : -1, Qt::AscendingOrder);
        QObject::connect(header, &QHeaderView::sortIndicatorChanged, model, &ListModel::sort);
    }
    QVariantList fitted;
    for (int i = 0; i < static_cast<int>(control.columns.size()); ++i) {
        const int width = control.columns[static_cast<std::size_t>(i)].width;
        if (width == kWidthOfContents) {
            fitted << i;
        } else {
            view->setColumnWidth(i, width);
        }
    }
    view->setProperty("fitted", fitted);
    FitColumns(view);
    return view;
}

QWidget* DialogWindow::Make(const Control& control, std::vector<QRadioButton*>& radios) {
    const QString text = ToQString(control.text);
    const int id = control.id;
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::text:
            widget = new QLabel(text, this);
            break;
        case ControlKind::edit:
            widget = new QLineEdit(text, this);
            break;
        case ControlKind::digitsEdit:
            widget = new DigitsLineEdit(text, this);
            break;
        case ControlKind::searchEdit: {
            auto* edit = new QLineEdit(text, this);
            edit->setClearButtonEnabled(true);
            connect(edit, &QLineEdit::textEdited, this, [this, id] { Send(id); });
            widget = edit;
            break;
        }
        case ControlKind::readOnlyEdit: {
            auto* edit = new QLineEdit(text, this);
            edit->setReadOnly(true);
            widget = edit;
            break;
        }
        case ControlKind::logText: {
            auto* log = new QPlainTextEdit(text, this);
            log->setReadOnly(true);
            widget = log;
            break;
        }
        case ControlKind::checkBox: {
            auto* box = new QCheckBox(text, this);
            connect(box, &QCheckBox::clicked, this, [this, id] { Send(id); });
            widget = box;
            break;
        }
        case ControlKind::radioButton: {
            auto* radio = new QRadioButton(text, this);
            // Exclusive for the user's clicks only: a dialog sets each button from its own setting, and Qt
            // would uncheck the others.
            radio->setAutoExclusive(false);
            radios.push_back(radio);
            connect(radio, &QRadioButton::clicked, this, [this, radio, &radios, id] {
                for (QRadioButton* other : radios) {
                    other->setChecked(other == radio);
                }
                Send(id);
            });
            widget = radio;
            break;
        }
        case ControlKind::button: {
            auto* button = new QPushButton(text, this);
            // Enter stays with "OK" wherever the focus is.
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, id] { Send(id); });
            widget = button;
            break;
        }
        case ControlKind::dropDownList: {
            auto* list = new QComboBox(this);
            connect(list, &QComboBox::activated, this, [this, id] { Send(id); });
            widget = list;
            break;
        }
        case ControlKind::listView:
            widget = MakeListView(control, this);
            break;
        case ControlKind::datePicker: {
            auto* picker = new QDateEdit(this);
            picker->setCalendarPopup(true);
            picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            picker->setDateRange(QDate(kFirstPickerYear, 1, 1), QDate(kLastPickerYear, 12, 31));
            connect(picker, &QDateEdit::dateChanged, this, [this, id] { Send(id); });
            widget = picker;
            break;
        }
        case ControlKind::timePicker: {
            auto* picker = new QTimeEdit(this);
            picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
            connect(picker, &QTimeEdit::timeChanged, this, [this, id] { Send(id); });
            widget = picker;
            break;
        }
        case ControlKind::progressBar: {
            auto* bar = new QProgressBar(this);
            bar->setRange(0, 100);
            bar->setValue(0);
            widget = bar;
            break;
        }
    }
    widget->setEnabled(control.enabled);
    if (id != 0) {
        controls_[id] = widget;
    }
    return widget;
}

void DialogWindow::AddButtons() {
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Accept(); });
    controls_[kOkCommand] = ok;
    buttons_.push_back(ok);
    if (cancel_ == CancelPath::offered) {
        QPushButton* cancel = box->addButton(QDialogButtonBox::Cancel);
        cancel->setAutoDefault(false);
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        controls_[kCancelCommand] = cancel;
        buttons_.push_back(cancel);
    }
    layout()->addWidget(box);
}

DialogWindow::DialogWindow(const DialogDescription& description, DialogEvents events, QWidget* owner)
    : QDialog(owner), events_(std::move(events)), cancel_(description.cancel) {
    setWindowTitle(ToQString(description.title));
    setModal(true);
    if (cancel_ == CancelPath::none) {
        // Only "OK" closes it.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    auto* layout = new QVBoxLayout(this);
    bool listTakesTheRoom = false;
    for (const DialogSection& section : description.sections) {
        QVBoxLayout* rows = layout;
        if (!section.group.empty()) {
            auto* group = new QGroupBox(ToQString(section.group), this);
            rows = new QVBoxLayout(group);
            layout->addWidget(group);
        }
        std::vector<QRadioButton*>& radios = radioGroups_.emplace_back();
        for (const ControlRow& row : section.rows) {
            auto* line = new QHBoxLayout;
            for (const Control& control : row) {
                QWidget* widget = Make(control, radios);
                // A list takes the room that is left.
                line->addWidget(widget, control.kind == ControlKind::listView || control.kind == ControlKind::logText ||
                                                control.kind == ControlKind::edit ||
                                                control.kind == ControlKind::digitsEdit ||
                                                control.kind == ControlKind::readOnlyEdit
                                            ? 1
                                            : 0);
            }
            const bool list = row.size() == 1 &&
                              (row.front().kind == ControlKind::listView || row.front().kind == ControlKind::logText);
            if (row.size() == 1 && !list) {
                line->addStretch();
            }
            listTakesTheRoom = listTakesTheRoom || list;
            rows->addLayout(line, list ? 1 : 0);
        }
    }
    if (!listTakesTheRoom) {
        layout->addStretch(1);
    }
    AddButtons();
}

// Section: The open dialogs

std::vector<QPointer<DialogWindow>> openDialogs;
std::map<int, std::vector<int>> progressValues;
std::deque<DialogScript> dialogScripts;
std::vector<std::string> unansweredDialogs;

DialogWindow* TopDialog() {
    for (auto dialog = openDialogs.rbegin(); dialog != openDialogs.rend(); ++dialog) {
        if (*dialog) {
            return *dialog;
        }
    }
    return nullptr;
}

template <typename Widget>
Widget* FindControl(int id) {
    DialogWindow* dialog = TopDialog();
    return dialog ? qobject_cast<Widget*>(dialog->Find(id)) : nullptr;
}

ListModel* FindListModel(int id) {
    auto* view = FindControl<QTreeView>(id);
    return view ? ModelOf(view) : nullptr;
}

// The view and its model index of a shown row's first column.
struct ListRowPlace {
    QTreeView* view = nullptr;
    ListModel* model = nullptr;
    QModelIndex index{};
};

std::optional<ListRowPlace> FindRow(int id, int row) {
    auto* view = FindControl<QTreeView>(id);
    if (!view || row < 0 || row >= view->model()->rowCount()) {
        return std::nullopt;
    }
    return ListRowPlace{view, ModelOf(view), view->model()->index(row, 0)};
}

void AnswerAutomatically(DialogWindow& dialog) {
    if (!dialogScripts.empty()) {
        const DialogScript script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        if (script) {
            script();
        }
    }
    if (!dialog.ended()) {
        unansweredDialogs.push_back(ToStdString(dialog.windowTitle()));
        dialog.End(0);
    }
}

// The top modal dialog, else the main window.
QWidget* DialogOwner() {
    if (DialogWindow* dialog = TopDialog()) {
        return dialog;
    }
    return MainWindowWidget();
}

}  // namespace

// Section: Running and ending a dialog

int RunDialog(const DialogDescription& description, const DialogEvents& events) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return 0;
    }
    QWidget* owner = DialogOwner();
    DialogWindow dialog(description, events, owner);
    // It covers the window that owns it, or the whole screen with it.
    if (owner && owner->window()->isFullScreen()) {
        dialog.setWindowState(Qt::WindowFullScreen);
    } else if (owner) {
        dialog.setGeometry(owner->window()->geometry());
    }
    openDialogs.emplace_back(&dialog);
    dialog.Open();
    if (DialogsAnswerAutomatically()) {
        QTimer::singleShot(0, &dialog, [&dialog] { AnswerAutomatically(dialog); });
    }
    QTimer refresher;
    if (events.refresh) {
        QObject::connect(&refresher, &QTimer::timeout, &dialog, [refresh = events.refresh] {
            ClearUpperVectorState();
            refresh();
        });
        refresher.start(kDialogRefreshMs);
    }
    const int result = dialog.ended() ? dialog.result() : dialog.exec();
    std::erase(openDialogs, QPointer<DialogWindow>(&dialog));
    return dialog.ended() ? result : 0;
}

void EndDialog(int result) {
    if (DialogWindow* dialog = TopDialog()) {
        dialog->End(result);
    }
}

// Section: Texts and check marks

void SetControlText(int id, std::string_view text) {
    if (auto* edit = FindControl<QLineEdit>(id)) {
        edit->setText(ToQString(text));
    } else if (auto* log = FindControl<QPlainTextEdit>(id)) {
        // The device's log lines end with CR LF; one line end each is enough here.
        log->setPlainText(ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
        log->viewport()->repaint();
    } else if (auto* label = FindControl<QLabel>(id)) {
        label->setText(ToQString(text));
    } else if (auto* button = FindControl<QAbstractButton>(id)) {
        button->setText(ToQString(text));
    }
}

std::string ControlText(int id) {
    if (auto* edit = FindControl<QLineEdit>(id)) {
        return ToStdString(edit->text());
    }
    if (auto* log = FindControl<QPlainTextEdit>(id)) {
        return ToStdString(log->toPlainText());
    }
    if (auto* label = FindControl<QLabel>(id)) {
        return ToStdString(label->text());
    }
    if (auto* button = FindControl<QAbstractButton>(id)) {
        return ToStdString(button->text());
    }
    if (auto* list = FindControl<QComboBox>(id)) {
        return ToStdString(list->currentText());
    }
    return {};
}

void SetControlChecked(int id, bool checked) {
    if (auto* button = FindControl<QAbstractButton>(id); button && button->isCheckable()) {
        button->setChecked(checked);
    }
}

bool IsControlChecked(int id) {
    auto* button = FindControl<QAbstractButton>(id);
    return button && button->isChecked();
}

// Section: Drop-down lists and list views

void AddListEntry(int id, std::string_view text) {
    if (auto* list = FindControl<QComboBox>(id)) {
        list->addItem(ToQString(text));
    }
}

void SelectListEntry(int id, int index) {
    if (auto* list = FindControl<QComboBox>(id)) {
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
}

int SelectedListEntry(int id) {
    auto* list = FindControl<QComboBox>(id);
    return list ? list->currentIndex() : -1;
}

void ClearRows(int id) {
    if (ListModel* model = FindListModel(id)) {
        model->Clear();
    }
}

int InsertRow(int id, int row, const std::vector<std::string>& texts) {
    auto* view = FindControl<QTreeView>(id);
    if (!view) {
        return -1;
    }
    const int at = ModelOf(view)->InsertRow(row, texts);
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (FitsItsContents(view, column)) {
            WidenColumnFor(view, column, at);
        }
    }
    // Drawn at once: a long search on the window's thread shows its results as they come.
    view->viewport()->repaint();
    return at;
}

int RowCount(int id) {
    ListModel* model = FindListModel(id);
    return model ? model->rowCount() : 0;
}

std::string RowText(int id, int row, int column) {
    const std::optional<ListRowPlace> place = FindRow(id, row);
    return place ? ToStdString(place->model->GivenText(place->model->GivenRow(row), column)) : std::string();
}

void SetRowChecked(int id, int row, bool checked) {
    if (const std::optional<ListRowPlace> place = FindRow(id, row)) {
        place->model->SetChecked(row, checked);
    }
}

bool IsRowChecked(int id, int row) {
    const std::optional<ListRowPlace> place = FindRow(id, row);
    return place && place->model->IsChecked(row);
}

bool IsRowSelected(int id, int row) {
    const std::optional<ListRowPlace> place = FindRow(id, row);
    return place && place->view->selectionModel()->isRowSelected(row, {});
}

void SelectRow(int id, int row) {
    if (const std::optional<ListRowPlace> place = FindRow(id, row)) {
        place->view->selectionModel()->setCurrentIndex(place->index,
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void SetRows(int id, const std::vector<ListRow>& rows) {
    if (auto* view = FindControl<QTreeView>(id)) {
        ModelOf(view)->SetRows(rows);
        FitColumns(view);
    }
}

void FilterRows(int id, const std::function<bool(int given)>& shown) {
    if (ListModel* model = FindListModel(id)) {
        model->Filter(shown);
    }
}

void SetRowsChecked(int id, RowScope scope, bool checked) {
    if (ListModel* model = FindListModel(id)) {
        model->SetChecked(scope, checked);
    }
}

std::vector<int> CheckedRows(int id) {
    const ListModel* model = FindListModel(id);
    return model ? model->CheckedRows() : std::vector<int>();
}

std::vector<int> HighlightedRows(int id) {
    auto* view = FindControl<QTreeView>(id);
    if (!view) {
        return {};
    }
    std::vector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    for (int& row : rows) {
        row = ModelOf(view)->GivenRow(row);
    }
    return rows;
}

// Section: Date and time pickers

void SetPickerDate(int id, PickerDate date) {
    if (auto* picker = FindControl<QDateEdit>(id)) {
        const QSignalBlocker quiet(picker);
        picker->setDate(QDate(date.year, date.month, date.day));
    }
}

PickerDate PickedDate(int id) {
    auto* picker = FindControl<QDateEdit>(id);
    if (!picker) {
        return {};
    }
    const QDate date = picker->date();
    return {date.year(), date.month(), date.day()};
}

void SetPickerTime(int id, PickerTime time) {
    if (auto* picker = FindControl<QTimeEdit>(id)) {
        const QSignalBlocker quiet(picker);
        picker->setTime(QTime(time.hour, time.minute, time.second));
    }
}

PickerTime PickedTime(int id) {
    auto* picker = FindControl<QTimeEdit>(id);
    if (!picker) {
        return {};
    }
    const QTime time = picker->time();
    return {time.hour(), time.minute(), time.second()};
}

// Section: Progress bars

void SetProgressRange(int id, int minimum, int maximum) {
    if (auto* bar = FindControl<QProgressBar>(id)) {
        bar->setRange(minimum, maximum);
        bar->setValue(minimum);
        bar->repaint();
    }
}

void SetProgressValue(int id, int value) {
    if (auto* bar = FindControl<QProgressBar>(id)) {
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
        bar->repaint();
        if (DialogsAnswerAutomatically()) {
            progressValues[id].push_back(bar->value());
        }
    }
}

int ProgressValue(int id) {
    auto* bar = FindControl<QProgressBar>(id);
    return bar ? bar->value() : 0;
}

// Section: Driving dialogs without a person

void AnswerNextDialogWith(DialogScript script) { dialogScripts.push_back(std::move(script)); }

std::vector<std::string> TakeUnansweredDialogs() { return std::exchange(unansweredDialogs, {}); }

void ForgetDialogScripts() {
    dialogScripts.clear();
    unansweredDialogs.clear();
    progressValues.clear();
}

std::vector<int> TakeProgressValues(int id) { return std::exchange(progressValues[id], {}); }

std::string ListColumnHeader(int id, int column) {
    const ListModel* model = FindListModel(id);
    return model ? ToStdString(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) : std::string();
}

bool ListColumnShowsWhole(int id, int column) {
    auto* view = FindControl<QTreeView>(id);
    if (!view || column < 0 || column >= view->model()->columnCount()) {
        return false;
    }
    const ListModel* model = ModelOf(view);
    // The margins the style draws a header and a row's text within.
    const QStyle* style = view->style();
    const int headerMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->header());
    const int textMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int width = view->columnWidth(column);
    const QString header = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (view->header()->fontMetrics().horizontalAdvance(header) + headerMargins > width) {
        return false;
    }
    for (int given = 0; given < model->GivenRowCount(); ++given) {
        if (view->fontMetrics().horizontalAdvance(model->DrawnText(given, column)) + textMargins > width) {
            return false;
        }
    }
    return true;
}

bool ClickDialogControl(int id) {
    auto* button = FindControl<QAbstractButton>(id);
    if (!button || !button->isEnabled()) {
        return false;
    }
    button->click();
    return true;
}

bool TypeIntoDialogControl(int id, std::string_view keys) {
    auto* edit = FindControl<QLineEdit>(id);
    if (!edit || !edit->isEnabled()) {
        return false;
    }
    edit->setFocus();
    edit->end(false);
    for (const QChar character : ToQString(keys)) {
        const int key = character.isDigit() ? Qt::Key_0 + character.digitValue() : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &press);
    }
    return true;
}

bool PasteIntoDialogControl(int id, std::string_view text) {
    auto* edit = FindControl<QLineEdit>(id);
    if (!edit || !edit->isEnabled() || edit->isReadOnly()) {
        return false;
    }
    edit->selectAll();
    edit->insert(ToQString(text));
    return true;
}

bool ChooseListEntry(int id, int index) {
    auto* list = FindControl<QComboBox>(id);
    if (!list || !list->isEnabled() || index < 0 || index >= list->count()) {
        return false;
    }
    list->setCurrentIndex(index);
    emit list->activated(index);
    return true;
}

bool ChoosePickerDate(int id, PickerDate date) {
    auto* picker = FindControl<QDateEdit>(id);
    if (!picker || !picker->isEnabled()) {
        return false;
    }
    picker->setDate(QDate(date.year, date.month, date.day));
    return true;
}

bool ChoosePickerTime(int id, PickerTime time) {
    auto* picker = FindControl<QTimeEdit>(id);
    if (!picker || !picker->isEnabled()) {
        return false;
    }
    picker->setTime(QTime(time.hour, time.minute, time.second));
    return true;
}

bool ClickRow(int id, int row, RowClick click) {
    const std::optional<ListRowPlace> place = FindRow(id, row);
    if (!place || !place->view->isEnabled()) {
        return false;
    }
    const bool alone = click == RowClick::alone || place->view->selectionMode() == QAbstractItemView::SingleSelection;
    place->view->selectionModel()->setCurrentIndex(
        place->index,
        (alone ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) | QItemSelectionModel::Rows);
    return true;
}

bool IsRowTextWhole(int id, int row, int column) {
    const std::optional<ListRowPlace> place = FindRow(id, row);
    if (!place || column < 0 || column >= place->model->columnCount()) {
        return false;
    }
    const QModelIndex cell = place->index.siblingAtColumn(column);
    return place->view->sizeHintForIndex(cell).width() <= place->view->columnWidth(column);
}

bool ClickRowCheckBox(int id, int row) {
    const std::optional<ListRowPlace> place = FindRow(id, row);
    if (!place || !place->view->isEnabled() || !(place->model->flags(place->index) & Qt::ItemIsUserCheckable)) {
        return false;
    }
    return place->model->setData(place->index, place->model->IsChecked(row) ? Qt::Unchecked : Qt::Checked,
                                 Qt::CheckStateRole);
}

bool ClickColumnHeader(int id, int column) {
    auto* view = FindControl<QTreeView>(id);
    if (!view || !view->isEnabled() || column < 0 || column >= view->model()->columnCount()) {
        return false;
    }
    QHeaderView* header = view->header();
    // Scrolled into sight first, as a person would.
    if (header->sectionViewportPosition(column) < 0 ||
        header->sectionViewportPosition(column) + header->sectionSize(column) > header->viewport()->width()) {
        view->horizontalScrollBar()->setValue(header->sectionPosition(column));
    }
    const QPointF at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                     header->viewport()->height() / 2);
    const QPointF global = header->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &release);
    return true;
}

void PressDialogKey(DialogKey key) {
    DialogWindow* dialog = TopDialog();
    if (!dialog) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && dialog->isAncestorOf(focus) ? focus : dialog;
    QKeyEvent press(QEvent::KeyPress, key == DialogKey::enter ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

std::optional<OpenDialogFacts> TopDialogFacts() {
    DialogWindow* dialog = TopDialog();
    if (!dialog) {
        return std::nullopt;
    }
    OpenDialogFacts facts;
    facts.title = ToStdString(dialog->windowTitle());
    const QRect geometry = dialog->geometry();
    facts.geometry = {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                      geometry.top() + geometry.height()};
    facts.fullScreen = dialog->isFullScreen();
    facts.modal = dialog->isModal() && QApplication::activeModalWidget() == dialog;
    for (QAbstractButton* button : dialog->buttons()) {
        facts.buttons.push_back(ToStdString(button->text().remove(QLatin1Char('&'))));
    }
    return facts;
}

bool SaveTopDialogImage(std::string_view path) {
    DialogWindow* dialog = TopDialog();
    return dialog && dialog->grab().save(ToQString(path), "PNG");
}

}  // namespace lumok::platform
