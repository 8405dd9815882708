#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qov {

// The file types a grid saves itself as.
enum class TGridFileFormat { Csv, Html, Text, Word };

// The type a file name asks for by its extension: ".htm"/".html" HTML,
// ".txt" plain text, ".doc" a Word document, anything else CSV.
TGridFileFormat GridFileFormat(const QString& AFileName);

// The rows of a grid (the header row first) as the text of a file: CSV with
// "," between cells, quotes where a cell needs them and a cell that a
// spreadsheet would run as a formula written as text (FormulaGuardedText),
// an HTML table (the
// first row as its header; Word opens the same page), or plain text with a
// tab between cells.
QString GridFileText(const std::vector<QStringList>& ARows, TGridFileFormat AFormat);

// What a grid cell sorts by: numbers by their value first, then dates and
// times (in the locale's short form, ISO, or day, month and year with "/" or
// "." and a time or none) by the moment they name, then other texts without
// regard to case.
struct TGridSortKey {
    int Rank = 2;
    double Number = 0;
    QDateTime Moment;
    QString Text;
};

TGridSortKey GridSortKey(const QString& AText);
bool GridSortLess(const TGridSortKey& A, const TGridSortKey& B);

}  // namespace qov
