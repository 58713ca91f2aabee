#include "platform/window/qt_list_model.h"

#include "platform/window/qt_conversions.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace lumok::platform {
namespace {

std::size_t At(int place) { return static_cast<std::size_t>(place); }

// Trailing blanks (a name padded to its field) are kept but not drawn, so that they never push the visible
// text out of a narrow column.
QString WithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return text.left(end);
}

}  // namespace

ListModel::ListModel(QStringList headers, bool checkBoxes, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), checkBoxes_(checkBoxes) {}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : headers_.size(); }

const ListModel::Cell* ListModel::CellAt(int given, int column) const {
    if (given < 0 || given >= GivenRowCount() || column < 0) {
        return nullptr;
    }
    const std::vector<Cell>& cells = rows_[At(given)].cells;
    return column < static_cast<int>(cells.size()) ? &cells[At(column)] : nullptr;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    const int given = GivenRow(index.row());
    if (given < 0) {
        return {};
    }
    if (role == Qt::CheckStateRole) {
        if (!checkBoxes_ || index.column() != 0) {
            return {};
        }
        return rows_[At(given)].checked ? Qt::Checked : Qt::Unchecked;
    }
    const Cell* cell = CellAt(given, index.column());
    if (role == Qt::DisplayRole) {
        return cell ? cell->drawn : QString();
    }
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size()) {
        return {};
    }
    return headers_.at(section);
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (checkBoxes_ && index.column() == 0) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !checkBoxes_ || index.column() != 0 || GivenRow(index.row()) < 0) {
        return false;
    }
    SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

bool ListModel::Less(int givenA, int givenB, int column) const {
    const Cell* a = CellAt(givenA, column);
    const Cell* b = CellAt(givenB, column);
    if (!a || !b) {
        return !a && b;
    }
    // Cells with an order come before those sorted by their text.
    if (a->order.has_value() != b->order.has_value()) {
        return a->order.has_value();
    }
    if (a->order) {
        return *a->order < *b->order;
    }
    return a->text.compare(b->text, Qt::CaseInsensitive) < 0;
}

std::vector<int> ListModel::SortedRows() const {
    std::vector<int> sorted(rows_.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    if (sortColumn_ >= 0) {
        const bool descending = sortOrder_ == Qt::DescendingOrder;
        std::stable_sort(sorted.begin(), sorted.end(), [this, descending](int a, int b) {
            return descending ? Less(b, a, sortColumn_) : Less(a, b, sortColumn_);
        });
    }
    return sorted;
}

void ListModel::Show(std::vector<int> shown) {
    emit layoutAboutToBeChanged();
    std::vector<int> newPlace(rows_.size(), -1);
    for (std::size_t place = 0; place < shown.size(); ++place) {
        newPlace[At(shown[place])] = static_cast<int>(place);
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const int given = GivenRow(index.row());
        const int place = given < 0 ? -1 : newPlace[At(given)];
        to.append(place < 0 ? QModelIndex() : createIndex(place, index.column()));
    }
    shown_ = std::move(shown);
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

void ListModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column >= 0 && column < headers_.size() ? column : -1;
    sortOrder_ = order;
    ordered_ = SortedRows();
    std::vector<int> shown;
    shown.reserve(shown_.size());
    std::copy_if(ordered_.begin(), ordered_.end(), std::back_inserter(shown),
                 [this](int given) { return rows_[At(given)].shown; });
    Show(std::move(shown));
}

void ListModel::Clear() {
    beginResetModel();
    rows_.clear();
    ordered_.clear();
    shown_.clear();
    endResetModel();
}

void ListModel::SetRows(const std::vector<ListRow>& rows) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(rows.size());
    for (const ListRow& given : rows) {
        Row row{.checked = given.checked};
        row.cells.reserve(given.cells.size());
        for (const ListCell& cell : given.cells) {
            const QString text = ToQString(cell.text);
            row.cells.push_back({.text = text, .drawn = WithoutTrailingBlanks(text), .order = cell.order});
        }
        rows_.push_back(std::move(row));
    }
    ordered_ = SortedRows();
    shown_ = ordered_;
    endResetModel();
}

int ListModel::InsertRow(int shownRow, const std::vector<std::string>& texts) {
    Row row;
    for (int column = 0; column < static_cast<int>(texts.size()) && column < headers_.size(); ++column) {
        const QString text = ToQString(texts[At(column)]);
        row.cells.push_back({.text = text, .drawn = WithoutTrailingBlanks(text), .order = std::nullopt});
    }
    const int given = GivenRowCount();
    rows_.push_back(std::move(row));
    std::vector<int>::iterator at;
    if (sortColumn_ >= 0) {
        const bool descending = sortOrder_ == Qt::DescendingOrder;
        at = std::upper_bound(ordered_.begin(), ordered_.end(), given, [this, descending](int a, int b) {
            return descending ? Less(b, a, sortColumn_) : Less(a, b, sortColumn_);
        });
    } else {
        const int before = GivenRow(std::clamp(shownRow, 0, rowCount()));
        at = before < 0 ? ordered_.end() : std::find(ordered_.begin(), ordered_.end(), before);
    }
    const int place =
        static_cast<int>(std::count_if(ordered_.begin(), at, [this](int other) { return rows_[At(other)].shown; }));
    beginInsertRows({}, place, place);
    ordered_.insert(at, given);
    shown_.insert(shown_.begin() + place, given);
    endInsertRows();
    return place;
}

void ListModel::Filter(const std::function<bool(int given)>& shown) {
    std::vector<int> kept;
    kept.reserve(ordered_.size());
    for (int given : ordered_) {
        Row& row = rows_[At(given)];
        row.shown = shown(given);
        if (row.shown) {
            kept.push_back(given);
        }
    }
    Show(std::move(kept));
}

void ListModel::SetChecked(int shownRow, bool checked) {
    const int given = GivenRow(shownRow);
    if (given < 0 || !checkBoxes_) {
        return;
    }
    rows_[At(given)].checked = checked;
    const QModelIndex changed = index(shownRow, 0);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
}

void ListModel::SetChecked(RowScope scope, bool checked) {
    if (!checkBoxes_) {
        return;
    }
    for (Row& row : rows_) {
        if (scope == RowScope::all || row.shown) {
            row.checked = checked;
        }
    }
    if (!shown_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    }
}

bool ListModel::IsChecked(int shownRow) const {
    const int given = GivenRow(shownRow);
    return given >= 0 && rows_[At(given)].checked;
}

std::vector<int> ListModel::CheckedRows() const {
    std::vector<int> checked;
    std::copy_if(ordered_.begin(), ordered_.end(), std::back_inserter(checked),
                 [this](int given) { return rows_[At(given)].checked; });
    return checked;
}

int ListModel::GivenRow(int shownRow) const {
    return shownRow >= 0 && shownRow < rowCount() ? shown_[At(shownRow)] : -1;
}

std::optional<int> ListModel::ShownRow(int given) const {
    const auto found = std::find(shown_.begin(), shown_.end(), given);
    return found == shown_.end() ? std::nullopt : std::optional<int>(static_cast<int>(found - shown_.begin()));
}

QString ListModel::GivenText(int given, int column) const {
    const Cell* cell = CellAt(given, column);
    return cell ? cell->text : QString();
}

QString ListModel::DrawnText(int given, int column) const {
    const Cell* cell = CellAt(given, column);
    return cell ? cell->drawn : QString();
}

}  // namespace lumok::platform
