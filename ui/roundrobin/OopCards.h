#pragma once

#include "domain/print/CardSettings.h"
#include "ui/print/AssignmentCard.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QMdiArea;
class QSpinBox;
class QToolBar;

namespace qov {

class DbConnection;
class TfrmPreview;

// The card commands of an order-of-play window's tool bar: "Show team",
// the one-card-per-side check box, the card picture (kept as a file name in
// the settings, loaded again when the window opens) and the copies of team
// sheets (1 to 10, disabled until a window of teams enables it).
class TOopCardTools : public QObject {
public:
    // APrintAll, when given, is the window's "Print all" command: it stands
    // after the one-card box, before the copies.
    TOopCardTools(QToolBar& ABar, QObject* AParent, const std::function<void()>& APrintAll = {});

    // The one-card-per-side box is shown and captioned for the entry type.
    void ShowForType(int AEntryType);
    // Asks for a picture file: it becomes the card picture and is kept in
    // the settings. A file that cannot be read is reported.
    void LoadPicture();
    void ClearPicture();
    const QImage& Picture() const { return FPicture; }

    QCheckBox* chkTwo = nullptr;
    QCheckBox* chkST = nullptr;
    QSpinBox* spCopies = nullptr;
    QAction* cmdPic = nullptr;
    QAction* cmdClearpic = nullptr;

private:
    QImage FPicture;
    QAction* FTwoAction = nullptr;
    QAction* FTeamAction = nullptr;
};

// How the cards of an order of play print.
struct TOopCardPrint {
    int EntryType = 0;
    // One card for each side of a match.
    bool OneEach = false;
    // The print option of singles cards with OneEach (the group window puts
    // two matches on a page, the all-groups window one).
    TQovCardPrintOptions SinglesOneEach = TQovCardPrintOptions::cpoTwoPlusTwo;
    // The round robin's title, the picture and the preview's title.
    TCardJob Job;
};

// Whether an entry type prints assignment cards: singles, pairs, mixed
// pairs and triples.
bool OopPrintsCards(int AEntryType);
constexpr int OopTeamOfFourType = 3;

// The assignment cards of the matches in a preview window: singles, pairs
// and triples cards; with OneEach a pairs or triples match gets a card with
// each side on top (the start kept with its side). Null, and nothing shown,
// without matches or for another entry type; a card that cannot be read is
// reported.
TfrmPreview* PrintOopCards(DbConnection& AConnection, QMdiArea* AArea, const std::vector<TQovCardsettings>& AMatches,
                           const TOopCardPrint& APrint);

// One fixture of teams of four: both teams, the toss value and the board,
// time and marker text.
struct TOopSheetFixture {
    int Home = 0;
    int Away = 0;
    int Toss = 0;
    QString Board;
};

// The team match cards of the fixtures in a preview window whose print
// dialog proposes ACopies: two cards, each team first once, for a fixture
// without a toss, one in toss order for a tossed one. Null without fixtures;
// a team that cannot be read is reported.
TfrmPreview* PrintOopTeamSheets(DbConnection& AConnection, QMdiArea* AArea,
                                const std::vector<TOopSheetFixture>& AFixtures, const QString& ATitle,
                                const QString& AJobname, int ACopies);

}  // namespace qov
