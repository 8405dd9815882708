#pragma once

#include "engine/files/GridWorkbook.h"
#include "storage/knockout/AlphaList.h"

#include <QString>

namespace qov {

class TNicePreview;

// The texts around a tournament's alphabetical list: the header (the
// tournament's name, printed in capitals), the description under it, the
// printout footer, the program's notice and the time of printing.
struct TTournamentAlphaTexts {
    QString Header;
    QString Description;
    QString Footer;
    QString Notice;
    QString Printed;
};

// Draws the list of a singles or pairs tournament on A4 portrait pages of
// APreview (set up before): on every page the header and the column
// captions on a grey strip, one row per entry with its initial letter
// (where a letter begins and at the top of each page), the paid mark ("P")
// and an empty box ("R") to tick, the entry number in red and the name (a
// pair: "Last, First / Last, First"), the team, board, time, group and
// session, and at the bottom the footer, the notice and "Page n of m".
// Nothing is drawn for an empty list.
void DrawTournamentAlphaList(TNicePreview& APreview, const TAlphaListTable& ATable, TAlphaListKind AKind,
                             const TTournamentAlphaTexts& ATexts);

// The list as a sheet named ATitle: the printed columns under their
// captions, one row per entry with the name as printed, zeros of group and
// session left empty, and a page break where each printed page begins.
TSheetTable TournamentAlphaListSheet(const TAlphaListTable& ATable, TAlphaListKind AKind, const QString& ATitle);

}  // namespace qov
