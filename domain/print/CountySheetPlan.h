#pragma once

#include "domain/print/SheetItems.h"

#include <QPoint>
#include <QStringList>

#include <array>
#include <vector>

namespace qov {

// What goes on the county printouts (page items of SheetItems.h): the
// running-score sheet of a stored county or Super League pairs match with its
// summary page, the blank score form of two county teams, the result sheet of
// the four A and B matches of a fixture, and the order of play as a list.
// Lengths are tenths of a millimetre from the paper's top-left corner of a
// page without printer offsets; text heights are fixed on the paper.

// One side of one leg: the visit scores and the points left after each
// visit, as the score-sheet text holds them, and the darts thrown.
struct TCountyLegSide {
    QStringList Scores;
    QStringList Rest;
    int Darts = 0;
};

struct TCountyGame {
    std::vector<std::array<TCountyLegSide, 2>> Legs;
};

// The player of a game, or the two players of a pair, with averages per
// dart.
struct TCountyMember {
    QStringList Names;
    QString TeamShort;
    std::vector<double> Averages;
};

struct TCountyTeamSheet {
    QString Display;
    QString Short;
    // Game order: member k plays game k + 1.
    std::vector<TCountyMember> Members;
    // The summary and result tables: a row per player (both players of a
    // pair), and the totals.
    std::vector<TPrintStatsRow> Rows;
    TPrintStatsRow Totals;
    // The outstanding performance ("None" when no pair won, empty for
    // nobody).
    QString OpText;
};

// Everything the running-score sheet shows of one match.
struct TCountySheetData {
    QString Title;
    QString Footer;
    QString Copyright;
    QString PrintedAt;
    QString MatchDate;
    bool Pairs = false;
    int Avefactor = 1;
    // Visits from 170 to 179 count as maximums; the ton-plus range ends at
    // 169 instead of 177.
    bool Max177 = false;
    std::vector<TCountyGame> Games;
    // Legs won per game: x by the left, y by the right team.
    std::vector<QPoint> SetsWon;
    std::array<TCountyTeamSheet, 2> Teams;
    int ResultLeft = 0;
    int ResultRight = 0;
    QString Venue;
    int Day1 = 0;
    int Day2 = 0;
};

enum class TCountyBox {
    Title,
    HeaderStamp,
    Footer,
    Copyright,
    FooterStamp,
    Heading,
    GameNumber,
    LegNumber,
    Score,
    OutShot,
    DartsUsed,
    GameShot,
    ScoreLeft,
    Tons,
    TonSum,
    AveWhole,
    AveDecimals,
    PlayerName,
    TeamShort,
    RunningLabel,
    RunningNumber,
    RunningMark,
    RunningWon,
    OpText,
    Venue,
    Attendance,
    TeamName,
    TableHeading,
    TableCell,
    ListText,
    MatchTitle,
    TeamPlayers,
    GameRow,
    StartMark,
    Boards,
    Manager,
    Notice
};

struct TCountySheetPlan {
    std::vector<TPrintPage> Pages;
    std::vector<const TPrintItem*> Texts(TCountyBox ABox, int AGame = -1, int ASide = -1, int ARow = -1,
                                         int AColumn = -1) const
    {
        return SheetTexts(Pages, int(ABox), AGame, ASide, ARow, AColumn);
    }
    QString Text(TCountyBox ABox, int AGame = -1, int ASide = -1, int ARow = -1, int AColumn = -1) const
    {
        const std::vector<const TPrintItem*> found = Texts(ABox, AGame, ASide, ARow, AColumn);
        return found.empty() ? QString() : found.front()->Text;
    }
    int PageOf(TCountyBox ABox, int AGame = -1, int ASide = -1, int ARow = -1, int AColumn = -1) const
    {
        return SheetPageOf(Pages, int(ABox), AGame, ASide, ARow, AColumn);
    }
};

// The running-score sheet: six games a page, then the summary page. A4
// landscape with 10 mm side and 6 mm top and bottom margins.
TCountySheetPlan PlanCountyRunningSheet(const TCountySheetData& AData);

// The blank form of the two teams' members (names and team short names of
// ATeams' Members): a game block per member of the left team, five empty leg
// rows, empty running-score boxes; six games a page. Sizes scaled for the
// paper.
TCountySheetPlan PlanBlankCountyForm(const TCountySheetData& ATeams, const TPrintPaper& APaper);

// The order of play as a list: "ORDER OF PLAY" and a line "(n) left -
// right" per member of the left team.
TCountySheetPlan PlanCountyList(const TCountySheetData& ATeams, const TPrintPaper& APaper);
QString CountyListText(const TCountySheetData& ATeams);

// The result sheet of two pages, each with the tables of two matches under
// its own title.
struct TCountyResultPage {
    QString Title;
    // The two matches' teams: left and right team of each.
    std::array<std::array<TCountyTeamSheet, 2>, 2> Matches;
};
TCountySheetPlan PlanCountyResultSheet(const std::vector<TCountyResultPage>& APages, const QString& AFooter,
                                       const QString& ACopyright, const QString& APrintedAt, const TPrintPaper& APaper,
                                       int AAvefactor, bool AMax177);

// The title of a result page's match: player type letter ("M", "W") and team
// letter ("A", "B") of the left entry, a colon, the two team names joined by
// " v " and the result; "?" for a letter the tables do not hold.
QString CountyResultTitle(int APlayertype, int ATeamLetter, const QString& ALeft, const QString& ARight,
                          int AResultLeft, int AResultRight);

// The two teams of a Six Nations match for the board official's sheet: the
// display names, the players by place, and the two players of each game.
struct TSixTeam {
    QString TeamLeft;
    QString TeamRight;
    QStringList PlayersLA;
    QStringList PlayersRA;
    QStringList PlayersL;
    QStringList PlayersR;
};

// Games and players per team of a Six Nations player type: 25 and 5 for
// men (even types), 9 and 3 for women (odd types).
int NationsCupGames(int APlayertype);
int NationsCupPlayers(int APlayertype);

// The Six Nations match sheet on a portrait page: both teams' players, a row
// per game with its two players, WIN and START boxes (AStart 1: the left
// START box of odd games and the right one of even games hold an "X", 2 the
// other way round), the boards, the team managers' lines and the notice.
TCountySheetPlan PlanNationsCupSheet(const TSixTeam& ATeam, int APlayertype, const QString& ABoards, int AStart,
                                     const QString& ATitle, const QString& AFooter, const QString& ACopyright,
                                     const QString& APrintedAt, const TPrintPaper& APaper);

// "%d+%d" of the tons of every kind and the maximums of the last table
// column.
QString CountyTonsText(const TPrintStatsRow& ARow, bool AMax177);

}  // namespace qov
