#pragma once

#include "domain/util/QovResult.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace qov {

// The league documents of the web service: the divisions, the fixtures of a
// division and the players of a season by county. Each reader takes the
// answer as it came: a document that is not well formed, carries a document
// type declaration or trailing content, or lacks its root is refused.

// A division and the path of its fixture list on the web service.
struct TLeagueDivision {
    int Div = 0;
    QString Name;
    QString Filename;
};

// One match of a fixture list: its date, season, number, the two counties'
// short names, the proposed database file name and the match's name.
struct TLeagueFixture {
    QDate Date;
    int Season = 0;
    int Num = 0;
    QString Home;
    QString Away;
    QString Filename;
    QString Matchname;
};

// A player of a county of the season.
struct TLeaguePlayer {
    QString County;
    int Sex = 0;
    QString Firstname;
    QString Lastname;
    QString Display;
};

// "/Divisions.xml": the divisions in document order. A division whose file
// is no relative path inside the web service (a scheme, "..", a leading
// "/" or "\") is refused with its name.
Result<std::vector<TLeagueDivision>> ParseLeagueDivisions(const QByteArray& AXml);
// A division's fixture list: every match of every fixture date in document
// order, with the division's season. A date that is not "yyyy-mm-dd" refuses
// the list; the file name of a match is taken without folders.
Result<std::vector<TLeagueFixture>> ParseLeagueFixtures(const QByteArray& AXml);
// The players of the two counties AHome and AAway (short names, compared
// exactly): the first county of each name that holds players, each taken
// once, in document order.
Result<std::vector<TLeaguePlayer>> ParseLeaguePlayers(const QByteArray& AXml, const QString& AHome,
                                                      const QString& AAway);

}  // namespace qov
