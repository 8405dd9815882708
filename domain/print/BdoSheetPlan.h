#pragma once

#include "domain/print/SheetItems.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qov {

// What goes on the pages of the BDO score sheet of a stored match (page
// items of SheetItems.h: frames, rules, red dots and texts tagged with their
// box). Text heights are fixed lengths on the paper, so the sheet looks the
// same on every printer resolution.

// Which sheet: a team match (county, Super League, Super League pairs) or a
// singles match. The pairs and team sheets print the page frame and the team
// summary page only.
enum class TBDOSheetType { styCountySuperLeague = 0, stySingles = 1, styPairs = 2, styTeam = 3 };

// Whom a game block of a team sheet names on each side.
enum class TBdoMembers { Players, Pairs };

// How a singles match is drawn: its legs on legs pages, or its sets as set
// blocks; None draws the page frame only.
enum class TBdoSinglesFormat { None, Legs, Sets };

// The two faces of the sheet: the printer's, and the PDF file's with its own
// margins, single score grid and pens.
enum class TBdoMedium { Printer, Pdf };

// One side of one stored leg.
struct TBdoLegSide {
    std::vector<int> Scores;
    bool Won = false;
    int DartsForCheckout = 0;
    int DartsUsed = 0;
    int Checkout = 0;
    int PointsLeft = 0;
    // The visits of 100 and more ("3", "2+1").
    QString TotalsText;
    // The sum of the visits of 100 and more.
    int TonsSum = 0;
};

struct TBdoLeg {
    std::array<TBdoLegSide, 2> Side;
};

// Who plays a side of a game: one player or the two players of a pair, with
// their averages per dart.
struct TBdoEntrant {
    QStringList Names;
    std::vector<double> Averages;
    QString TeamShort;
};

// One game of a team match, or one set of a singles set match.
struct TBdoGame {
    std::array<TBdoEntrant, 2> Side;
    std::vector<TBdoLeg> Legs;
    // The left side started the match (its first stored leg says so).
    bool LeftStarted = true;
    // The legs were played in sets (the block's leg rows are drawn only then).
    bool SetPlay = true;
    // The legs of the set when more than the best-of length were played
    // (a tie-break); 0 otherwise.
    int ExtraRows = 0;
};

// A member of a team in game order: game k is played by member k. Its name
// as the outstanding-player line writes it.
struct TBdoMember {
    QString Name;
    bool Win = false;
    double Ave = 0;
};

struct TBdoTeam {
    QString Display;
    std::vector<TBdoMember> Members;
    // The summary table: one row per player (a pair gives two rows), then the
    // team's totals.
    std::vector<TPrintStatsRow> Rows;
    TPrintStatsRow Totals;
};

struct TBdoSinglesPlayer {
    TPrintStatsRow Stats;
    QString TeamShort;
};

// Everything the sheet shows of one match.
struct TBdoSheetData {
    TBDOSheetType SheetType = TBDOSheetType::styCountySuperLeague;
    TBdoMembers Members = TBdoMembers::Players;
    TBdoSinglesFormat Singles = TBdoSinglesFormat::None;
    QString Title;
    QString Footer;
    QString Copyright;
    // The header's date and time stamp and the footer's match date, as texts.
    QString PrintedAt;
    QString MatchDate;
    int Setsleft = 0;
    int Setsright = 0;
    // 3 for three-dart averages, 1 for averages per dart.
    int Avefactor = 1;
    int Bestoflegs = 0;
    // Team games or singles sets, in order.
    std::vector<TBdoGame> Games;
    // A singles legs sheet: every leg, and who started the match.
    std::vector<TBdoLeg> Legs;
    bool LeftStarted = true;
    std::array<TBdoTeam, 2> Teams;
    std::array<TBdoSinglesPlayer, 2> Players;
};

// The boxes of the sheet that a text fills.
enum class TBdoBox {
    Title,
    HeaderStamp,
    Footer,
    Copyright,
    FooterStamp,
    ColumnLabel,
    SetNumber,
    AveWhole,
    AveDecimals,
    PlayerName,
    LegNumber,
    Score,
    OutShot,
    DartsUsed,
    GameShot,
    ScoreLeft,
    Tons,
    TonSum,
    RunningLabel,
    RunningNumber,
    RunningMark,
    RunningWon,
    OpLabel,
    OpText,
    TeamName,
    TableHeading,
    TableCell
};

struct TBdoSheetPlan {
    std::vector<TPrintPage> Pages;
    // The scale of every measure for the paper.
    double Factor = 1;

    // The texts of a box, in drawing order, on every page, AGame, ASide,
    // ARow, AColumn -1 for any.
    std::vector<const TPrintItem*> Texts(TBdoBox ABox, int AGame = -1, int ASide = -1, int ARow = -1,
                                         int AColumn = -1) const;
    // The one text of a box; empty when there is none.
    QString Text(TBdoBox ABox, int AGame = -1, int ASide = -1, int ARow = -1, int AColumn = -1) const;
    // The page (from 0) on which a box's first text stands; -1 for none.
    int PageOf(TBdoBox ABox, int AGame = -1, int ASide = -1, int ARow = -1, int AColumn = -1) const;
};

// The whole sheet.
TBdoSheetPlan PlanBdoSheet(const TBdoSheetData& AData, const TPrintPaper& APaper, TBdoMedium AMedium);

// The scale of a paper against A4 for the PDF sheet: A5 0.7060505, A3
// 1.4154359, every other 1.
double PdfPaperScaleFactor(int APageHeight, int APageWidth);

// The leg rows of a block of ALegs legs on the printer sheet: 5 up to five
// legs, 13 from thirteen up (ALegs of 0 or less: ABestOf).
int BdoBlockRows(int ALegs, int ABestOf);

// A player's name one word a line, upper-cased, double blanks collapsed.
QString BdoNameLines(const QString& AName);

}  // namespace qov
