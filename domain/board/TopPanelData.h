#pragma once

#include "domain/board/BoardPlan.h"

#include <QString>

#include <functional>

namespace qov {

// The data of the scoreboard strip across the top of the scoring windows:
// both players' names and teams, legs and sets (or total legs, pentathlon
// points, games, the leg number), averages, the thrower marker and the view
// flags. The windows put values in; the strip paints them.

enum class TQovPanelSide { pasLeft, pasRight, pasBoth };
enum class TQovGradientType { grtFullVertical, grtFullHorizontal };
enum class TQovGradientDirection { grdLeftToRight, grdRightToLeft };
enum class TThrowSide { tsLeft, tsRight };

// One value for each side; side index 0 is left, any other right.
class TQovIntData {
public:
    int Leftvalue() const { return FLeft; }
    int Rightvalue() const { return FRight; }
    // The setters call Event when one is set.
    void SetLeftvalue(int AValue);
    void SetRightvalue(int AValue);
    void AddToLeft(int AValue) { FLeft += AValue; }
    void AddToRight(int AValue) { FRight += AValue; }
    void Add(int AIndex, int AValue) { AIndex == 0 ? AddToLeft(AValue) : AddToRight(AValue); }
    void Clear() { FLeft = FRight = 0; }
    int GetValue(int AIndex) const { return AIndex == 0 ? FLeft : FRight; }
    void SetValue(int AIndex, int AValue) { AIndex == 0 ? SetLeftvalue(AValue) : SetRightvalue(AValue); }
    int Greater() const { return std::max(FLeft, FRight); }

    std::function<void()> Event;

private:
    int FLeft = 0;
    int FRight = 0;
};

struct TQovStringData {
    QString Leftvalue;
    QString Rightvalue;
    void Clear() { Leftvalue.clear(), Rightvalue.clear(); }
    const QString& GetValue(int AIndex) const { return AIndex == 0 ? Leftvalue : Rightvalue; }
};

// The value of side ASide (0 left, 1 right), to write.
inline QString& SideText(TQovStringData& AData, int ASide)
{
    return ASide == 0 ? AData.Leftvalue : AData.Rightvalue;
}

class TQovTopPanelData {
public:
    TQovTopPanelData();
    TQovTopPanelData(const TQovTopPanelData&) = delete;
    TQovTopPanelData& operator=(const TQovTopPanelData&) = delete;

    TBoardFont LegSetFont{8, 0x000000};
    TBoardFont LegsFont{8, 0x00FFFF};
    TBoardFont Legavefont{8, 0x00FFFF};
    TBoardFont SetsFont{8, 0x00FFFF};
    TBoardFont GamesFont{8, 0xFFFFFF};
    TBoardFont TeamsFont{8, 0x000000};
    TBoardFont AveFont{8, 0x00FFFF};
    TBoardFont PlayersFont{8, 0xFFFFFF};
    TBoardFont Dartsfont{8, 0x00FFFF};

    int Color = 0x000000;  // the strip's own colour
    int TopBgcolour = 0xEDF1F1;
    int LegSetBgColour = 0x000000;
    TQovGradientType Gradienttype = TQovGradientType::grtFullVertical;
    int ColorTo = 0xEBEBEB;
    TQovGradientDirection GradientDirection = TQovGradientDirection::grdLeftToRight;

    bool ShowSets = false;
    bool ShowGames = false;
    bool ShowAverages = false;
    bool ShowFlags = false;
    bool ShowPentPoints() const { return FShowPentPoints; }
    // Ignored entirely while ShowSets is on; otherwise the legs font turns
    // white for the pentathlon view and yellow again without it.
    void SetShowPentPoints(bool AValue);
    bool Cricket() const { return FCricket; }
    // On: also ShowSets, Showleg and Showlegave; the average caption becomes
    // "HITS" (and "AVERAGE" again when switched off).
    void SetCricket(bool AValue);

    TQovIntData Legs;
    TQovIntData Sets;
    TQovIntData TotalLegsWon;
    TQovIntData Pentpoints;
    TQovIntData Pentpointinleg;
    TQovIntData Games;
    TQovIntData Hits;
    TQovIntData Darts;
    TQovIntData Extrasets;
    TQovIntData Extralegs;
    TQovIntData PlayerIds;
    TQovIntData Points;
    TQovIntData TeamIds;
    TQovStringData Players;
    TQovStringData Teams;
    TQovStringData Averages{QStringLiteral("0"), QStringLiteral("0")};
    TQovStringData Legaverages{QStringLiteral("0"), QStringLiteral("0")};

    TQovPanelSide Bulletside = TQovPanelSide::pasLeft;
    bool Nameontop = false;
    QString LegsetText;
    QString Avetext = QStringLiteral("AVERAGE");
    QString Pointstext = QStringLiteral("HIGHSCORE");
    bool Enableleft = true;
    bool EnableRight = true;
    int Disablecolor = 0x808080;
    int Bulletcolor = 0x00FFFF;
    bool Showdivider = true;
    bool Showpoints = false;
    int Leg = 1;
    bool Showleg = false;
    bool Avesizesmall = false;
    bool Showlegave = false;
    bool ShowTotalLegs = false;

    // Called where the strip must be painted again (the widget repaints).
    std::function<void()> OnRepaint;
    void Repaint() const;

    // The clear operations; AInvalidate repaints afterwards.
    void ClearLegs(bool AInvalidate);
    void ClearGames(bool AInvalidate);
    void ClearSets(bool AInvalidate);
    void ClearNames(bool AInvalidate);
    void ClearTeams(bool AInvalidate);
    void ClearAverages(bool AInvalidate);
    // Never repaints.
    void ClearHits(bool AInvalidate);
    void ClearExtrasets(bool AInvalidate);
    void ClearExtralegs(bool AInvalidate);
    void ClearLegAverages(bool AInvalidate);
    void ClearPentPoints(bool AInvalidate);
    void ClearPentpointsInLeg(bool AInvalidate);
    void ClearDarts();
    // Everything but names, teams, ids, points and the leg number; one repaint.
    void ClearData();
    void ClearCricket(bool ALegs);

    QString GetTheMatchTitle() const;
    QString GetLegLegaverage(int AIndex) const;
    void SetLegaverage(int AIndex, const QString& AValue);

    // The side a double click at AX reports, or none when it lies above the
    // name band.
    std::optional<TThrowSide> ClickedSide(int AX, int AY, int AWidth, int AClientHeight) const;

private:
    bool FShowPentPoints = false;
    bool FCricket = false;
};

}  // namespace qov
