/*
 * Turns the state of the score sheets into what the windows show: formatted averages, leg and set
 * counts, panel figures, and the player or pair due to throw. An update takes its side from the
 * sheet itself, so callers pass both panels and the matching one is picked. The arrow and index
 * functions are plain calculation and painting without shared state. Window sizes live in the
 * settings, where one flag chooses between reading and writing.
 */
#include "engine/scoring/ScoreBoardRoutines.h"

#include "domain/board/DataPanel.h"
#include "domain/board/TopPanelData.h"
#include "domain/paint/WinColor.h"
#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"

#include <QPainter>
#include <QPolygon>

namespace qov {

using namespace Qt::StringLiterals;

int AverageFactor(const ScoreSheet& ASheet)
{
    return ASheet.Show3dartAverage() ? 3 : 1;
}

namespace {

QString StripAverageText(float AValue)
{
    return Format(u"%2.2f"_s, {double(AValue)});
}

QString StripLegAverageText(const ScoreSheet& ASheet)
{
    return StripAverageText(TQovUtil::Average(ASheet.TotalInLeg(), ASheet.DartsUsed(), AverageFactor(ASheet)));
}

}  // namespace

void UpdateSideAverages(const ScoreSheet& ASheet, TQovTopPanelData& AStrip, TQovDataPanelData* ALeftPanel,
                        TQovDataPanelData* ARightPanel)
{
    const int side = SideIndex(ASheet);
    const int factor = AverageFactor(ASheet);
    AStrip.ShowTotalLegs = ASheet.ShowLegsAsSet();
    QString& average = side == 0 ? AStrip.Averages.Leftvalue : AStrip.Averages.Rightvalue;
    average = StripAverageText(TQovUtil::Average(ASheet.TotalPoints(), ASheet.TotalDarts(), factor));
    // With nothing thrown in the new leg the old text stays, so the average of the finished leg
    // remains visible until the side throws again.
    if (ASheet.TotalInLeg() > 0 || ASheet.DartsUsed() > 0)
        AStrip.SetLegaverage(side, StripLegAverageText(ASheet));
    if (AStrip.ShowSets) {
        AStrip.TotalLegsWon.SetValue(side, ASheet.Totalegswon());
        AStrip.Sets.SetValue(side, ASheet.SetsWon());
    }
    AStrip.Legs.SetValue(side, ASheet.LegsWon());
    if (TQovDataPanelData* panel = side == 0 ? ALeftPanel : ARightPanel) {
        panel->SetValue(TQovBoxpos::bpDarts, ASheet.DartsUsed());
        panel->SetValue(TQovBoxpos::bpTons, ASheet.Tons());
        panel->SetValue(TQovBoxpos::bpTonPlus, ASheet.TonPlus());
        panel->SetValue(TQovBoxpos::bpMaximums, ASheet.Maximums());
        panel->SetValue(TQovBoxpos::bpBestLeg, ASheet.BestLeg());
        panel->SetValue(TQovBoxpos::bpHighestOut, ASheet.HighestOutshot());
    }
    AStrip.Repaint();
}

void ShowLegAverageAfterUndo(const ScoreSheet& ASheet, TQovTopPanelData& AStrip)
{
    // Written without the check for points or darts that the normal update makes; with it, undoing
    // the first visit of a leg would leave that visit's average on the strip.
    AStrip.SetLegaverage(SideIndex(ASheet), StripLegAverageText(ASheet));
    AStrip.Repaint();
}

void UpdateStripAverages(TQovTopPanelData& AStrip, TQovDataPanelData* ALeftPanel, TQovDataPanelData* ARightPanel,
                         const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    UpdateSideAverages(ARight, AStrip, ALeftPanel, ARightPanel);
    UpdateSideAverages(ALeft, AStrip, ALeftPanel, ARightPanel);
}

int PointsLeftColour(int APointsLeft)
{
    return IsLegalOutshotValue(APointsLeft) ? 0x4A1100 : 0x000000;
}

bool IsCountyGame(const ScoreSheet& ASheet)
{
    const TGameType game = ASheet.GameType();
    return game == TGameType::gtCounty || game == TGameType::gtSuperLeague || game == TGameType::gtCelticCup;
}

// In a match of 9 games, 3 played gives player index 3 and number 4, 9 played stays at index 8 and
// number 9, and 10 played gives none. AGamesInMatch must be at least 1, as 0 of 0 would give index
// -1.
std::optional<TCountyGameSlot> CountyGameSlot(int AGamesPlayed, int AGamesInMatch)
{
    if (AGamesInMatch < AGamesPlayed)
        return std::nullopt;
    if (AGamesPlayed == AGamesInMatch)
        return TCountyGameSlot{AGamesPlayed - 1, AGamesPlayed};
    return TCountyGameSlot{AGamesPlayed, AGamesPlayed + 1};
}

int SLPairIndex(int ABestOfLegs, int ALeftSets, int ARightSets, int ACorrection)
{
    // With best of 3 legs, sets at 1 and 2 and a correction of 1, this gives 1 + 1 + 2 - 1 = 3.
    // The result is not limited to the pairs a team has, so the caller must keep it in range.
    return (ABestOfLegs >= 2 ? 1 : 0) + ALeftSets + ARightSets - ACorrection;
}

int PairRowPlayer(int ARow)
{
    return ARow % 2 == 0 ? 0 : 1;
}

int ArrowSize(int AClientWidth, int ADivisor)
{
    if (ADivisor <= 0)
        return 34;
    // A width of 1025 with divisor 25 gives 41, made even as 42. A quotient of 31 becomes 32 and
    // is then raised to 34 by the last line.
    int size = AClientWidth / ADivisor;
    if (size % 2 != 0)
        ++size;
    return size <= 32 ? 34 : size;
}

QImage DrawArrowBitmap(bool AKeepDirection, bool AFilled, int ASize, int ABackground)
{
    // At least 4 pixels, so that the quarter q below is never 0 and the arrow keeps a shape.
    const int size = std::max(ASize, 4);
    // This format is the only one MirrorBitmap accepts, which is why its result can be taken below
    // without a check. Changing it here means changing it there too.
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(WinColor(ABackground));
    // The division drops the remainder: size 34 gives q = 8, so the arrow spans 0 to 32 and a
    // narrow strip of background stays at the right and bottom.
    const int q = size / 4;
    // Shaft from x 0 to 2q between q and 3q; head from 2q to 4q over the
    // whole height, tip at (4q, 2q).
    const QPolygon outline{QPoint(0, q),         QPoint(2 * q, q), QPoint(2 * q, 0),    QPoint(4 * q, 2 * q),
                           QPoint(2 * q, 4 * q), QPoint(2 * q, 3 * q), QPoint(0, 3 * q)};
    // The black inner outline runs one pixel inside the grey one.
    const QPolygon inner{QPoint(1, q + 1),         QPoint(2 * q + 1, q + 1),     QPoint(2 * q + 1, 2),
                         QPoint(4 * q - 2, 2 * q), QPoint(2 * q + 1, 4 * q - 2), QPoint(2 * q + 1, 3 * q - 1),
                         QPoint(1, 3 * q - 1)};
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is returned or mirrored.
        QPainter painter(&image);
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.setBrush(AFilled ? QColor(Qt::red) : WinColor(ABackground));
        painter.drawPolygon(outline);
        painter.setPen(Qt::black);
        // Without a brush the inner outline leaves the fill of the first polygon in place.
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(inner);
    }
    if (AKeepDirection)
        return image;
    return MirrorBitmap(image).value();
}

Result<QImage> MirrorBitmap(const QImage& ABitmap)
{
    if (ABitmap.format() != QImage::Format_RGB888)
        return Failure{u"can flip/reverse only 24-bit bitmap"_s};
    return ABitmap.mirrored(true, false);
}

QSize LoadSaveScoreWindowSize(const QSize& ACurrent, bool ARead)
{
    auto registry = NewRegistry(u"Settings"_s);
    // ACurrent stands in for each value separately, so a stored width is used even when the height
    // is absent.
    if (ARead)
        return {registry->Read(u"SCWidthEx"_s, ACurrent.width()), registry->Read(u"SCheightEx"_s, ACurrent.height())};
    registry->Write(u"SCWidthEx"_s, ACurrent.width());
    registry->Write(u"SCheightEx"_s, ACurrent.height());
    return ACurrent;
}

QSize LoadSaveFormSizeXY(const QString& AFormName, const QSize& ACurrent, bool ARead)
{
    auto registry = NewRegistry(u"Settings"_s);
    if (ARead)
        return {registry->Read(AFormName + u'x', ACurrent.width()), registry->Read(AFormName + u'y', ACurrent.height())};
    registry->Write(AFormName + u'x', ACurrent.width());
    registry->Write(AFormName + u'y', ACurrent.height());
    return ACurrent;
}

int ScoreWindowColour()
{
    return Setting::BgroundMainM.Read();
}

}  // namespace qov
