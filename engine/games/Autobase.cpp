/*
 * Turns stored won legs into a shuffled list and replays them visit by visit. Legs come in through
 * FillTheScores or GetDataFromDisk, both of which pass through SetLegs to rewind the replay.
 * PrepareVisit then picks the recorded visit that fits the score sheet, and ThrowScore, CurrentWho
 * and the interval helpers serve the throw that follows, so PrepareVisit has to run before them on
 * each turn.
 */
#include "engine/games/Autobase.h"

#include "domain/scoring/ScoreSheet.h"
#include "domain/stats/ScoreSplitter.h"
#include "platform/DbConnection.h"
#include "platform/DelphiFormat.h"
#include "storage/records/SavedlegRows.h"

namespace qov {

using namespace Qt::StringLiterals;

Result<bool> TAutobase::FillTheScores(const QString& sConnstring, int AMatchId, int AStartScore,
                                      const std::vector<int>& APlayerIds)
{
    const std::unique_ptr<DbConnection> connection = NewConnection();
    connection->SetConnectionString(sConnstring);
    if (!connection->Open() || !connection->Connected())
        return Failure{connection->LastError()};

    // The second field follows the first: match 45 gives {true, 45}, while match 0 with start
    // score 501 gives {false, 501}.
    const TWonLegFilter filter{AMatchId > 0, AMatchId > 0 ? AMatchId : AStartScore, APlayerIds};
    const Result<std::vector<TSavedlegGrid>> grids = ReadWonLegGrids(*connection, filter);
    if (!grids)
        return Failure{grids.error()};
    QVector<TThelegs> found;
    for (const TSavedlegGrid& grid : grids.value()) {
        TThelegs leg;
        int points = 0;
        for (const int visit : TQovScoresplitter::VisitScores(grid.Gridtext)) {
            leg.Scores.append(visit);
            points += visit;
        }
        leg.Who = grid.PlayerName;
        // The visits before the checkout took three darts each.
        const int checkoutDarts = grid.DartsUsed - 3 * (int(leg.Scores.size()) - 1);
        // A leg of 14 darts in 5 visits gives 14 - 3 * 4 = 2 checkout darts. A result outside 1 to
        // 3 is not stored, and the leg keeps its default.
        if (checkoutDarts >= 1 && checkoutDarts <= 3)
            leg.CheckoutDarts = checkoutDarts;
        // A leg without a visit has nothing to throw again.
        if (!leg.Scores.isEmpty() && points == grid.StartPoints)
            found.append(std::move(leg));
    }
    if (found.isEmpty())
        return false;
    // SetLegs comes first because the shuffle reorders FLegs itself.
    SetLegs(found);
    RandomizeLegs();
    return true;
}

void TAutobase::RandomizeLegs()
{
    const int count = int(FLegs.size());
    if (count < 2)
        return;
    FEngine.Reset();
    // Each number must come up once only: the legs are moved out of FLegs, so a repeated number
    // would deal an emptied leg and lose another.
    FEngine.Unique = true;
    FEngine.SetMinNumber(1);
    FEngine.SetMaxNumber(count);
    QVector<TThelegs> dealt;
    dealt.reserve(count);
    for (int i = 0; i < count; ++i)
        dealt.append(std::move(FLegs[FEngine.GetRandom() - 1]));
    FLegs = std::move(dealt);
}

Result<void> TAutobase::SaveDataToDisk(const QString& sFilename) const
{
    return WriteRecordedLegs(sFilename, FLegs);
}

Result<void> TAutobase::GetDataFromDisk(const QString& sFilename)
{
    Result<QVector<TThelegs>> read = ReadRecordedLegs(sFilename);
    if (!read)
        return Failure{read.error()};
    SetLegs(read.take());
    return {};
}

void TAutobase::SetLegs(const QVector<TThelegs>& ALegs)
{
    FLegs = ALegs;
    FCurrentLeg = 0;
    // With -1 the next PrepareVisit sees no change of leg and so starts at recorded leg 0 instead
    // of skipping it.
    FSheetLeg = -1;
    FCurrentScore = 0;
    FSpareDarts = 0;
}

bool TAutobase::PrepareVisit(const ScoreSheet& ASheet)
{
    // A recorded leg stays with the leg of the match that it began, so that
    // an undo or a first visit of 0 does not move on to the next one.
    if (FSheetLeg >= 0 && ASheet.LegNum() != FSheetLeg)
        ++FCurrentLeg;
    FSheetLeg = ASheet.LegNum();
    FCurrentScore = 0;
    FSpareDarts = 0;
    if (FLegs.isEmpty())
        return false;
    // The index has passed the last leg. The new shuffle leaves FSheetLeg alone, so the next visit
    // of this same match leg does not advance again.
    if (FCurrentLeg >= FLegs.size()) {
        FCurrentLeg = 0;
        RandomizeLegs();
    }
    const TThelegs& leg = FLegs.at(FCurrentLeg);
    FCurrentScore = leg.Scores.value(ASheet.CurrentPos(), 0);
    if (ASheet.CurrentPos() == leg.Size())
        FSpareDarts = 3 - leg.CheckoutDarts;
    return true;
}

QString TAutobase::CurrentWho() const
{
    return FCurrentLeg < FLegs.size() ? FLegs.at(FCurrentLeg).Who : QString();
}

int TAutobase::ThrowScore(int APointsLeft) const
{
    // With 40 left, a prepared 40 is thrown as it is, while 39 (leaving 1) and 60 (leaving -20)
    // both become 0.
    const int left = APointsLeft - FCurrentScore;
    return left < 0 || left == 1 ? 0 : FCurrentScore;
}

unsigned TAutobase::IntervalMs(unsigned AValue)
{
    // So 5 becomes 5000, while 0 and values from 50 up pass through as milliseconds.
    return AValue >= 1 && AValue <= 49 ? AValue * 1000 : AValue;
}

int TAutobase::SoundIntervalMs(unsigned AIntervalMs)
{
    if (AIntervalMs < 1000)
        return 30;
    return int(Round(AIntervalMs / 3.0));
}

}  // namespace qov
