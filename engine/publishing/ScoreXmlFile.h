#pragma once

#include "domain/util/QovResult.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <vector>

namespace qov {

// The score XML file: one X01 match as its format data and, leg by leg, both
// sides' visit scores with the figures of that leg. The document element is
// BODY, the text ISO-8859-15. The reader takes the whole file into the plain
// records below, or refuses it with the reason, so that nothing of a broken
// or hostile file reaches a match.

// The FORMAT block.
struct TScoreXmlFormat {
    QString PlayerLeft;
    QString PlayerRight;
    int BoLegs = 0;
    int BoSets = 0;
    // "yyyy-mm-ddThh:nn:ss", as written.
    QString Date;
    // The upper-cased names of the kind of match, legs or sets, the match
    // type and the player type.
    QString GameType;
    QString MatchType;
    QString MatchTypeX;
    QString PlayerType;
    int StartFrom = 501;
    // 0: the left side threw first in the match, 1: the right side.
    int ThrowFirst = 0;
    // The number of legs the file holds.
    int Legs = 0;
};

// One side of one leg (LEFT or RIGHT).
struct TScoreXmlScores {
    // 1 when the right side threw first in this leg, 0 when the left did.
    int Start = 0;
    // The darts of the finishing visit for the winner (1 to 3), 0 for the loser.
    int Codarts = 0;
    int Darts = 0;
    int Pointsinleg = 0;
    // The legs and sets won after this leg; 0 when the writer left them out.
    int Legs = 0;
    int Sets = 0;
    QString Player;
    QString Team;
    // The visit scores in throwing order.
    QVector<int> Scores;
};

struct TScoreXmlLeg {
    int Num = 0;
    // 0 in a match in legs (and when the writer left it out).
    int Setnum = 0;
    TScoreXmlScores Left;
    TScoreXmlScores Right;
};

struct TScoreXmlBody {
    TScoreXmlFormat Format;
    // In leg order; exactly Format.Legs of them.
    std::vector<TScoreXmlLeg> Legs;
};

// What the reader takes at most: a longer file, more legs or more visits of
// a side in a leg are refused.
inline constexpr qint64 MaxScoreXmlBytes = 4 * 1024 * 1024;
inline constexpr int MaxScoreXmlLegs = 999;
inline constexpr int MaxScoreXmlVisits = 300;

// The match of a score file's bytes. The declared encoding is honoured
// (ISO-8859-15, Windows-1252, UTF-8, UTF-16); a document type declaration is
// refused. The failure text names what is wrong with the file.
Result<TScoreXmlBody> ReadScoreXml(const QByteArray& ABytes);

// The match of the score file AFilename; the failure text names the file.
Result<TScoreXmlBody> LoadBODY(const QString& AFilename);

// Which attributes a writer gives: a stored match gives every one; the
// match editor's grid leaves out setnum, legs, sets, player and team.
enum class TScoreXmlFields { Full, EditorGrid };

// The bytes of the score file of the match: the declaration with encoding
// ISO-8859-15, then BODY, FORMAT with its children and LEGS with one LEG per
// leg, elements and attributes in the order the readers of other programs
// expect, one element per line, two blanks per level. FORMAT's LEGS is the
// number of legs given.
QByteArray ScoreXmlBytes(const TScoreXmlBody& ABody, TScoreXmlFields AFields = TScoreXmlFields::Full);

// Writes ScoreXmlBytes into the file AFilename (replacing one of that name);
// the failure text names the file.
Result<void> SaveScoreXml(const TScoreXmlBody& ABody, const QString& AFilename,
                          TScoreXmlFields AFields = TScoreXmlFields::Full);

// The folder the score file dialogs open in: the registry value ExpScores,
// or the export folder while it is empty.
QString ScoreXmlFolder();

}  // namespace qov
