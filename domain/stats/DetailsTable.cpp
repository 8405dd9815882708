/*
 * Keeps a grid of cells addressed by column, then row, and decides how they are merged, centred,
 * highlighted and broken into lines. SetColumns and SetRowCount both size the rows to the current
 * columns, so a position that passes the bounds check has a cell behind it. The cell writers go
 * through At, which gives null outside the grid, so they do nothing there. The free functions at
 * the end keep no state: centring is worked out from the table's tag, spans and last figure row.
 */
#include "domain/stats/DetailsTable.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Wider texts are broken into lines, each of at least this many characters.
constexpr int kWrapWidth = 420;
constexpr int kWrapCharacters = 80;

// Cell returns a reference, so positions outside the table need an object that outlives the call.
const TDetailsCell kNoCell;

}  // namespace

void TDetailsTable::SetColumns(const std::vector<TDetailsColumn>& AColumns)
{
    FColumns = AColumns;
    for (std::vector<TDetailsCell>& row : FRows)
        row.resize(FColumns.size());
}

void TDetailsTable::SetRowCount(int ARows)
{
    FRows.resize(static_cast<std::size_t>(std::max(ARows, 0)), std::vector<TDetailsCell>(FColumns.size()));
    // Runs after the resize because RowCount() must already give the new number; shrinking to 5
    // rows drops spans of row 5 and beyond.
    std::erase_if(FSpans, [this](const TDetailsSpan& ASpan) { return ASpan.Row >= RowCount(); });
}

TDetailsCell* TDetailsTable::At(int ACol, int ARow)
{
    if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= ColCount())
        return nullptr;
    // The pointer is good only until rows or columns are resized.
    return &FRows[std::size_t(ARow)][std::size_t(ACol)];
}

const TDetailsCell& TDetailsTable::Cell(int ACol, int ARow) const
{
    if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= ColCount())
        return kNoCell;
    return FRows[std::size_t(ARow)][std::size_t(ACol)];
}

void TDetailsTable::SetText(int ACol, int ARow, const QString& AText)
{
    if (TDetailsCell* cell = At(ACol, ARow))
        cell->Text = AText;
}

void TDetailsTable::SetHeaderCell(int ACol, int ARow, const QString& AText, bool ABold)
{
    if (TDetailsCell* cell = At(ACol, ARow)) {
        cell->Text = AText;
        cell->Object = DetailsHeaderObject;
        cell->Bold = ABold;
    }
}

void TDetailsTable::SetWrap(int ACol, int ARow)
{
    if (TDetailsCell* cell = At(ACol, ARow))
        cell->Wrap = true;
}

void TDetailsTable::ShadeRow(int ARow, int ACounter)
{
    // An even counter leaves the row as it is; shading set earlier is not removed.
    if (ACounter % 2 == 0)
        return;
    for (int col = 0; col < ColCount(); ++col)
        if (TDetailsCell* cell = At(col, ARow))
            cell->Object = DetailsShadeObject;
}

void TDetailsTable::Merge(int ARow, int ACol, int ACols)
{
    // Clipped to the columns that exist: 5 columns from column 1 of a 4-column table become 3. A
    // block of fewer than two columns is not recorded.
    const int cols = std::min(ACols, ColCount() - ACol);
    if (ARow < 0 || ARow >= RowCount() || cols < 2)
        return;
    // A row holds at most one block, so a new merge replaces the earlier one.
    std::erase_if(FSpans, [ARow](const TDetailsSpan& ASpan) { return ASpan.Row == ARow; });
    FSpans.push_back({ARow, ACol, cols});
}

void TDetailsTable::MergeWhole(int ARow)
{
    Merge(ARow, 0, ColCount());
}

void TDetailsTable::MergeFromColumn1(int ARow)
{
    Merge(ARow, 1, ColCount() - 1);
}

void TDetailsTable::MergeColumns1To(int ARow, int AColumns)
{
    Merge(ARow, 1, AColumns);
}

bool TDetailsTable::InSpan(int ACol, int ARow) const
{
    return std::any_of(FSpans.begin(), FSpans.end(), [ACol, ARow](const TDetailsSpan& ASpan) {
        return ASpan.Row == ARow && ACol >= ASpan.Col && ACol < ASpan.Col + ASpan.Cols;
    });
}

std::vector<std::vector<QString>> TDetailsTable::Texts() const
{
    std::vector<std::vector<QString>> texts;
    std::vector<QString> header;
    for (const TDetailsColumn& column : FColumns)
        header.push_back(column.Header);
    texts.push_back(header);
    // Starts at 1 because the header line comes from the column titles, not from the cells of row
    // 0.
    for (int row = 1; row < RowCount(); ++row) {
        std::vector<QString> line;
        for (int col = 0; col < ColCount(); ++col)
            line.push_back(Text(col, row));
        texts.push_back(line);
    }
    return texts;
}

std::vector<TDetailsColumn> SinglesDetailsColumns()
{
    return {{u"Players"_s, 130}, {u"Team"_s, 110}, {u"Result"_s, 38}, {u"Ave"_s, 42},
            {u"Ave3"_s, 50},     {u"ScAve"_s, 42}, {u"Tons"_s, 32},   {u"Ton+"_s, 34},
            {u"Max"_s, 32},      {u"TAve"_s, 38},  {u"Hit%"_s, 40}};
}

std::vector<TDetailsColumn> PairsDetailsColumns()
{
    return {{u"Pair"_s, 130}, {u"Team"_s, 110}, {u"Result"_s, 40}, {u"Ave"_s, 50}, {u"Ave3"_s, 40},
            {u"Tons"_s, 30},  {u"Ton+"_s, 34},  {u"Max"_s, 30},    {u"TAve"_s, 38}};
}

std::vector<TDetailsColumn> TeamDetailsColumns()
{
    return {{u"Team"_s, 170}, {u"Result"_s, 40}, {u"Ave"_s, 40}, {u"Ave3"_s, 40}, {u"ScAve"_s, 40},
            {u"Tons"_s, 30},  {u"Ton+"_s, 34},   {u"Max"_s, 30}, {u"TAve"_s, 38}};
}

bool DetailsCellCentred(const TDetailsTable& ATable, int AKind, int ACol, int ARow)
{
    if (ACol < 1 || ACol > 10)
        return false;
    switch (static_cast<TDetailsKind>(AKind)) {
    case TDetailsKind::Singles:
    case TDetailsKind::Pairs:
        // With tag 1 the result stands in column 1, so centring starts there; otherwise column 1
        // stays uncentred.
        return ACol >= (ATable.Tag() == 1 ? 1 : 2);
    case TDetailsKind::TeamOfFour:
    case TDetailsKind::SixNations:
    case TDetailsKind::Triples:
        return ARow <= ATable.LastFigureRow();
    case TDetailsKind::SuperLeaguePairs:
        return !ATable.InSpan(ACol, ARow);
    }
    // A kind without an enumerator, such as 5, matches no case and ends here.
    return false;
}

bool DetailsResultCell(int AKind, int AGridTag, int ACol, int ARow)
{
    if (ARow != 1 && ARow != 2)
        return false;
    switch (static_cast<TDetailsKind>(AKind)) {
    case TDetailsKind::Singles:
    case TDetailsKind::Pairs:
    case TDetailsKind::Triples:
        return ACol == (AGridTag == 1 ? 1 : 2);
    case TDetailsKind::TeamOfFour:
    case TDetailsKind::SixNations:
    case TDetailsKind::SuperLeaguePairs:
        return ACol == 1;
    }
    return false;
}

QString WrapDetailsText(const QString& AText, int ATextWidth)
{
    if (ATextWidth <= kWrapWidth)
        return AText;
    QString text = AText;
    int sinceBreak = 0;
    for (int i = 0; i < text.size(); ++i) {
        ++sinceBreak;
        // The count includes the comma itself, so 81 is the first that breaks, with 80 characters
        // before it. The comma is overwritten, which keeps the length and the index valid.
        if (text[i] == u',' && sinceBreak > kWrapCharacters) {
            text[i] = u'\n';
            sinceBreak = 0;
        }
    }
    return text;
}

}  // namespace qov
