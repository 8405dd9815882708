/*
 * Condenses two score sheets and the facts of their window into one flat TQovLivescore and hands
 * it to a sink for export, upload or both. Most values are copied from the sheets at each call,
 * while those that need the stored legs go through a small cache in the builder. The export-only
 * choice is made once in PublishLiveSnapshot and decides which reads take place at all.
 */
#include "engine/scoring/LiveSnapshot.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/publishing/LiveForm.h"
#include "engine/publishing/LivePublisher.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/stats/QovUtilMatch.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovRegistry.h"

namespace qov {

namespace {

using namespace Qt::StringLiterals;

// The last visit of the leg; 0 before the first one and for a side back at
// its start score.
int lastVisit(const ScoreSheet& ASheet)
{
    if (ASheet.PointsLeft() == ASheet.StartPoints())
        return 0;
    // A negative last score is shown as 0.
    return qMax(0, ASheet.Lastscore());
}

QString visits(const ScoreSheet& ASheet, bool AAfterGameShot)
{
    // Once a leg is won the sheets can already show the next one, so the grid would give the wrong
    // visits; the sheet's own text of the last leg is used instead.
    return AAfterGameShot ? ASheet.Lastscored() : ASheet.GetScoreTextFromGrid(u","_s);
}

// Gives 0 without active sets, whatever the game, then 2 for a county game and 1 for any other.
// The left sheet answers for both sides.
int matchType(const ScoreSheet& ALeft)
{
    if (!ALeft.IsSetActive())
        return 0;
    return ALeft.GameType() == TGameType::gtCounty ? 2 : 1;
}

// Title and message of the live page, or "*" each while the web service has
// them already.
void pageTexts(TQovLivescore& ASnapshot)
{
    TQovLivescorecfg texts;
    texts.Filltext();
    const QString sent = NewRegistry(u"Settings"_s)->Read(QString::fromUtf16(MsgHashKey), QString());
    // Both texts go into one digest, so a change in either sends both again. As long as no digest
    // is stored, the texts go out in full.
    if (!sent.isEmpty() && sent == LiveTextsDigest(texts.Header, texts.MsgText)) {
        ASnapshot.Title = LiveTextUnchanged;
        ASnapshot.MsgText = LiveTextUnchanged;
    } else {
        ASnapshot.Title = texts.Header;
        ASnapshot.MsgText = texts.MsgText;
    }
}

}  // namespace

// Returns a reference to the builder's own cache, which the next call may overwrite; copy what has
// to last longer.
const TLiveSnapshotBuilder::StoredFacts& TLiveSnapshotBuilder::Facts(const TLiveSnapshotSides& ASides,
                                                                      bool ACheckouts)
{
    const ScoreSheet& left = ASides.LeftSheet;
    const ScoreSheet& right = ASides.RightSheet;
    // Everything that marks another leg, match or pair of players. An ordinary visit changes none
    // of these values, so it causes no database read; when the left legs go from 2 to 3 the key
    // differs and the facts are read anew. A value that a new fact depends on has to be added
    // here.
    const QList<int> key{left.MatchID(),     left.PlayerId(),     right.PlayerId(),    left.LegNum(),
                         right.LegNum(),     left.Totalegswon(),  right.Totalegswon(), left.GameShot(),
                         right.GameShot(),   left.LegsWon(),      right.LegsWon()};
    if (key != FFacts.Key) {
        // Starting from an empty record also clears HasCheckouts, so the checkouts of the previous
        // leg cannot survive under the new key. The key of a new builder is empty and matches
        // nothing, which forces the first read.
        FFacts = StoredFacts{};
        FFacts.Key = key;
        // A live page shows 0 and no checkouts for what cannot be read; the
        // match itself goes on.
        FFacts.Lwat1 = TQovUtil::Lwat(left.MatchID(), left.PlayerId(), 0, FConnection).valueOr(0);
        FFacts.Lwat2 = TQovUtil::Lwat(right.MatchID(), right.PlayerId(), 0, FConnection).valueOr(0);
    }
    // Read on demand: an export-only call leaves the checkouts out, and a later full call with the
    // same key fetches them without reading the other facts again.
    if (ACheckouts && !FFacts.HasCheckouts) {
        const TQovDartsShots checkouts =
            TQovUtil::OutshotsFromMatch(left.MatchID(), 0, FConnection).valueOr(TQovDartsShots{});
        FFacts.Legstext = checkouts.Darts;
        FFacts.Outshots = checkouts.Outshots;
        FFacts.HasCheckouts = true;
    }
    return FFacts;
}

TQovLivescore TLiveSnapshotBuilder::BuildLivescore(const TLiveSnapshotSides& ASides, bool AExportOnly)
{
    const ScoreSheet& left = ASides.LeftSheet;
    const ScoreSheet& right = ASides.RightSheet;
    const TQovTopPanelData& strip = ASides.Strip;
    TQovLivescore s;
    s.MatchId = LiveMatchKey(ASides.LiveId, ASides.LiveUser);
    const TGameType game = left.GameType();
    // In these two games the window's player row holds the teams and its team row the players, so
    // the pairs are crossed to put the people at the board into Player1 and Player2.
    if (game == TGameType::gtTeam || game == TGameType::gtSixNations) {
        s.Team1 = LiveUpper(ASides.LeftPlayer);
        s.Team2 = LiveUpper(ASides.RightPlayer);
        s.Player1 = LiveUpper(ASides.LeftTeam);
        s.Player2 = LiveUpper(ASides.RightTeam);
    } else {
        s.Player1 = LiveUpper(ASides.LeftPlayer);
        s.Player2 = LiveUpper(ASides.RightPlayer);
        s.Team1 = LiveUpper(left.PlayerCountry());
        s.Team2 = LiveUpper(right.PlayerCountry());
    }
    s.Score1 = lastVisit(left);
    s.Score2 = lastVisit(right);
    s.Left1 = left.PointsLeft();
    s.Left2 = right.PointsLeft();
    // The strip keeps extra legs apart from the normal ones; the page gets the sum, so 3 legs and
    // 1 extra leg show as 4. Sets are added up the same way below.
    s.Legs1 = strip.Legs.Leftvalue() + strip.Extralegs.Leftvalue();
    s.Legs2 = strip.Legs.Rightvalue() + strip.Extralegs.Rightvalue();
    // In this mode the set columns carry the total of legs won instead of the strip's sets.
    if (left.ShowLegsAsSet()) {
        s.Sets1 = left.Totalegswon();
        s.Sets2 = right.Totalegswon();
    } else {
        s.Sets1 = strip.Sets.Leftvalue() + strip.Extrasets.Leftvalue();
        s.Sets2 = strip.Sets.Rightvalue() + strip.Extrasets.Rightvalue();
    }
    s.Games1 = ASides.LeftGames;
    s.Games2 = ASides.RightGames;
    s.Tons1 = left.Tons();
    s.Tons2 = right.Tons();
    s.Tonplus1 = left.TonPlus();
    s.Tonplus2 = right.TonPlus();
    s.Max1 = left.Maximums();
    s.Max2 = right.Maximums();
    s.Dartsinleg1 = left.DartsUsed();
    s.Dartsinleg2 = right.DartsUsed();
    s.Start1 = ASides.LeftStarts ? 1 : 0;
    s.Start2 = ASides.LeftStarts ? 0 : 1;
    s.Totaldarts1 = left.TotalDarts();
    s.Totaldarts2 = right.TotalDarts();
    s.TotalPoints1 = left.TotalPoints();
    s.TotalPoints2 = right.TotalPoints();
    s.Bleg1 = left.BestLeg();
    s.Bleg2 = right.BestLeg();
    s.HiOut1 = left.HighestOutshot();
    s.HiOut2 = right.HighestOutshot();
    s.Avefactor = AverageFactor(left);
    // Must come before the checkout texts are copied below; its second argument keeps an
    // export-only snapshot from reading them.
    const StoredFacts& stored = Facts(ASides, !AExportOnly);
    s.Lwat1 = stored.Lwat1;
    s.Lwat2 = stored.Lwat2;
    // An export-only snapshot reports no game shot even when a sheet has its flag set, in line
    // with the visits it carries.
    const bool gameShot = !AExportOnly && (ASides.LegJustWon || left.GameShot() || right.GameShot());
    s.Scores1 = visits(left, gameShot);
    s.Scores2 = visits(right, gameShot);
    s.GameShot = gameShot;
    s.MatchType = matchType(left);
    s.Updated = QDateTime::currentDateTime();
    if (!AExportOnly) {
        pageTexts(s);
        s.Legstext = stored.Legstext;
        s.Outshots = stored.Outshots;
        s.TheUser = ASides.LiveUser;
    }
    s.Gameformat = left.GetBestOfLegSetsText();
    s.Startfrom = left.StartPoints();
    return s;
}

void TLiveSnapshotBuilder::PublishLiveSnapshot(const TLiveSnapshotSides& ASides, bool ALiveOn, bool AExportOn,
                                               TLiveSnapshotSink& ASink)
{
    // Leaves before the snapshot is built, so with both outputs off no database or settings read
    // happens.
    if (!ALiveOn && !AExportOn)
        return;
    // With both outputs on, the export receives the full snapshot as well, not the reduced one.
    TQovLivescore snapshot = BuildLivescore(ASides, AExportOn && !ALiveOn);
    // The export has to come first: the upload takes the snapshot by move, and its content must
    // not be used afterwards.
    if (AExportOn)
        ASink.StartLiveExport(snapshot);
    if (ALiveOn)
        ASink.StartLiveUpload(std::move(snapshot));
}

}  // namespace qov
