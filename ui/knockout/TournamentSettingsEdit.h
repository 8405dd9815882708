#pragma once

class QWidget;

namespace qov {

class DbConnection;
class TDrawSheet;

// "Edit tournament settings" of the tournament window: the new-tournament
// dialog preset from the main sheet's tournament, with everything locked
// that would change the draw's shape. On OK the sheet, the tournament row,
// its round formats and ranking points are updated, and ADrawWindow is told
// by msg::drawwindow::Reload what to load again. Nothing for a sheet without
// a tournament. True when the operator confirmed the dialog.
bool EditTournamentSettings(TDrawSheet& AMain, TDrawSheet& AFinals, QWidget* ADrawWindow, DbConnection& AConnection);

}  // namespace qov
