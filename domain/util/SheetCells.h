#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace qov {

// What a grid cell's text becomes in a spreadsheet: a whole number, a
// decimal number, a date (also with its time, "HH:mm" or "HH:mm:ss" after a
// blank) or plain text, read with the separators of a locale. A text that looks like a number but does not read as one (such
// as a result "4-2") stays text, so that no cell is written as a 0 it never
// held.
enum class TSheetCellKind { Integer, Decimal, Text, Date };

struct TSheetCell {
    TSheetCellKind Kind = TSheetCellKind::Text;
    double Number = 0;  // Integer and Decimal
    QDate Date;         // Date
    QTime Time{0, 0};   // Date: its time of day, when the text gives one
    // The Excel number format of the cell; empty for text.
    QString NumberFormat;
};

// AThousands: numbers are shown with a thousands separator.
TSheetCell SheetCellOf(const QString& AText, const QLocale& ALocale, bool AThousands = false);

}  // namespace qov
