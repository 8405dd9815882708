#pragma once

#include "domain/scoring/MatchFormats.h"

#include <QDate>
#include <QString>

namespace qov {

// The footer line of the printer layouts: the maker's web address, then
// " - Tolvane v." and the program's version.
QString BuildPrintFooter();

// The date and time stamp of a page header: the current date in the short
// and the time in the long format of the program's language.
QString HeaderDateStamp();

// The page stamp of a footer: "Page %d - " and the date as "dddd dd.mm.yyyy"
// (the day's full name in the program's language).
QString FooterPageStamp(int APage, const QDate& ADate);

// A printout's title as a file name: the separators, blanks and punctuation
// of the file-name list removed ("Smith vs Jones (Final)" -> "SmithJonesFinal").
QString CleanFileTitle(const QString& ATitle);

// A match title for the county sheet: separators, blanks and every digit
// removed.
QString CleanMatchSheetTitle(const QString& ATitle);

// A round-robin print title: blanks, apostrophes and ampersands removed.
QString CleanGroupPrintTitle(const QString& ATitle);

// A stored score-sheet text as the two-column grid of the match reports:
// even cells (numbered from 0, empty ones counted but left out) are the visit
// scores, odd cells the points left. Darts and Shot are left as they are.
void SplitScoresheetText(TFakeGrid& AGrid, const QString& AText);

}  // namespace qov
