/*
 * Turns a stored match into the records of a score file and writes them to disk.
 * StoredMatchScoreXml reads the saved legs and then the match log row over one connection, builds
 * the format from both and walks the legs once, each step giving one leg with both sides.
 * ExportMatchToXML hands the result to SaveScoreXml, and ExportMatchesToXML repeats that for the
 * rows of a list. A match without saved legs is no failure: it comes back as an empty optional,
 * then as false, then as a file not counted.
 */
#include "engine/publishing/ScoreXmlExport.h"

#include "domain/print/PrintTexts.h"
#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovUtil.h"
#include "engine/scoring/StoredMatchReads.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

#include <QDir>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The game types for which FORMAT names the teams; any type not listed here gets the names of the
// players.
bool IsTeamGame(int AGameType)
{
    switch (GameTypeFromOrdinal(AGameType)) {
    case TGameType::gtTeam:
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        return true;
    default:
        return false;
    }
}

// The team name is used only while the display name is empty.
QString TeamText(const TQovSavedlegs& ASide)
{
    const TTeam& team = ASide.Team().Team();
    return team.Display().isEmpty() ? team.TeamName() : team.Display();
}

// AStart tells which side began the leg, not whether this side did, so both sides get the same
// value. ALegs comes from the caller because the row's own count does not fit the leg that ends a
// set.
void FillSide(TScoreXmlScores& AOut, const TQovSavedlegs& ASide, int AStartFrom, int ALegs, int AStart)
{
    AOut.Start = AStart;
    AOut.Codarts = ASide.DartsForCheckout;
    AOut.Darts = ASide.DartsUsed;
    // Points scored, not points left: a start of 501 with 40 left gives 461.
    AOut.Pointsinleg = AStartFrom - ASide.PointsLeft;
    AOut.Legs = ALegs;
    AOut.Sets = ASide.SetsWon;
    AOut.Player = ASide.PlayerName;
    AOut.Team = TeamText(ASide);
    AOut.Scores.reserve(ASide.Scores.size());
    // A visit text that is not a number becomes 0 and keeps its place, so the later visits stay in
    // order.
    for (const QString& score : ASide.Scores)
        AOut.Scores << score.toInt();
}

}  // namespace

Result<std::optional<TScoreXmlBody>> StoredMatchScoreXml(int AMatchId, DbConnection& AConnection)
{
    TQovSavedlegsData legs;
    if (const Result<void> opened = legs.Open(AMatchId, 0, TOpentype::otAll, AConnection); !opened)
        return Failure{opened.error()};
    if (legs.Rows() < 1 || legs.Eof())
        return std::optional<TScoreXmlBody>();
    if (const Result<void> filled = legs.FillData(); !filled)
        return Failure{filled.error()};
    TQovMatchlog match(AConnection);
    if (const Result<bool> read = match.FillMatchData(AMatchId, true); !read)
        return Failure{read.error()};

    TScoreXmlBody body;
    TScoreXmlFormat& format = body.Format;
    // The first leg's rows stand for the whole match here, so they are used before the loop moves
    // on.
    const TQovSavedlegs& firstLeft = legs.Leftside();
    const TQovSavedlegs& firstRight = legs.Rightside();
    if (IsTeamGame(firstLeft.GameType)) {
        format.PlayerLeft = firstLeft.Team().Team().Display();
        format.PlayerRight = firstRight.Team().Team().Display();
    } else {
        format.PlayerLeft = firstLeft.PlayerName;
        format.PlayerRight = firstRight.PlayerName;
    }
    format.BoLegs = firstLeft.BestOfLegs;
    format.BoSets = firstLeft.BestOfSets;
    format.Date = TQovUtil::DateTimeToXML(match.Date);
    format.GameType = TQovUtil::GameTypeToText(match.Gametype, match.MatchType);
    format.MatchType = TQovUtil::LegSetText(match.IsSetMatch);
    format.MatchTypeX = TQovUtil::MatchTypeToText(match.MatchType);
    format.PlayerType = TQovUtil::PlayertypeToText(match.Playertype);
    format.StartFrom = match.StartFrom;
    // Only the right side's mark is asked: without it the left side counts as the first thrower.
    format.ThrowFirst = firstRight.StartedMatch ? 1 : 0;

    body.Legs.reserve(std::size_t(legs.Rows()));
    int setCounter = 1;
    int legsLeft = 0;
    int legsRight = 0;
    while (!legs.Eof()) {
        const TQovSavedlegs& left = legs.Leftside();
        const TQovSavedlegs& right = legs.Rightside();
        TScoreXmlLeg& leg = body.Legs.emplace_back();
        leg.Num = legs.Legnum();
        if (left.IsSetActive) {
            // Taken before the counter moves, so the leg that wins set 1 is still numbered 1 and
            // the next leg 2.
            leg.Setnum = setCounter;
            // The rows of the leg that ended a set count the next set's legs
            // from 0: the file counts the set's legs with the one just won.
            if (left.SetsWon + right.SetsWon == setCounter) {
                ++setCounter;
                // The counters still hold the figures of the leg before: 2-1 and a checkout by the
                // left side give 3-1.
                legsLeft += left.DartsForCheckout > 0 ? 1 : 0;
                legsRight += right.DartsForCheckout > 0 ? 1 : 0;
            } else {
                legsLeft = left.LegsWon;
                legsRight = right.LegsWon;
            }
        } else {
            legsLeft = left.LegsWon;
            legsRight = right.LegsWon;
        }
        const int start =
            TQovUtil::WhoStartedThisLeg(left.DartsUsed, right.DartsUsed, left.PointsLeft, right.PointsLeft);
        FillSide(leg.Left, left, format.StartFrom, legsLeft, start);
        FillSide(leg.Right, right, format.StartFrom, legsRight, start);
        // Must follow FillSide, which would overwrite these names. No players is a normal answer
        // and keeps the names of the rows.
        const Result<std::optional<TPlayers>> players = TeamLegPlayers(match.MatchType, AMatchId, leg.Num, AConnection);
        if (!players)
            return Failure{players.error()};
        if (players.value()) {
            leg.Left.Player = players.value()->PlayerLeft();
            leg.Right.Player = players.value()->PlayerRight();
        }
        if (const Result<void> next = legs.Next(); !next)
            return Failure{next.error()};
    }
    format.Legs = int(body.Legs.size());
    return std::optional<TScoreXmlBody>(std::move(body));
}

Result<bool> ExportMatchToXML(int AMatchId, const QString& AFilename, DbConnection& AConnection)
{
    Result<std::optional<TScoreXmlBody>> body = StoredMatchScoreXml(AMatchId, AConnection);
    if (!body)
        return Failure{body.error()};
    // Left before anything is saved, so a file already there under this name stays as it is.
    if (!body.value())
        return false;
    if (const Result<void> saved = SaveScoreXml(*body.value(), AFilename); !saved)
        return Failure{saved.error()};
    return true;
}

QString ScoreXmlFileName(const QString& ATitle)
{
    return CleanFileTitle(ATitle) + u".xml"_s;
}

Result<int> ExportMatchesToXML(const std::vector<TScoreXmlExportRow>& ARows, const QString& AFolder,
                               DbConnection& AConnection)
{
    int written = 0;
    const QDir folder(AFolder);
    for (const TScoreXmlExportRow& row : ARows) {
        if (row.MatchId <= 0)
            continue;
        // Padded to at least four digits: row 7 gives "_0007", row 12345 gives "_12345". The
        // number is put into the literal before the title is joined to it, so a "%1" in a title
        // stays plain text.
        const QString name = ScoreXmlFileName(row.Title + u"_%1"_s.arg(row.Row, 4, 10, QChar(u'0')));
        const Result<bool> exported = ExportMatchToXML(row.MatchId, folder.filePath(name), AConnection);
        if (!exported)
            return Failure{exported.error()};
        written += exported.value() ? 1 : 0;
    }
    return written;
}

}  // namespace qov
