#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qov {

// Cricket: the numbers 20 to 15 and the bull; three marks close a number,
// marks beyond the third score the number's value while the other side has
// not closed it. The classes below hold the state of a cricket match; the
// window shows it and forwards its keys and clicks.

enum class TCricketside { csLeft = 0, csRight = 1 };
// The kinds of control of the cricket window.
enum class TComptype { ctHits, ctPoints, ctSpin, ctNumbers };

inline int SideIndex(TCricketside ASide) { return ASide == TCricketside::csLeft ? 0 : 1; }
inline TCricketside OtherSide(TCricketside ASide)
{
    return ASide == TCricketside::csLeft ? TCricketside::csRight : TCricketside::csLeft;
}

// A counter for each side.
class TCricketInt {
public:
    int Leftvalue() const { return FLeft; }
    int Rightvalue() const { return FRight; }
    // The setters and Add fire Event.
    void SetLeftvalue(int AValue);
    void SetRightvalue(int AValue);
    void Add(int AValue, TCricketside ASide);
    void Clear() { FLeft = FRight = 0; }
    void Clear(TCricketside ASide) { (ASide == TCricketside::csLeft ? FLeft : FRight) = 0; }
    // The side's value; 0 for a side number other than 0 and 1.
    int Value(TCricketside ASide) const { return ASide == TCricketside::csLeft ? FLeft : FRight; }
    int Value(int ASide) const;

    std::function<void()> Event;

private:
    int FLeft = 0;
    int FRight = 0;
};

// Four counters for each side, by index: legs, points, hits, clicks.
class TCricketScore {
public:
    enum Index { Legs = 0, Points = 1, Hits = 2, Clicks = 3 };
    void Clear() { FValues = {}; }
    int Get(Index AIndex, TCricketside ASide) const { return FValues[AIndex][SideIndex(ASide)]; }
    void Set(Index AIndex, TCricketside ASide, int AValue) { FValues[AIndex][SideIndex(ASide)] = AValue; }
    void IncLeg(TCricketside ASide) { ++FValues[Legs][SideIndex(ASide)]; }
    // Legs of both sides.
    int LegsPlayed() const { return FValues[Legs][0] + FValues[Legs][1]; }

private:
    std::array<std::array<int, 2>, 4> FValues{};
};

// One hit entry.
struct TQovCricketData {
    int Thrownum = 0;
    int Legnum = 0;
    TCricketside Side = TCricketside::csLeft;
    int Playerid = 0;
    int Fifteen = 0;
    int Sixteen = 0;
    int Seventeen = 0;
    int Eighteen = 0;
    int Nineteen = 0;
    int Twenty = 0;
    int Bull = 0;
    int Miss = 0;
    int Points = 0;

    int Hits() const { return Fifteen + Sixteen + Seventeen + Eighteen + Nineteen + Twenty + Bull; }
    void Init() { *this = TQovCricketData{}; }
    // One more hit on ANumber (15 to 20, 25); any other number is a miss.
    void AddHit(int ANumber);
    // The hits on ANumber.
    int HitsOn(int ANumber) const;
};

// The hit records, the turns and the keyboard marks of a cricket match.
class TQovCricketEngine {
public:
    // The numbers in the order of the board: 20, 19, 18, 17, 16, 15, 25.
    static constexpr std::array<int, 7> Numbers{20, 19, 18, 17, 16, 15, 25};
    // The most marks one side may enter in one turn.
    static constexpr int MaxThrows() { return 9; }
    // B, M, N and F5 to F10.
    static bool KeyOk(int AKey);
    // The name of a window control: ctHits "lab%s%d" (side letter, number x
    // 10 + mark 1 to 3), ctPoints "lab%sP%d", ctSpin "sp%d%s", ctNumbers
    // "lab%d".
    static QString ComponentName(TComptype AType, int ANumber, TCricketside ASide);
    // Characters 5 and 6 of a 7-character name as a number ("labL191" gives
    // 19); 0 otherwise.
    static int NumFromName(const QString& AName);
    // Whether the character at position 4 (5 for a spin) is "R".
    static bool SideFromName(const QString& AName, bool AIsSpin);

    // A hit record of ASide on AScore (0: a miss) in leg ALegsPlayed + 1.
    void Add(int AScore, int APlayerId, int ALegsPlayed, TCricketside ASide);
    // Takes the side's latest record on ANumber back; false when it has none.
    bool RemoveLast(int ANumber, TCricketside ASide);
    // Whether the side's keyboard marks have reached MaxThrows.
    bool CheckForMaxHits(TCricketside ASide) const { return Keypress.Value(ASide) >= MaxThrows(); }
    // Hits per turn: the hits of the side's records over its turns; 0 while
    // either is below 1.
    float GetAverage(TCricketside ASide) const;
    // The same over ATurns turns.
    float HitsPerTurn(TCricketside ASide, int ATurns) const;

    const std::vector<TQovCricketData>& Scores() const { return FScores; }
    TCricketInt Throws;
    TCricketInt Keypress;
    TCricketside Started = TCricketside::csLeft;

private:
    std::vector<TQovCricketData> FScores;
};

// What a hit entry came to.
enum class TCricketEntry {
    MaxHits,   // the turn's nine marks are used: the maximum message
    Closed,    // both sides have closed the number: nothing is added
    Marked,    // the marks changed
    GameShot,  // the side has won the leg with this entry
};

// The board of a cricket match: each side's marks on the seven numbers, the
// side to throw, darts, legs and the turn's keyboard marks.
class TCricketMatch {
public:
    TCricketMatch();

    // The first leg: ALeftStarts names the side that throws first; one turn
    // is counted for it.
    void Start(bool ALeftStarts);

    TCricketside Active() const { return FActive; }
    // The marks of a side on a number (15 to 20, 25).
    int Marks(TCricketside ASide, int ANumber) const;
    // Whether the side has three marks on the number.
    bool Closed(TCricketside ASide, int ANumber) const { return Marks(ASide, ANumber) >= 3; }
    bool ClosedOnBoth(int ANumber) const;
    // The side's points on one number and in all.
    int Points(TCricketside ASide, int ANumber) const;
    int Points(TCricketside ASide) const;
    // The side's marks on the board (the sum of its mark counts).
    int Hits(TCricketside ASide) const;
    // The marks still open on the board: 42 minus the closed marks shown.
    int OpenMarks() const;
    int Darts(TCricketside ASide) const { return FDarts[SideIndex(ASide)]; }
    int Legs(TCricketside ASide) const { return FScore.Get(TCricketScore::Legs, ASide); }
    int LegsPlayed() const { return FScore.LegsPlayed(); }
    // The side to throw first in this leg.
    TCricketside LegStarter() const { return FLegStarter; }

    // A mark on ANumber for the active side from the keyboard (F5 to F10, B).
    TCricketEntry KeyMark(int ANumber);
    // A missed dart (M, N): three keyboard marks unless the limit is reached.
    TCricketEntry Miss();
    // A click that sets the side's marks on ANumber to AValue (a label, a
    // points box or a spin); it does not count towards the turn's limit.
    TCricketEntry SetMarks(TCricketside ASide, int ANumber, int AValue);
    // Space: the other side throws; one turn is counted for it and three
    // darts for the side that threw.
    void ChangeSide();
    // A click on the turn arrows: no turn and no darts are counted.
    void MakeActive(TCricketside ASide);
    // The side's hits per turn thrown: a turn counts from its first entry
    // on, so a turn just begun does not lower the figure.
    float HitsPerTurn(TCricketside ASide) const;

    const TQovCricketEngine& Engine() const { return FEngine; }

private:
    TCricketEntry Entry(TCricketside ASide, int ANumber, int AValue, bool AKeyCount);
    void WinLeg(TCricketside AWinner);
    void NextLeg();
    void ChangeTo(TCricketside ASide, bool ACountDarts);
    int& MarksRef(TCricketside ASide, int ANumber);

    TQovCricketEngine FEngine;
    TCricketScore FScore;
    std::array<std::array<int, 7>, 2> FMarks{};
    std::array<int, 2> FDarts{};
    TCricketside FActive = TCricketside::csLeft;
    TCricketside FLegStarter = TCricketside::csLeft;
    // Whether the active side has entered anything in its turn.
    bool FTurnEntered = false;
};

}  // namespace qov
