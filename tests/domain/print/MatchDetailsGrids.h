#pragma once

#include "domain/print/MatchDetailsPlan.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Grids of the match details window as its printout reads them, one for
// each kind of match, with the window's column widths and a row height of
// 20 screen pixels a line.

namespace qov::test {

inline constexpr int DetailsLine = 20;

// Rows given as cells joined by "|".
inline TDetailsPrintGrid DetailsGrid(const std::vector<int>& AWidths, const QStringList& ARows)
{
    TDetailsPrintGrid grid;
    grid.ColWidths = AWidths;
    grid.DefaultRowHeight = DetailsLine;
    for (const QString& row : ARows) {
        grid.Rows.push_back(row.split(u'|'));
        grid.RowHeights.push_back(DetailsLine);
    }
    return grid;
}

// Ann Lee beat Bob Ray 3-1 in legs; with ASets a match of sets, 2-1.
inline TDetailsPrintGrid SinglesGrid(bool ASets)
{
    QStringList rows{
        QStringLiteral("Players|Team|Result|Ave|Ave3|ScAve|Tons|Ton+|Max|TAve|Hit%"),
        QStringLiteral("Ann Lee|Red Lions|3|30.12|90.36|95.00|6|2|1|1.50|33.3"),
        QStringLiteral("Bob Ray|Blue Bulls|1|25.40|76.20|80.10|3|1|0|0.75|25.0"),
        QStringLiteral("Darts"),
        QStringLiteral("Ann Lee|15,12,18,"),
        QStringLiteral("Bob Ray|21,"),
        QStringLiteral("Shot"),
        QStringLiteral("Ann Lee|40,121,32,"),
        QStringLiteral("Bob Ray|16,"),
    };
    if (ASets)
        rows << QStringLiteral("Set Averages") << QStringLiteral("Ann Lee|90.10,88.40,92.00,")
             << QStringLiteral("Bob Ray|75.30,80.00,70.20,") << QStringLiteral("Set Scores")
             << QStringLiteral("3-1, 1-3, 3-2");
    return DetailsGrid({130, 110, 38, 42, 50, 42, 32, 34, 32, 38, 40}, rows);
}

// The Arrows against the Darts Club, pairs of two; with ASets a match of
// sets with its set averages and set scores.
inline TDetailsPrintGrid PairsGrid(bool ASets)
{
    QStringList rows{
        QStringLiteral("Pair|Team|Result|Ave|Ave3|Tons|Ton+|Max|TAve"),
        QStringLiteral("Lee/Ray|Arrows|3|27.50|82.50|5|2|0|1.25"),
        QStringLiteral("Cox/Fry|Darts Club|2|26.00|78.00|4|1|1|1.00"),
        QStringLiteral("Lee/Ray|||"),
        QStringLiteral("Ann Lee|Arrows||28.10|84.30|3|1|0|0.75"),
        QStringLiteral("Bob Ray|Arrows||26.90|80.70|2|1|0|0.50"),
        QStringLiteral("Cox/Fry|||"),
        QStringLiteral("Cid Cox|Darts Club||25.00|75.00|2|0|1|0.50"),
        QStringLiteral("Dan Fry|Darts Club||27.00|81.00|2|1|0|0.50"),
        QStringLiteral("Lee/Ray"),
        QStringLiteral("Darts|15,18,12,"),
        QStringLiteral("Shot|60,100,40,"),
        QStringLiteral("Cox/Fry"),
        QStringLiteral("Darts|21,24,"),
        QStringLiteral("Shot|32,80,"),
    };
    if (ASets)
        rows << QStringLiteral("Set Averages") << QStringLiteral("Lee/Ray|80.10,84.00,")
             << QStringLiteral("Cox/Fry|78.20,77.50,") << QStringLiteral("Set Scores") << QStringLiteral("3-2, 3-1");
    return DetailsGrid({130, 110, 40, 50, 40, 30, 34, 30, 38}, rows);
}

// The rows of one team of a team layout: its label row with "LegsW" and
// its players.
inline QStringList TeamRows(const QString& ATeam, const QStringList& APlayers)
{
    QStringList rows{ATeam + QStringLiteral("|LegsW||||||")};
    for (int i = 0; i < APlayers.size(); ++i)
        rows << QStringLiteral("%1|%2|26.%3|78.%3|80.00|2|1|0|0.50").arg(APlayers[i]).arg(i % 3).arg(10 + i);
    return rows;
}

// The text blocks of a team layout: per team and section its label row and
// one line per player, then each team's totals.
inline QStringList TeamTexts(const QString& ALeft, const QStringList& ALeftPlayers, const QString& ARight,
                             const QStringList& ARightPlayers)
{
    QStringList rows;
    for (const QString& section : {QStringLiteral("Darts"), QStringLiteral("Shot")})
        for (const auto& [team, players] : {std::pair(ALeft, ALeftPlayers), std::pair(ARight, ARightPlayers)}) {
            rows << team + QLatin1Char('|') + section;
            for (const QString& player : players)
                rows << player
                            + (section == QStringLiteral("Darts") ? QStringLiteral("|18,21,")
                                                                  : QStringLiteral("|60,40,"));
        }
    for (const QString& team : {ALeft, ARight})
        rows << team << QStringLiteral("Darts|18,21,15,24,") << QStringLiteral("Shot|60,40,100,32,");
    return rows;
}

// Two teams of APlayers each: the team of four, Six Nations (3 or 5) and
// triples layouts.
inline TDetailsPrintGrid TeamGrid(int APlayers)
{
    QStringList left;
    QStringList right;
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bea"), QStringLiteral("Cat"), QStringLiteral("Dee"),
                            QStringLiteral("Eve")};
    for (int i = 0; i < APlayers; ++i) {
        left << names[i] + QStringLiteral(" North");
        right << names[i] + QStringLiteral(" South");
    }
    QStringList rows{QStringLiteral("Team|Result|Ave|Ave3|ScAve|Tons|Ton+|Max|TAve"),
                     QStringLiteral("Northside|9|26.10|78.30|80.00|12|4|1|1.00"),
                     QStringLiteral("Southside|7|25.20|75.60|77.00|10|3|0|0.80")};
    rows << TeamRows(QStringLiteral("Northside"), left) << TeamRows(QStringLiteral("Southside"), right);
    rows << TeamTexts(QStringLiteral("Northside"), left, QStringLiteral("Southside"), right);
    return DetailsGrid({170, 40, 40, 40, 40, 30, 34, 30, 38}, rows);
}

// A county match of three games a team (a Celtic Cup match looks the same)
// with its set scores in the last rows.
inline TDetailsPrintGrid CountyGrid()
{
    QStringList rows{QStringLiteral("Team|Result|Ave|Ave3|ScAve|Tons|Ton+|Max|TAve"),
                     QStringLiteral("Kent|2|26.10|78.30|80.00|12|4|1|1.00"),
                     QStringLiteral("Cork|1|25.20|75.60|77.00|10|3|0|0.80")};
    rows << TeamRows(QStringLiteral("Kent"),
                     {QStringLiteral("Ann Kent"), QStringLiteral("Bea Kent"), QStringLiteral("Cat Kent")})
         << TeamRows(QStringLiteral("Cork"),
                     {QStringLiteral("Ann Cork"), QStringLiteral("Bea Cork"), QStringLiteral("Cat Cork")});
    rows << QStringLiteral("Kent") << QStringLiteral("Darts|18,21,") << QStringLiteral("Cork")
         << QStringLiteral("Darts|15,") << QStringLiteral("Set Scores") << QStringLiteral("3-1, 2-3, 3-0");
    return DetailsGrid({170, 40, 40, 40, 40, 30, 34, 30, 38}, rows);
}

// A Super League pairs match of two pairs a team, closing with the eleven
// rows of the teams' darts and shots and the set scores.
inline TDetailsPrintGrid SuperLeaguePairsGrid()
{
    QStringList rows{QStringLiteral("Team|Team name|Result|Ave|Ave3|Tons|Ton+|Max|TAve"),
                     QStringLiteral("Kent||2|26.10|78.30|12|4|1|1.00"),
                     QStringLiteral("Cork||1|25.20|75.60|10|3|0|0.80"),
                     QStringLiteral("Kent|Pairs|LegsW||||||"),
                     QStringLiteral("Lee/Ray|Kent|3|26.00|78.00|2|1|0|0.50"),
                     QStringLiteral("Cox/Fry|Kent|1|25.00|75.00|2|0|1|0.50"),
                     QStringLiteral("Cork|Pairs|LegsW||||||"),
                     QStringLiteral("Orr/Pym|Cork|2|24.00|72.00|1|1|0|0.25"),
                     QStringLiteral("Rix/Sam|Cork|0|23.00|69.00|1|0|0|0.25"),
                     QStringLiteral("Darts"),
                     QStringLiteral("Kent|18,21,"),
                     QStringLiteral("Cork|15,"),
                     QStringLiteral("Shot"),
                     QStringLiteral("Kent|60,40,"),
                     QStringLiteral("Cork|100,"),
                     QStringLiteral("Set Averages"),
                     QStringLiteral("Kent|80.10,76.00,"),
                     QStringLiteral("Cork|74.50,79.90,"),
                     QStringLiteral("Set Scores"),
                     QStringLiteral("Result|3-1, 2-3, 3-0")};
    return DetailsGrid({130, 110, 40, 50, 40, 30, 34, 30, 38}, rows);
}

// Two triples of a match of sets: its teams, the darts and shots, the set
// scores in the last two rows.
inline TDetailsPrintGrid TriplesGrid()
{
    const QStringList left{QStringLiteral("Ann North"), QStringLiteral("Bea North"), QStringLiteral("Cat North")};
    const QStringList right{QStringLiteral("Ann South"), QStringLiteral("Bea South"), QStringLiteral("Cat South")};
    QStringList rows{QStringLiteral("Team|Result|Ave|Ave3|ScAve|Tons|Ton+|Max|TAve"),
                     QStringLiteral("Northside|2|26.10|78.30|80.00|12|4|1|1.00"),
                     QStringLiteral("Southside|1|25.20|75.60|77.00|10|3|0|0.80")};
    rows << TeamRows(QStringLiteral("Northside"), left) << TeamRows(QStringLiteral("Southside"), right);
    rows << QStringLiteral("Northside") << QStringLiteral("Darts|18,21,") << QStringLiteral("Shot|60,40,")
         << QStringLiteral("Southside") << QStringLiteral("Darts|15,") << QStringLiteral("Shot|100,")
         << QStringLiteral("Set Scores") << QStringLiteral("3-1, 2-3, 3-0");
    return DetailsGrid({170, 40, 40, 40, 40, 30, 34, 30, 38}, rows);
}

}  // namespace qov::test
