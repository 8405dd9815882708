#pragma once

#include "engine/scoring/MatchLogLists.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace qov {

// The rows of the match log as its window shows them: the rows read, those
// of them that hold the find text, in the order of the last sort. Cells are
// made as the view asks for them, so a log of any length costs its rows
// only. Rows are addressed as the program's grids address them: the header
// as row 0, the matches from 1; with no match shown one empty row stands in
// their place.
class TMatchLogModel : public QAbstractTableModel, public TMatchLogColumns {
    Q_OBJECT

public:
    explicit TMatchLogModel(QObject* AParent = nullptr);

    // New rows, shown through the find text AFindText in their order.
    void SetRows(std::vector<TMatchLogRow> ARows, const QString& AFindText);
    // Shows the rows that hold AText, in the order read, numbered from 1.
    void SetFindText(const QString& AText);
    // The matches shown.
    int Matches() const { return int(FShown.size()); }
    // The match of a grid row (from 1); nullptr for none.
    const TMatchLogRow* MatchOfRow(int ARow) const;
    // Drops the match from the rows read and shown; the rows are numbered
    // again by their places.
    void RemoveMatch(int AMatchId);
    void SetTitle(int AMatchId, const QString& ATitle);
    void SetDate(int AMatchId, qint64 ADate);

    // Grid reading: rows counted with the header row; cell texts and the
    // objects of the title (match id), type (team kind) and format (chain
    // id) columns.
    int RowCount() const { return rowCount() + 1; }
    QString Cells(int ACol, int ARow) const;
    int Objects(int ACol, int ARow) const;
    // The sheet of every column as shown.
    QStringList Headers() const;

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    // Sorts the rows shown on a column (the grids' order of texts, dates by
    // time); on the number column it turns the numbered order round and
    // keeps each row's number, elsewhere it numbers the rows again.
    void sort(int AColumn, Qt::SortOrder AOrder = Qt::AscendingOrder) override;
    // The column of the last sort, -1 when the rows stand as read.
    int SortColumn() const { return FSortColumn; }
    Qt::SortOrder SortOrder() const { return FSortOrder; }

private:
    void ChangeMatch(int AMatchId, int ACol, const std::function<void(TMatchLogRow&)>& AChange);
    // The text of a cell of row FRows[AAt]; an averages text is made once
    // and kept in FAverages.
    QString CellText(std::size_t AAt, int ACol) const;

    std::vector<TMatchLogRow> FRows;
    // The averages texts of FRows made so far, by the cells shown and the
    // searches that look into them (null where not yet made).
    mutable std::vector<QString> FAverages;
    // Indexes into FRows of the rows shown, in their order.
    std::vector<int> FShown;
    // The shown rows stand in the reverse of their numbers.
    bool FNumbersReversed = false;
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
};

}  // namespace qov
