#pragma once

#include <QColor>
#include <QString>

#include <functional>

namespace qov {

// One match box of a knockout draw: the two places (upper and lower) with
// their entries, names, seeds, legs won and averages, the box's format, its
// stored match, board and start time, and the marks it is painted by
// (walk-over, search hit). The draw sheet owns its boxes, paints them and
// joins their two notices: OnChange when the box must be painted again,
// OnScoreSet when the legs of a place changed (the sheet's winner check).

// Windows colours of the design, as RGB: yellow legs column, pale yellow for a
// played match (12447999), sky blue for a walk-over (15780518), green for a
// search hit (65382).
inline const QColor DefaultLegsColour{255, 255, 0};
inline const QColor DefaultMatchDoneColour{255, 240, 189};
inline const QColor DefaultWalkoverColour{166, 202, 240};
inline const QColor DefaultSearchColour{102, 255, 0};

class TCustomDrawLabel {
public:
    explicit TCustomDrawLabel(int AIndex = 0) : FIndex(AIndex) {}
    virtual ~TCustomDrawLabel() = default;
    TCustomDrawLabel(const TCustomDrawLabel&) = delete;
    TCustomDrawLabel& operator=(const TCustomDrawLabel&) = delete;

    // Empties both places (names, ids, legs through their setters, seeds),
    // the match id, format, group and stored row ids; board "0", time
    // "00:00"; no walk-over, no search hit.
    void Clear();

    int Index() const { return FIndex; }

    const QString& Player1() const { return FPlayer1; }
    void SetPlayer1(const QString& AValue) { Change(FPlayer1, AValue); }
    const QString& Player2() const { return FPlayer2; }
    void SetPlayer2(const QString& AValue) { Change(FPlayer2, AValue); }
    int PlayerId1() const { return FPlayerId1; }
    void SetPlayerId1(int AValue) { FPlayerId1 = AValue; }
    int PlayerId2() const { return FPlayerId2; }
    void SetPlayerId2(int AValue) { FPlayerId2 = AValue; }

    // A change raises OnChange and then OnScoreSet.
    int Legs1() const { return FLegs1; }
    void SetLegs1(int AValue) { ChangeLegs(FLegs1, AValue); }
    int Legs2() const { return FLegs2; }
    void SetLegs2(int AValue) { ChangeLegs(FLegs2, AValue); }
    // Both legs without the winner check (an emptied place).
    void ResetLegs(bool AUpper);
    // Both legs of a result at once, raising OnChange only: the sheet runs
    // its winner check once for the whole result.
    void SetResultLegs(int ALegs1, int ALegs2);

    int Seed1() const { return FSeed1; }
    void SetSeed1(int AValue) { FSeed1 = AValue; }
    int Seed2() const { return FSeed2; }
    void SetSeed2(int AValue) { FSeed2 = AValue; }
    float Ave1() const { return FAve1; }
    void SetAve1(float AValue);
    float Ave2() const { return FAve2; }
    void SetAve2(float AValue);

    int BestOfLegs() const { return FBestOfLegs; }
    void SetBestOfLegs(int AValue) { FBestOfLegs = AValue; }
    int BestOfSets() const { return FBestOfSets; }
    void SetBestOfSets(int AValue) { FBestOfSets = AValue; }
    int MatchId() const { return FMatchId; }
    void SetMatchId(int AValue) { FMatchId = AValue; }
    int DbIdUpper() const { return FDbIdUpper; }
    void SetDbIdUpper(int AValue) { FDbIdUpper = AValue; }
    int DbIdLower() const { return FDbIdLower; }
    void SetDbIdLower(int AValue) { FDbIdLower = AValue; }
    int Group() const { return FGroup; }
    void SetGroup(int AValue) { FGroup = AValue; }
    int Round() const { return FRound; }
    void SetRound(int AValue) { FRound = AValue; }
    const QString& Board() const { return FBoard; }
    void SetBoard(const QString& AValue) { Change(FBoard, AValue); }
    const QString& Time() const { return FTime; }
    void SetTime(const QString& AValue) { Change(FTime, AValue); }

    const QColor& BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& AValue) { Change(FBackColor, AValue); }
    const QColor& MatchDone() const { return FMatchDone; }
    void SetMatchDone(const QColor& AValue) { Change(FMatchDone, AValue); }
    const QColor& SearchColor() const { return FSearchColor; }
    void SetSearchColor(const QColor& AValue);
    const QColor& WOColour() const { return FWOColour; }
    void SetWOColour(const QColor& AValue);
    bool IsWalkover() const { return FIsWalkover; }
    void SetIsWalkover(bool AValue) { FIsWalkover = AValue; }
    bool SearchHit() const { return FSearchHit; }
    void SetSearchHit(bool AValue) { Change(FSearchHit, AValue); }

    bool Hideboardtime() const { return FHideboardtime; }
    void SetHideboardtime(bool AValue) { Change(FHideboardtime, AValue); }
    bool Hideseed() const { return FHideseed; }
    void SetHideseed(bool AValue) { Change(FHideseed, AValue); }
    // The box shows its hint only while it holds a name.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool AValue) { FShowHint = AValue; }

    // The entry that this box's result sent into the next round (0: none),
    // so that a changed result can take it back.
    int AdvancedId() const { return FAdvancedId; }
    void SetAdvancedId(int AValue) { FAdvancedId = AValue; }

    // The colour the box is filled with: its own, then played, bye,
    // walk-over and search hit, each overriding the one before.
    QColor StateColour(const QColor& AOwnColour) const;

    std::function<void(TCustomDrawLabel&)> OnChange;
    std::function<void(TCustomDrawLabel&)> OnScoreSet;

private:
    template <class T>
    void Change(T& AField, const T& AValue)
    {
        if (AField == AValue)
            return;
        AField = AValue;
        Changed();
    }
    void ChangeLegs(int& AField, int AValue);
    void Changed();

    int FIndex = 0;
    QString FPlayer1;
    QString FPlayer2;
    int FPlayerId1 = 0;
    int FPlayerId2 = 0;
    int FLegs1 = 0;
    int FLegs2 = 0;
    int FSeed1 = 0;
    int FSeed2 = 0;
    float FAve1 = 0;
    float FAve2 = 0;
    int FBestOfLegs = 0;
    int FBestOfSets = 0;
    int FMatchId = 0;
    int FDbIdUpper = 0;
    int FDbIdLower = 0;
    int FGroup = 0;
    int FRound = 1;
    QString FBoard = QStringLiteral("0");
    QString FTime = QStringLiteral("00:00");
    QColor FBackColor = DefaultLegsColour;
    QColor FMatchDone = DefaultMatchDoneColour;
    QColor FSearchColor = DefaultSearchColour;
    QColor FWOColour = DefaultWalkoverColour;
    bool FIsWalkover = false;
    bool FSearchHit = false;
    bool FHideboardtime = false;
    bool FHideseed = false;
    bool FShowHint = false;
    int FAdvancedId = 0;
};

// The match box as the sheet hands it out.
class TDrawLabel final : public TCustomDrawLabel {
public:
    using TCustomDrawLabel::TCustomDrawLabel;

    // Whether either place has won exactly the legs (or sets) that win the
    // box.
    bool IsMatchDone() const;
};

}  // namespace qov
