#pragma once

#include <QString>

class QAction;
class QMdiArea;
class QWidget;

namespace qov {

class DbConnection;
class TQovSetupGame;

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
// first, then the match of ASetup (see StoredMatchSetup) is stored from it
// as a new match in one transaction, as a classic score window would store
// it, without a window (StoreMatchFromScoreXml); the operator picks the
// players of a team of four's deciding leg. Once it is stored, the main
// window of AArea is told that the match log changed. Returns the new match
// id, or 0 with the operator told when the file is refused or the match
// cannot be stored (then nothing of it is stored).
int CreateMatchFromXML(const QString& AFilename, const TQovSetupGame& ASetup, QMdiArea* AArea,
                       DbConnection& AConnection);

}  // namespace qov
