/*
 * Backs the decode list with a read-only table model. Each row stores all its cells joined in one
 * string, plus the end offset of each cell, so a row holds two buffers whatever its column count.
 * The view creates its model as a child of itself, fixes the row and column sizing, and offers
 * helpers that work on whole rows. Rows are selected whole, at most one at a time. Headings live
 * in the model and reach the header through headerDataChanged.
 */
#include "app/decode_list.h"

#include <QHeaderView>
#include <QItemSelectionModel>

DecodeListModel::DecodeListModel(int columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns) {
    // Headings start empty, one per column, so heading and setHeading need only the range test
    // before indexing.
    for (int c = 0; c < m_columns; ++c)
        m_headings.append(QString());
}

int DecodeListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DecodeListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant DecodeListModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cell(index.row(), index.column());
}

QVariant DecodeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns)
        return {};
    return m_headings.at(section);
}

bool DecodeListModel::removeRows(int row, int count, const QModelIndex &parent) {
    // A request with a parent, a negative start, a count of zero or less, or an end past the last
    // row is refused without touching any row. The begin/end pair tells attached views exactly
    // which rows went.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

int DecodeListModel::appendRow(const QStringList &cells) {
    Row r;
    r.ends.reserve(m_columns);
    // Each cell's end offset is recorded even when the cell is missing, so that cell has zero
    // length. For example, with 3 columns and cells "A","BC", text becomes "ABC" and ends become
    // 1,3,3, so cell 2 is empty.
    for (int c = 0; c < m_columns; ++c) {
        if (c < cells.size())
            r.text += cells.at(c);
        r.ends.push_back(static_cast<int32_t>(r.text.size()));
    }
    // Drops the spare capacity left by the appends, since each of the many rows keeps its string.
    r.text.squeeze();
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_rows.push_back(std::move(r));
    endInsertRows();
    return row;
}

QString DecodeListModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return {};
    const Row &r = m_rows[static_cast<size_t>(row)];
    // A cell runs from the previous cell's end (0 for column 0) to its own end. With ends 1,3,3,
    // cell 1 is mid(1, 2), which gives "BC".
    const int32_t begin = column == 0 ? 0 : r.ends[static_cast<size_t>(column - 1)];
    return r.text.mid(begin, r.ends[static_cast<size_t>(column)] - begin);
}

void DecodeListModel::clear() {
    // An empty model skips the reset, so views get no reset signal when nothing changes.
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    // Releases the vector's storage as well, which can be large after many rows.
    m_rows.shrink_to_fit();
    endResetModel();
}

QString DecodeListModel::heading(int column) const {
    return column >= 0 && column < m_columns ? m_headings.at(column) : QString();
}

void DecodeListModel::setHeading(int column, const QString &text) {
    if (column < 0 || column >= m_columns)
        return;
    m_headings[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

DecodeListView::DecodeListView(int columns, QWidget *parent)
    : QTableView(parent), m_model(new DecodeListModel(columns, this)) {
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSortingEnabled(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalHeader()->setVisible(true);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One row height for every row keeps appending and scrolling cheap however
    // many rows there are.
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row header is never shown, so it has no use for the current row. Left
    // connected, it would look up the row's position on every change of the
    // current row, and after an append that lookup walks every row.
    QObject::disconnect(selectionModel(), &QItemSelectionModel::currentChanged, verticalHeader(), nullptr);
}

void DecodeListView::setColumnWidths(const QString &widths) {
    const QStringList parts = widths.split(QLatin1Char(','));
    // Entries past the column count are ignored, and columns past the last entry are left alone. A
    // "*" stretches its column; any other entry is parsed as an integer, so text that is not a
    // number becomes 0 and hides the column.
    for (int c = 0; c < parts.size() && c < m_model->columnCount(); ++c) {
        const QString w = parts.at(c).trimmed();
        if (w == QLatin1String("*")) {
            setColumnHidden(c, false);
            horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            setFixedColumnWidth(c, w.toInt());
        }
    }
}

void DecodeListView::setFixedColumnWidth(int column, int width) {
    if (column < 0 || column >= m_model->columnCount())
        return;
    // The column is set back to Fixed first, so it no longer stretches if an earlier "*" made it
    // do so.
    horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    if (width <= 0) {
        setColumnHidden(column, true);
        return;
    }
    setColumnHidden(column, false);
    setColumnWidth(column, width);
}

void DecodeListView::removeRow(int row) {
    // Whether the row is selected is checked before the removal, since afterwards the same index
    // refers to a different row or to none.
    const bool wasSelected = row >= 0 && row == selectedRow();
    m_model->removeRows(row, 1);
    if (wasSelected)
        clearSelection();
}

int DecodeListView::selectedRow() const {
    const QItemSelection selection = selectionModel()->selection();
    // With single selection of whole rows, the top of the first range is the selected row.
    return selection.isEmpty() ? -1 : selection.first().top();
}

void DecodeListView::setSelectedRow(int row) {
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
    // Finding a row's place after an append walks every row. A hidden list
    // scrolls to its current row, the one just selected, when it is shown, so
    // only a shown list scrolls now.
    if (isVisible())
        scrollTo(m_model->index(row, 0));
}
