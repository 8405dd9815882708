#pragma once

#include <QString>

class QAction;
class QWidget;

namespace qov {

// Plays the score file AFilename into the classic score window AWindow visit
// by visit through its private messages, so that the window stores the legs,
// statistics and result as for typed scores. With an empty name the operator
// picks the file (its folder is kept in ExpScores). A file that is not a
// sound score file is refused with a message before anything reaches the
// window. AMenuItem, the window's "Import scores", is disabled while the
// replay runs, so that it cannot start again inside itself.
void ImportScoresFromXML(QWidget* AWindow, QAction* AMenuItem, const QString& AFilename);

}  // namespace qov
