#pragma once

#include <QString>

class QAction;
class QMdiArea;
class QWidget;

namespace qov {

class DbConnection;
class TQovSetupGame;
class TfrmMain;

// Plays the score file AFilename into the classic score window AWindow visit
// by visit through its private messages, so that the window stores the legs,
// statistics and result as for typed scores. With an empty name the operator
// picks the file (its folder is kept in ExpScores). A file that is not a
// sound score file, or whose legs a score window could not take visit by
// visit, is refused with a message naming the element before anything
// reaches the window. AMenuItem, the window's "Import scores", is disabled
// while the replay runs, so that it cannot start again inside itself.
void ImportScoresFromXML(QWidget* AWindow, QAction* AMenuItem, const QString& AFilename);

// Rebuilds a match from the score file AFilename: the file is checked whole
// first, then a new classic score window (a child of AArea) starts the match
// of ASetup (see StoredMatchSetup) without its "Swap sides" button and
// without corrections on the sheets, and the file is played into it; the
// window stores the new match as for typed scores. Returns the window, or
// nullptr with the operator told when the file is refused or the match
// cannot start (then nothing is stored).
TfrmMain* CreateMatchFromXML(const QString& AFilename, TQovSetupGame& ASetup, QMdiArea* AArea,
                             DbConnection& AConnection);

}  // namespace qov
