#pragma once

#include "domain/print/TeamSheetPlan.h"

#include <vector>

class QMdiArea;

namespace qov {

class TNicePreview;
class TfrmPreview;

// Draws one team match card per sheet, in order, on the preview's pages
// (cleared first, A4 portrait, no margins); the preview then prints them or
// saves them as PDF. Gives the number of pages.
int DrawTeamCards(TNicePreview& APreview, const std::vector<TTeamSheet>& ASheets, const TTeamCardJob& AJob);

// The cards in a preview window titled by the job's name, whose print
// dialog proposes ACopies (null, and nothing shown, without sheets). The
// job's footer, copyright and date are the program's own.
TfrmPreview* ShowTeamCards(QMdiArea* AArea, const std::vector<TTeamSheet>& ASheets, const QString& ATitle,
                           const QString& AJobname, int ACopies = 1);

}  // namespace qov
