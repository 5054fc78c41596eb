#pragma once
// The decode list: a table of text rows, one per decode, with a fixed number of
// columns. Rows are appended one at a time as decodes arrive and may number
// 100,000 or more, so each row keeps its cells packed in one string and the view
// uses one uniform row height.

#include <QAbstractTableModel>
#include <QTableView>
#include <cstdint>
#include <vector>

class DecodeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DecodeListModel(int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // Appends a row; missing cells are empty and cells beyond the column count are
    // dropped. Returns the new row's index.
    int appendRow(const QStringList &cells);
    // The text of a cell; empty outside the table.
    QString cell(int row, int column) const;
    // Removes every row.
    void clear();

    QString heading(int column) const;
    void setHeading(int column, const QString &text);

private:
    struct Row {
        QString text;              // the cells one after another
        std::vector<int32_t> ends; // end of each cell in `text`
    };
    int m_columns;
    QStringList m_headings;
    std::vector<Row> m_rows;
};

// The view of the decode list: a heading row, one selectable row at a time (or
// none), columns the user cannot resize or move, no editing, no dragging, a
// vertical scroll bar only when needed and no horizontal one.
class DecodeListView : public QTableView {
    Q_OBJECT
public:
    explicit DecodeListView(int columns, QWidget *parent = nullptr);

    DecodeListModel *decodeModel() const { return m_model; }

    // Column widths as a comma-separated list, one entry per column from column
    // 0: a pixel width, or "*" for a column that takes the width the others leave.
    // A width of 0 hides the column. Entries beyond the list leave their columns alone.
    void setColumnWidths(const QString &widths);
    // One column's width in pixels; 0 hides the column.
    void setFixedColumnWidth(int column, int width);

    int appendRow(const QStringList &cells) { return m_model->appendRow(cells); }
    // Removes a row. Removing the selected row leaves no row selected, rather than
    // letting the selection slide onto a neighbour the user did not choose.
    void removeRow(int row);
    void clearRows() { m_model->clear(); }
    int rowCount() const { return m_model->rowCount(); }
    QString cell(int row, int column) const { return m_model->cell(row, column); }
    void setHeading(int column, const QString &text) { m_model->setHeading(column, text); }

    // Index of the selected row, -1 when none is selected.
    int selectedRow() const;
    // Selects one row (and shows it); -1 clears the selection.
    void setSelectedRow(int row);

private:
    DecodeListModel *m_model;
};
