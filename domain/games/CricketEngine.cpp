/*
 * Keeps a cricket match in step: entries change the marks on the board and the hit records behind
 * them, and a win opens the next leg. KeyMark and SetMarks both go through Entry, which makes its
 * refusals before it changes anything. Points and closed numbers are worked out from the marks of
 * the current leg on each call, while hits per turn come from records and turn counts that run on
 * across legs.
 */
#include "domain/games/CricketEngine.h"

#include "domain/util/QovUtil.h"

#include <algorithm>

namespace qov {

namespace {

// KeyOk tests F5 to F10 as one range, which works because their codes are consecutive, 116 to 121.
constexpr int kKeyB = 66;
constexpr int kKeyM = 77;
constexpr int kKeyN = 78;
constexpr int kKeyF5 = 116;
constexpr int kKeyF10 = 121;
// Marks a missed dart takes of the turn's limit.
constexpr int kMissMarks = 3;
// Three marks on each of the seven numbers for both sides.
constexpr int kAllMarks = 42;

// The place of a cricket number on the board; -1 for another number.
int NumberIndex(int ANumber)
{
    // The result is also the column in FMarks, so 20 gives 0 and 25 gives 6.
    const auto& numbers = TQovCricketEngine::Numbers;
    const auto found = std::find(numbers.begin(), numbers.end(), ANumber);
    return found == numbers.end() ? -1 : int(found - numbers.begin());
}

QChar SideLetter(TCricketside ASide) { return ASide == TCricketside::csLeft ? u'L' : u'R'; }

}  // namespace

// --- TCricketInt ---------------------------------------------------------------------------

void TCricketInt::SetLeftvalue(int AValue)
{
    FLeft = AValue;
    // An empty std::function throws when called, hence the test. The value is stored first, so a
    // listener reads the new one.
    if (Event)
        Event();
}

void TCricketInt::SetRightvalue(int AValue)
{
    FRight = AValue;
    if (Event)
        Event();
}

void TCricketInt::Add(int AValue, TCricketside ASide)
{
    (ASide == TCricketside::csLeft ? FLeft : FRight) += AValue;
    if (Event)
        Event();
}

int TCricketInt::Value(int ASide) const
{
    if (ASide == 0)
        return FLeft;
    return ASide == 1 ? FRight : 0;
}

// --- TQovCricketData -------------------------------------------------------------------------

void TQovCricketData::AddHit(int ANumber)
{
    switch (ANumber) {
    case 15: ++Fifteen; break;
    case 16: ++Sixteen; break;
    case 17: ++Seventeen; break;
    case 18: ++Eighteen; break;
    case 19: ++Nineteen; break;
    case 20: ++Twenty; break;
    case 25: ++Bull; break;
    default: ++Miss; break;
    }
}

int TQovCricketData::HitsOn(int ANumber) const
{
    switch (ANumber) {
    case 15: return Fifteen;
    case 16: return Sixteen;
    case 17: return Seventeen;
    case 18: return Eighteen;
    case 19: return Nineteen;
    case 20: return Twenty;
    case 25: return Bull;
    // A miss is no hit on a number, so RemoveLast does not find a record of one.
    default: return 0;
    }
}

// --- TQovCricketEngine -----------------------------------------------------------------------

bool TQovCricketEngine::KeyOk(int AKey)
{
    return AKey == kKeyB || AKey == kKeyM || AKey == kKeyN || (AKey >= kKeyF5 && AKey <= kKeyF10);
}

QString TQovCricketEngine::ComponentName(TComptype AType, int ANumber, TCricketside ASide)
{
    switch (AType) {
    case TComptype::ctHits:
        return QStringLiteral("lab%1%2").arg(SideLetter(ASide)).arg(ANumber);
    case TComptype::ctPoints:
        return QStringLiteral("lab%1P%2").arg(SideLetter(ASide)).arg(ANumber);
    case TComptype::ctSpin:
        return QStringLiteral("sp%1%2").arg(ANumber).arg(SideLetter(ASide));
    case TComptype::ctNumbers:
        break;
    }
    return QStringLiteral("lab%1").arg(ANumber);
}

int TQovCricketEngine::NumFromName(const QString& AName)
{
    if (AName.size() != 7)
        return 0;
    // Characters that are no number, such as letters, end in 0 through this flag.
    bool ok = false;
    const int number = AName.mid(4, 2).toInt(&ok);
    return ok ? number : 0;
}

bool TQovCricketEngine::SideFromName(const QString& AName, bool AIsSpin)
{
    // The letter sits at index 3 in "labR191" and at index 4 in "sp19R"; a name too short for it
    // counts as left.
    const qsizetype position = AIsSpin ? 4 : 3;
    return AName.size() > position && AName.at(position) == u'R';
}

void TQovCricketEngine::Add(int AScore, int APlayerId, int ALegsPlayed, TCricketside ASide)
{
    TQovCricketData data;
    data.Thrownum = int(FScores.size()) + 1;
    data.Legnum = ALegsPlayed + 1;
    data.Side = ASide;
    data.Playerid = APlayerId;
    data.AddHit(AScore);
    FScores.push_back(data);
}

bool TQovCricketEngine::RemoveLast(int ANumber, TCricketside ASide)
{
    // The search runs from the newest record back. Each mark of the current leg has its own
    // record, so taking marks back does not reach into earlier legs.
    for (auto it = FScores.rbegin(); it != FScores.rend(); ++it)
        if (it->Side == ASide && it->HitsOn(ANumber) > 0) {
            // A reverse iterator's base() is one element further on, so stepping once more gives
            // the record that was found.
            FScores.erase(std::next(it).base());
            return true;
        }
    return false;
}

float TQovCricketEngine::GetAverage(TCricketside ASide) const
{
    // Divides by every counted turn, including one just begun, which TCricketMatch::HitsPerTurn
    // leaves out.
    return HitsPerTurn(ASide, Throws.Value(ASide));
}

float TQovCricketEngine::HitsPerTurn(TCricketside ASide, int ATurns) const
{
    int hits = 0;
    for (const TQovCricketData& data : FScores)
        if (data.Side == ASide)
            hits += data.Hits();
    if (hits < 1 || ATurns < 1)
        return 0;
    return float(hits) / float(ATurns);
}

// --- TCricketMatch ---------------------------------------------------------------------------

TCricketMatch::TCricketMatch() = default;

void TCricketMatch::Start(bool ALeftStarts)
{
    FScore.Clear();
    FMarks = {};
    FDarts = {};
    FEngine.Keypress.Clear();
    FEngine.Started = ALeftStarts ? TCricketside::csLeft : TCricketside::csRight;
    FLegStarter = FEngine.Started;
    FActive = FEngine.Started;
    FTurnEntered = false;
    // The opening turn is counted before anything is thrown; HitsPerTurn takes it off again until
    // the first entry.
    FEngine.Throws.Add(1, FActive);
}

int TCricketMatch::Marks(TCricketside ASide, int ANumber) const
{
    const int index = NumberIndex(ANumber);
    return index < 0 ? 0 : FMarks[SideIndex(ASide)][index];
}

// ANumber must be one of the seven numbers, because an index of -1 would reach outside the array;
// KeyMark and SetMarks check this before Entry gets here.
int& TCricketMatch::MarksRef(TCricketside ASide, int ANumber)
{
    return FMarks[SideIndex(ASide)][NumberIndex(ANumber)];
}

bool TCricketMatch::ClosedOnBoth(int ANumber) const
{
    return Closed(TCricketside::csLeft, ANumber) && Closed(TCricketside::csRight, ANumber);
}

int TCricketMatch::Points(TCricketside ASide, int ANumber) const
{
    // Five marks on 20 give 20 * (5 - 3) = 40 points.
    const int marks = Marks(ASide, ANumber);
    return marks > 3 ? ANumber * (marks - 3) : 0;
}

int TCricketMatch::Points(TCricketside ASide) const
{
    int points = 0;
    for (const int number : TQovCricketEngine::Numbers)
        points += Points(ASide, number);
    return points;
}

int TCricketMatch::Hits(TCricketside ASide) const
{
    // Marks beyond the third count here too, unlike in OpenMarks.
    int hits = 0;
    for (const int marks : FMarks[SideIndex(ASide)])
        hits += marks;
    return hits;
}

int TCricketMatch::OpenMarks() const
{
    int shown = 0;
    // Each number adds at most three: a board with only five marks on the left 20 has 42 - 3 = 39
    // open.
    for (const auto& side : FMarks)
        for (const int marks : side)
            shown += std::min(marks, 3);
    return kAllMarks - shown;
}

TCricketEntry TCricketMatch::KeyMark(int ANumber)
{
    if (NumberIndex(ANumber) < 0)
        return TCricketEntry::Closed;
    return Entry(FActive, ANumber, Marks(FActive, ANumber) + 1, true);
}

TCricketEntry TCricketMatch::Miss()
{
    if (FEngine.CheckForMaxHits(FActive))
        return TCricketEntry::MaxHits;
    // The count may pass nine, for instance 8 + 3 = 11, so the limit has to be tested with >= and
    // not for equality. No hit record is written for a miss.
    FEngine.Keypress.Add(kMissMarks, FActive);
    FTurnEntered = true;
    return TCricketEntry::Marked;
}

TCricketEntry TCricketMatch::SetMarks(TCricketside ASide, int ANumber, int AValue)
{
    if (NumberIndex(ANumber) < 0)
        return TCricketEntry::Closed;
    return Entry(ASide, ANumber, AValue, false);
}

// Sets the side's marks to AValue, whether that raises or lowers them. AKeyCount is true for a
// keyboard mark, which uses up one of the turn's nine; a click uses none but is refused as well
// once they are gone.
TCricketEntry TCricketMatch::Entry(TCricketside ASide, int ANumber, int AValue, bool AKeyCount)
{
    if (FEngine.CheckForMaxHits(ASide))
        return TCricketEntry::MaxHits;
    // The old count tells raising from lowering: with the number closed on both sides, going from
    // 3 to 4 is refused, but going back from 5 to 4 is accepted.
    const int before = Marks(ASide, ANumber);
    const int marks = std::max(AValue, 0);
    // Once both sides have closed a number it scores no more.
    if (marks > 3 && marks > before && ClosedOnBoth(ANumber))
        return TCricketEntry::Closed;
    if (AKeyCount)
        FEngine.Keypress.Add(1, ASide);
    // One record stands for one mark: 1 to 3 adds two records, 3 to 1 removes the latest two, and
    // an unchanged count does neither.
    if (marks > before) {
        for (int mark = before; mark < marks; ++mark)
            FEngine.Add(ANumber, 0, LegsPlayed(), ASide);
    } else {
        for (int mark = marks; mark < before; ++mark)
            FEngine.RemoveLast(ANumber, ASide);
    }
    // Must be stored before the test for a win, since Closed and Points read the board.
    MarksRef(ASide, ANumber) = marks;
    if (ASide == FActive)
        FTurnEntered = true;
    const TCricketside other = OtherSide(ASide);
    bool allClosed = true;
    for (const int number : TQovCricketEngine::Numbers)
        allClosed = allClosed && Closed(ASide, number);
    // Level points are enough: closing the last number at 40 to 40 wins the leg, at 40 to 60 play
    // goes on.
    if (marks >= 3 && allClosed && Points(ASide) >= Points(other)) {
        WinLeg(ASide);
        return TCricketEntry::GameShot;
    }
    return TCricketEntry::Marked;
}

void TCricketMatch::WinLeg(TCricketside AWinner)
{
    // The leg has to be counted first, because NextLeg works out the new starter from
    // LegsPlayed().
    FScore.IncLeg(AWinner);
    NextLeg();
}

void TCricketMatch::NextLeg()
{
    // Only what belongs to one leg is cleared; the turn counts and hit records stay.
    FMarks = {};
    FDarts = {};
    FEngine.Keypress.Clear();
    // LegsPlayed() + 1 is the number of the leg now beginning. Started keeps the side that opened
    // the match and is not changed here.
    const bool leftFirst =
        TQovUtil::WhoThrowsNow(LegsPlayed() + 1, 0, 0, 0, FEngine.Started == TCricketside::csLeft);
    FLegStarter = leftFirst ? TCricketside::csLeft : TCricketside::csRight;
    FEngine.Throws.Add(1, FLegStarter);
    // Counting darts here would put three on the new leg's cleared counters before anyone has
    // thrown.
    ChangeTo(FLegStarter, false);
    FTurnEntered = false;
}

void TCricketMatch::ChangeSide()
{
    const TCricketside next = OtherSide(FActive);
    FEngine.Throws.Add(1, next);
    ChangeTo(next, true);
    FTurnEntered = false;
}

void TCricketMatch::MakeActive(TCricketside ASide)
{
    ChangeTo(ASide, false);
    // No turn was counted for it.
    FTurnEntered = true;
}

void TCricketMatch::ChangeTo(TCricketside ASide, bool ACountDarts)
{
    // ASide is the side coming on, so the darts go to the other one, which has just thrown.
    if (ACountDarts)
        FDarts[SideIndex(OtherSide(ASide))] += 3;
    FActive = ASide;
    // The side coming on gets its full nine marks again; the other side's count stays until its
    // own next turn.
    FEngine.Keypress.Clear(ASide);
}

float TCricketMatch::HitsPerTurn(TCricketside ASide) const
{
    // With 12 hits, four counted turns and nothing entered in the fourth, the result is 12 / 3 =
    // 4. In the very first turn this leaves 0 turns, which gives 0.
    const int turns = FEngine.Throws.Value(ASide) - (ASide == FActive && !FTurnEntered ? 1 : 0);
    return FEngine.HitsPerTurn(ASide, turns);
}

}  // namespace qov
