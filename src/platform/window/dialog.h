#pragma once

// Modal dialogs built from a plain description, and their controls addressed by identifier, so that a
// dialog's layout is data and its code only sets and reads values. Only the dialog that runs last (the top
// one) is addressed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumok::platform {

enum class ControlKind {
    text,  // a static text
    edit,
    digitsEdit,    // the keyboard types digits only; the program may put any text there
    readOnlyEdit,  // shows a value; the user may select and copy it
    searchEdit,    // each change the user makes sends a command at once, so that a list follows the typing
    logText,       // read-only lines of text that scroll; a change is drawn at once
    checkBox,
    radioButton,  // a click checks it and clears the others of its section; the program sets each alone
    button,
    dropDownList,
    listView,  // rows of columns, optionally with a check box in each row
    datePicker,
    timePicker,
    progressBar,
};

// A list column as wide as its header and its widest row, widening as rows come.
inline constexpr int kWidthOfContents = 0;

struct ListColumn {
    std::string header;
    int width = kWidthOfContents;  // pixels, or kWidthOfContents
};

enum class RowSelection { single, several };

struct Control {
    ControlKind kind = ControlKind::text;
    int id = 0;  // 0 for a text that nothing addresses
    std::string text{};
    bool enabled = true;
    // List views only.
    std::vector<ListColumn> columns{};
    bool checkBoxes = false;
    bool sorted = false;  // rows kept in ascending order of their first column's text, ignoring case
    // A click on a column's header sorts the rows by it, ascending and then descending.
    bool sortable = false;
    RowSelection selection = RowSelection::single;
};

// Controls side by side.
using ControlRow = std::vector<Control>;

// Rows one below the other, inside a group box when the group has a title.
struct DialogSection {
    std::string group{};
    std::vector<ControlRow> rows{};
};

enum class CancelPath { none, offered };

struct DialogDescription {
    std::string title;
    std::vector<DialogSection> sections;
    // Without one, Escape does nothing and the dialog has only "OK".
    CancelPath cancel = CancelPath::none;
};

// The results of "OK" (Enter) and of cancel (Escape) as RunDialog returns them.
inline constexpr int kOkCommand = 1;
inline constexpr int kCancelCommand = 2;

enum class ControlValues { usable, refused };

struct DialogEvents {
    // The controls exist and the dialog is not shown yet: fill them.
    std::function<void()> open{};
    // "OK" pressed, before accept: whether the controls hold values that accept can take. A refusal, which
    // says why itself, keeps the dialog open.
    std::function<ControlValues()> check{};
    // A button or a box clicked, a list entry chosen, a picker changed; the dialog stays open.
    std::function<void(int control)> command{};
    // "OK": take the controls' values; the dialog then closes. Cancel closes it without a word.
    std::function<void()> accept{};
    // Called every kDialogRefreshMs while the dialog is shown: for a dialog that shows what work off the
    // window's thread has found.
    std::function<void()> refresh{};
};

inline constexpr int kDialogRefreshMs = 250;

// Shows the dialog modally over the main window (full screen when the window is) and returns how it
// closed: kOkCommand, kCancelCommand or EndDialog's result; 0 when it could not be shown or was closed
// without one.
int RunDialog(const DialogDescription& description, const DialogEvents& events);

void EndDialog(int result);

// The top dialog's controls. An identifier that the dialog does not have (or a control of another kind)
// is ignored and reads as empty, unchecked, -1 or 0.
void SetControlText(int id, std::string_view text);
std::string ControlText(int id);
void SetControlChecked(int id, bool checked);
bool IsControlChecked(int id);

// Drop-down lists.
void AddListEntry(int id, std::string_view text);
void SelectListEntry(int id, int index);  // -1 (or an index beyond the entries) selects nothing
int SelectedListEntry(int id);            // -1 when nothing is selected

// List views. A sorted view puts a row at its place in the order, after the rows of equal text.
void ClearRows(int id);
// texts: one per column from the first. Returns the row the new row stands in.
int InsertRow(int id, int row, const std::vector<std::string>& texts);
// The rows shown (RowCount, RowText, ... address them by their place in the view from 0).
int RowCount(int id);
std::string RowText(int id, int row, int column);
void SetRowChecked(int id, int row, bool checked);
bool IsRowChecked(int id, int row);
bool IsRowSelected(int id, int row);
void SelectRow(int id, int row);

// List views of many rows, given at once. Each row is then also known by its given place (its index in what
// SetRows was given), which stays the same whatever the view's order and filter.
struct ListCell {
    std::string text;
    // Where the row stands when sorted by this column; a cell without one is sorted by its text, ignoring case,
    // after those with one.
    std::optional<double> order{};
};
struct ListRow {
    std::vector<ListCell> cells;  // one per column from the first
    bool checked = false;
};
void SetRows(int id, const std::vector<ListRow>& rows);
// Shows only the rows for which shown(given place) holds; the hidden ones keep their check marks.
void FilterRows(int id, const std::function<bool(int given)>& shown);
enum class RowScope { shown, all };
void SetRowsChecked(int id, RowScope scope, bool checked);
// Given places in the view's order: of the checked rows, hidden ones included, and of the highlighted rows.
std::vector<int> CheckedRows(int id);
std::vector<int> HighlightedRows(int id);

struct PickerDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    friend bool operator==(const PickerDate&, const PickerDate&) = default;
};

struct PickerTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const PickerTime&, const PickerTime&) = default;
};

// Setting a picker sends no command; only the user's changes do.
void SetPickerDate(int id, PickerDate date);
PickerDate PickedDate(int id);
void SetPickerTime(int id, PickerTime time);
PickerTime PickedTime(int id);

// Progress bars; a change is drawn at once, so that work on the window's thread shows its progress.
void SetProgressRange(int id, int minimum, int maximum);
void SetProgressValue(int id, int value);
int ProgressValue(int id);

}  // namespace lumok::platform
