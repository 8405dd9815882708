#pragma once

#include "domain/util/QovResult.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// A draw or its results as plain text: one line per match, two names split by
// " v ", by " bye" or by a hyphen ("Smith 3 v 2 Jones", "Smith bye",
// "Jean-Paul 3-2 Jones"), the legs written next to the separator. The parser
// checks every line before anything is used and refuses the text at its first
// bad line, naming it.

struct TTextDrawSide {
    QString Name;
    int Legs = 0;
    // The name "bye" in any letter case.
    bool Bye = false;
    // The legs were digits written against the name, without a blank
    // between them ("Lee2", "2Lee").
    bool LegsFromName = false;
};

struct TTextDrawLine {
    int Line = 0;  // from 1
    TTextDrawSide First;
    TTextDrawSide Second;
};

struct TTextDraw {
    std::vector<TTextDrawLine> Lines;
    // The legs needed to win, from the first line that is not a bye line.
    int BestOf = 0;
    // What the operator is told with what was read: each side whose legs
    // were taken from digits written against its name, with the name and
    // the legs read ("Line 3: \"Lee2\" is read as \"Lee\" with 2 legs.").
    QStringList Notes;
};

enum class TTextImportKind {
    // First-round pairings of a new draw: 4, 8 ... 1024 lines.
    Draw,
    // Results of matches of an open draw: any number of lines up to 2047.
    Results,
};

// The lines of AText read as AKind; a line that cannot be read (also one
// that is no text, NotTextFault) refuses the whole text, naming the line.
Result<TTextDraw> ParseDrawText(const QString& AText, TTextImportKind AKind);

}  // namespace qov
