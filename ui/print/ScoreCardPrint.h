#pragma once

#include "domain/print/CardSettings.h"
#include "domain/print/ScoreCardPlan.h"
#include "engine/files/GridWorkbook.h"

#include <vector>

class QMdiArea;

namespace qov {

class DbConnection;
class TNicePreview;
class TfrmPreview;

// Draws the score cards on the preview's pages (cleared first, A4
// portrait, four cards a page); the preview then prints them or saves them
// as PDF. Gives the number of pages.
int DrawScoreCards(TNicePreview& APreview, const std::vector<TScoreCardRow>& ARows, TScoreCardKind AKind);

// The cards as a sheet named ATitle: one row per card with the fields of
// the card under their names, the texts as printed (an entry number in four
// digits, zeros of board, group and session left empty, the lines of a
// pair's names and of the footer in one cell), and a page break where each
// printed page of four cards begins.
TSheetTable ScoreCardSheet(const std::vector<TScoreCardRow>& ARows, const QString& ATitle);

// The score cards of the matches in a preview window, by the first match's
// print option; with four cards a player, the later matches come from the
// knockout tournament ATournamentId (0: none). Null, and nothing shown,
// without matches; a card that cannot be read is reported.
TfrmPreview* PrintSinglesScoreCards(DbConnection& AConnection, QMdiArea* AArea, int ATournamentId,
                                    const std::vector<TQovCardsettings>& AMatches);
TfrmPreview* PrintPairsScoreCards(DbConnection& AConnection, QMdiArea* AArea, int ATournamentId,
                                  const std::vector<TQovCardsettings>& AMatches);

}  // namespace qov
