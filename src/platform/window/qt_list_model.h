#pragma once

// The rows of a dialog's list view, held once in the order they were given: sorting and filtering only
// rearrange which of them the view shows where, so that a list of many thousand rows opens, sorts and
// filters at once.

#include "platform/window/dialog.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumok::platform {

// The view's rows are its shown places; a row's given place is where it stands in what it was given in.
class ListModel final : public QAbstractTableModel {
public:
    ListModel(QStringList headers, bool checkBoxes, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // A column of -1 shows the rows in the order given. Rows that compare equal keep the order given.
    void sort(int column, Qt::SortOrder order) override;

    void Clear();
    void SetRows(const std::vector<ListRow>& rows);
    // At the shown place, or at its place in the order when the rows are sorted (after the equal ones).
    int InsertRow(int shownRow, const std::vector<std::string>& texts);
    void Filter(const std::function<bool(int given)>& shown);

    void SetChecked(int shownRow, bool checked);
    void SetChecked(RowScope scope, bool checked);
    bool IsChecked(int shownRow) const;
    // Given places of the checked rows, hidden ones included, in the order the view sorts them.
    std::vector<int> CheckedRows() const;

    int GivenRow(int shownRow) const;  // -1 for a place the view does not show
    std::optional<int> ShownRow(int given) const;
    int GivenRowCount() const { return static_cast<int>(rows_.size()); }
    // As given (trailing blanks kept) and as drawn (without them).
    QString GivenText(int given, int column) const;
    QString DrawnText(int given, int column) const;

private:
    struct Cell {
        QString text;
        QString drawn;
        std::optional<double> order;
    };
    struct Row {
        std::vector<Cell> cells{};
        bool checked = false;
        bool shown = true;
    };

    bool Less(int givenA, int givenB, int column) const;
    std::vector<int> SortedRows() const;
    // The view's rows become these; the highlighted and current rows stay with their rows.
    void Show(std::vector<int> shown);
    const Cell* CellAt(int given, int column) const;

    QStringList headers_;
    bool checkBoxes_;
    std::vector<Row> rows_;
    // Given places of every row in the view's order, hidden ones included, and of the shown ones.
    std::vector<int> ordered_;
    std::vector<int> shown_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace lumok::platform
