#pragma once

#include "domain/util/QovResult.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace qov {

class ScoreSheet;
class TQovDataPanelData;
class TQovTopPanelData;

// The routines the two score windows share to fill the scoreboard strip and
// the side panels from the sheets, to name who throws, to draw the turn
// arrows and to keep window sizes. Plain code over the sheets and the
// scoreboards' data; the windows decide when to call them.

// ---- Strip and side values
// 3 when the sheet shows averages per three darts, else 1.
int AverageFactor(const ScoreSheet& ASheet);
// On the sheet's side of the strip: the match average, the leg average when
// the sheet has points or darts in the leg (otherwise it keeps its text), the
// legs, and the total legs and sets when the strip shows sets; the side's
// data panel (when given) gets darts used, tons, ton-plus, maximums, best leg
// and highest checkout. The strip is repainted.
void UpdateSideAverages(const ScoreSheet& ASheet, TQovTopPanelData& AStrip, TQovDataPanelData* ALeftPanel,
                        TQovDataPanelData* ARightPanel);
// After an undo: the leg average of the sheet's side as the sheet stands,
// "0.00" when nothing is thrown in its leg any more. The strip is repainted.
void ShowLegAverageAfterUndo(const ScoreSheet& ASheet, TQovTopPanelData& AStrip);
// The right sheet, then the left.
void UpdateStripAverages(TQovTopPanelData& AStrip, TQovDataPanelData* ALeftPanel, TQovDataPanelData* ARightPanel,
                         const ScoreSheet& ALeft, const ScoreSheet& ARight);
// The colour of a points-left value: 0x4A1100 on a legal checkout, else
// black.
int PointsLeftColour(int APointsLeft);

// ---- Names of the throwers
// Game types 3, 5 and 6 (county, Six Nations, Celtic Cup).
bool IsCountyGame(const ScoreSheet& ASheet);
// The player of a county team entry that plays game AGamesPlayed of
// AGamesInMatch, and the number the strip shows for it; none once the games
// played pass the games of the match. After the last game both sides keep
// its players and number.
struct TCountyGameSlot {
    int PlayerIndex = 0;
    int GameNumber = 0;
};
std::optional<TCountyGameSlot> CountyGameSlot(int AGamesPlayed, int AGamesInMatch);
// The pair of a Super League pairs team that throws: 1 when the match is
// played over at least two legs, plus the sets won by both sides, less
// ACorrection.
int SLPairIndex(int ABestOfLegs, int ALeftSets, int ARightSets, int ACorrection);
// The partner of a pair who throws the visit of row ARow: 0 on even rows.
int PairRowPlayer(int ARow);

// ---- Arrows
// The side of a turn arrow: the client width div ADivisor, made even, at
// least 34.
int ArrowSize(int AClientWidth, int ADivisor);
// A turn arrow of ASize x ASize on ABackground (Windows colour values): a
// block arrow pointing right, outlined light grey, red inside when AFilled,
// and mirrored to point left unless AKeepDirection.
QImage DrawArrowBitmap(bool AKeepDirection, bool AFilled, int ASize, int ABackground);
// The left-right mirror of a 24-bit picture; any other picture is refused
// with "can flip/reverse only 24-bit bitmap".
Result<QImage> MirrorBitmap(const QImage& ABitmap);

// ---- Window sizes and colours
// Settings\SCWidthEx and SCheightEx: read (ACurrent as the default) or
// written; the size in force either way.
QSize LoadSaveScoreWindowSize(const QSize& ACurrent, bool ARead);
// Settings\<form name>x and <form name>y of the other game windows.
QSize LoadSaveFormSizeXY(const QString& AFormName, const QSize& ACurrent, bool ARead);
// Colours\BgroundMainM, default 0x282828.
int ScoreWindowColour();

}  // namespace qov
