#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qov::rrxml {

// The round-robin XML file: a round robin's settings and the ranked table of
// each of its groups, for use outside the program (nothing reads it back).
// It is written in ISO-8859-15, two blanks of indent per level. The node
// names are the file's own; the draw XML file has its own of the same kind.

// The "Data" element: the round robin's settings.
struct TXMLDataType {
    QString Title;
    int Playertype = 0;
    int Groups = 0;
    int Maxplayers = 0;
    int Drawtype = 0;
    int Bestof = 0;
    int Ptswin = 0;
    int Ptsdraw = 0;
    bool Ptsprleg = false;
    int Wdftype = 0;
    int Startfrom = 0;
    int Rounds = 0;
    int Layout = 0;
    bool Bestoflegs = false;
    QDateTime Thedate;
};

// A "Player" element: one row of a group's ranked table.
struct TXMLPlayerType {
    int Num = 0;
    QString Name;
    int For = 0;
    int Against = 0;
    int Legdiff = 0;
    int Won = 0;
    int Draw = 0;
    int Lost = 0;
    int Points = 0;
    int Pos = 0;
};

// A "Group" element; its "players" attribute is the number of its rows.
struct TXMLGroupType {
    QString Name;
    int Num = 0;
    std::vector<TXMLPlayerType> Players;
};

// The "Roundrobin" element.
struct TXMLRoundrobinType {
    TXMLDataType Data;
    std::vector<TXMLGroupType> Groups;
};

// "Group 2", or with group letters "GROUP B".
QString GroupName(int AGroup, bool ALetters);

// A group of the file from the cells of its ranked table (position, name,
// FOR, AG, LD, WON, DRW, LOST, PTS, POS per row, header row left out), rows
// numbered from 1; a cell that is no whole number ("", "-") reads 0, "+3"
// reads 3.
TXMLGroupType GroupOfTable(int AGroup, bool ALetters, const std::vector<QStringList>& ARows);

// The file's bytes: the declaration, one element per line, CR LF line ends.
QByteArray RoundRobinXmlBytes(const TXMLRoundrobinType& ARoundRobin);

}  // namespace qov::rrxml
