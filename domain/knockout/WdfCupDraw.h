#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qov {

// The first-round draw of a national-team singles cup: every team enters the
// same number of players, the players of one team go into different groups
// (sections of the bracket), the byes are shared fairly between the teams and
// the first player of each of the eight top teams sits on a seeded line.

inline constexpr int WdfMaxDrawSize = 256;
inline constexpr int WdfSeededTeams = 8;

struct TWdfDrawSettings {
    int Teams = 25;
    int PlayersPerTeam = 4;
    int Groups = 4;  // 2 or 4

    int Players() const { return Teams * PlayersPerTeam; }
};

// 16 for up to 16 players, then the next power of two; 0 above 256 players.
int WdfDrawSize(int APlayers);

// The letter of the j-th player of a team (1 = "A").
QString WdfPlayerLetter(int AIndex);

// The groups the draw is made in: the chosen groups, raised to the next power
// of two at or above the players of a team so that every player of a team has
// a group of its own, and at most half the draw.
int WdfDrawGroups(const TWdfDrawSettings& ASettings);

// The seeded line of team 1..8 in a draw of ADrawSize lines.
int WdfSeededLine(int ATeam, int ADrawSize);

// The line of the first-round opponent.
inline int WdfPartnerLine(int ALine) { return ALine % 2 == 1 ? ALine + 1 : ALine - 1; }

// The line (1..AGroupSize) of seed d = 1..AGroupSize in a standard bracket of
// AGroupSize lines (a power of two, at least 2); element 0 is seed 1.
std::vector<int> WdfByePositionTable(int AGroupSize);

// Why a draw of these settings cannot be made, or an empty text.
QString WdfDrawSettingsProblem(const TWdfDrawSettings& ASettings);

// One line of the bracket.
struct TWdfDrawLine {
    QString Player;  // team name, a blank and the letter, or "bye"; empty when unfilled
    int Team = 0;    // the team, on a bye line the team whose player gets the bye
    int Seed = 0;
    int Group = 0;
    int Letter = 0;  // 1-based player letter; 0 on a bye or empty line

    bool IsBye() const { return Player == QLatin1StringView("bye"); }
};

struct TWdfDraw {
    int Size = 0;
    int Groups = 0;
    int Teams = 0;
    std::vector<TWdfDrawLine> Lines;  // Lines[0] unused, lines 1..Size
    QStringList Log;                  // players that found no place

    int GroupSize() const { return Groups > 0 ? Size / Groups : Size; }
    int GroupOf(int ALine) const { return (ALine - 1) / GroupSize() + 1; }
    const TWdfDrawLine& Line(int ALine) const { return Lines[static_cast<std::size_t>(ALine)]; }
};

// The lines that carry a bye in a draw of these settings.
std::vector<int> WdfByeLines(int ADrawSize, int AGroups, int ATeams, int AByes);

// How many byes each team is due (element t-1 for team t), given the teams
// whose seeded line already faces a bye.
std::vector<int> WdfTeamByes(int ATeams, int AByes, const std::vector<bool>& ASeededBye);

// One attempt at the draw. ATeamNames holds the names of teams 1..n (fewer
// names: "Team").
TWdfDraw MakeWdfDrawAttempt(const TWdfDrawSettings& ASettings, const QStringList& ATeamNames,
                            QRandomGenerator& ARandom);

// Gives every bye line without a team the team of its partner line.
void AssignByeTeams(TWdfDraw& ADraw);

// The byes of each team and what is wrong with the draw.
struct TWdfByeCheck {
    std::vector<int> TeamByes;  // element t-1 for team t
    QStringList Problems;
    bool Passed() const { return Problems.isEmpty(); }
    // "TEAMS WITH TOO FEW BYES:" and the problems, one a line.
    QString Text() const;
};

// Counts the byes of every team and reports empty lines, a team with more
// than one bye fewer than another, and two players of a team in one group.
TWdfByeCheck CheckWdfByes(const TWdfDraw& ADraw);

// "Team %d - Duplicate opponent team %d in line %d" for every first-round
// meeting of a team with a team it already meets.
QStringList WdfDuplicateOpponents(const TWdfDraw& ADraw);

// The error text of the duplicate messages with the count of matches.
QString WdfDuplicateOpponentsText(const QStringList& AMessages);

inline constexpr int WdfDrawAttempts = 250;

struct TWdfDrawOutcome {
    TWdfDraw Draw;
    TWdfByeCheck Check;
    int Attempts = 0;
};

// Up to 250 attempts until the bye check passes; the last attempt stays.
// ABetweenAttempts runs after every failed attempt with its number and check.
TWdfDrawOutcome MakeWdfDraw(const TWdfDrawSettings& ASettings, const QStringList& ATeamNames,
                            QRandomGenerator& ARandom,
                            const std::function<void(int, const TWdfByeCheck&)>& ABetweenAttempts = {});

// The cells of a CSV file written from the draw grid (the header row first):
// fields split at commas outside double quotes, "" inside quotes for one
// quote; empty lines skipped. The apostrophe that the file's writer put
// before a formula (FormulaGuardedText) is dropped again.
std::vector<QStringList> ReadWdfCsvRows(const QString& AText);

}  // namespace qov
