/*
 * Carries a changed setting, named by its number, from the store to the parts of a score window.
 * Each function reads the settings for the codes it knows and returns without a repaint on the
 * rest, so a caller can offer the same code to all of them. Code 21 shows why: the top panel, the
 * data panel and the window each read a different setting for it.
 */
#include "ui/scoring/ScoreWindowSettings.h"

#include "domain/paint/WinColor.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/TopPanel.h"

#include <QPalette>
#include <QWidget>

namespace qov {

void ApplySettingToSheet(TScoreGrid& ASheet, int ACode)
{
    // Codes 4, 7, 9 and 23 change the score sheet behind the grid, the other handled ones the
    // grid's own fields.
    switch (ACode) {
    case 2:
        ASheet.Dividercolor = Setting::clDivider.Read();
        break;
    case 3:
        ASheet.Scorecolor = Setting::clScores.Read();
        break;
    case 4:
        ASheet.Sheet().SetTonColor(Setting::TonColour.Read());
        break;
    case 5:
        ASheet.Restcolor = Setting::clLeft.Read();
        break;
    case 6:
        ASheet.Showdivider = Setting::Divider.Read();
        break;
    case 7:
        ASheet.Sheet().SetRows(Setting::Rows.Read());
        break;
    case 9:
        ASheet.Sheet().SetShow3dartAverage(Setting::Average3.Read());
        break;
    case 23:
        ASheet.Sheet().SetResetstats(Setting::Indstats.Read());
        break;
    case 24:
        ASheet.Maxcolor = Setting::MaxColour.Read();
        break;
    case 25:
        ASheet.MaxFrom = Setting::MaxValFrom.Read();
        break;
    case 32:
        ASheet.Namecolour = Setting::Pairstriplcolour.Read();
        break;
    default:
        return;
    }
    ASheet.viewport()->update();
}

void ApplySettingToTopPanel(TQovTopPanel& APanel, int ACode)
{
    TQovTopPanelData& data = APanel.Data();
    switch (ACode) {
    case 19: {
        data.LegSetBgColour = Setting::BgroundS.Read();
        // One setting colours three fonts, so legs, sets and averages cannot differ after this
        // code.
        const int font = Setting::FgroundS.Read();
        data.LegsFont.Color = font;
        data.SetsFont.Color = font;
        data.AveFont.Color = font;
        break;
    }
    case 21:
        data.Color = Setting::BgroundMainT.Read();
        break;
    case 31:
        data.Showlegave = Setting::Showlegave.Read();
        break;
    default:
        return;
    }
    APanel.update();
}

void ApplySettingToDataPanel(TQovDataPanel& APanel, int ACode)
{
    TQovDataPanelData& data = APanel.Data();
    switch (ACode) {
    case 20:
        // These colours are set before SetFontColour so that its repaint shows them all; the
        // return then skips a second one.
        data.TopBgcolour = Setting::Bground.Read();
        data.Topfont.Color = Setting::Fground.Read();
        data.BgColour = Setting::BgroundV.Read();
        // Repaints the panel.
        data.SetFontColour(Setting::FgroundV.Read());
        return;
    case 21:
        APanel.Color = Setting::BgroundMainL.Read();
        break;
    default:
        return;
    }
    APanel.update();
}

void ApplySettingToScoreWindow(QWidget& AWindow, int ACode)
{
    if (ACode != 21)
        return;
    QPalette palette = AWindow.palette();
    palette.setColor(QPalette::Window, WinColor(Setting::BgroundMainM.Read()));
    AWindow.setPalette(palette);
    // A child widget does not paint its palette's Window colour unless it fills its own
    // background.
    AWindow.setAutoFillBackground(true);
}

}  // namespace qov
