/*
 * Carries a stored setting into windows that are already open. ApplyToScoreWindows walks the main
 * window's child forms by tag and hands each match to one switch, which picks the route for the
 * code: the sheets, the top strip, the data panels, a window message or the window's own
 * ApplyPreference. It ends in ApplyToOtherWindows, which repeats only the looks for the show and
 * simple windows. No value is passed in, so the caller must write the setting first.
 */
#include "ui/shell/PrefsApply.h"

#include "domain/scoring/MatchFormats.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAccess.h"
#include "ui/scoring/ScoreWindowSettings.h"
#include "ui/scoring/TopPanel.h"
#include "ui/shell/MainRoutines.h"

#include <QWidget>

namespace qov {

namespace {

constexpr int ClassicWindow = 1;
constexpr int SimpleWindow = 2;

void ApplyToSheets(TScoreWindowAccess& AWindow, int ACode)
{
    ApplySettingToSheet(AWindow.LeftSheet(), ACode);
    ApplySettingToSheet(AWindow.RightSheet(), ACode);
}

// Code 21 on the strip, the statistics panels (when AWithDataPanels) and the
// window itself.
void ApplyBackgrounds(QWidget& AForm, TScoreWindowAccess& AWindow, bool AWithDataPanels)
{
    // A window may lack the strip, and the panel list may hold null entries, so both are tested
    // before use.
    if (TQovTopPanel* top = AWindow.TopPanel())
        ApplySettingToTopPanel(*top, 21);
    if (AWithDataPanels)
        for (TQovDataPanel* panel : AWindow.DataPanels())
            if (panel)
                ApplySettingToDataPanel(*panel, 21);
    ApplySettingToScoreWindow(AForm, 21);
}

void ApplyToScoreWindow(QWidget& AForm, TScoreWindowAccess& AWindow, int ACode, bool AClassic)
{
    // Codes without a case change nothing here; 27, for one, is handled in ApplyToOtherWindows.
    switch (ACode) {
    case 1:
        SendMessage(&AForm, msg::scorewindow::FkeysChanged);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 23:
    case 24:
    case 25:
    case 32:
        ApplyToSheets(AWindow, ACode);
        break;
    case 9:
        ApplyToSheets(AWindow, ACode);
        // The first argument tells the two averages messages apart: 1 goes with Average3 here, 0
        // with ShowAverages in case 10.
        if (AClassic)
            SendMessage(&AForm, msg::scorewindow::Averages, 1, Setting::Average3.Read() ? 1 : 0);
        break;
    case 10:
        SendMessage(&AForm, msg::scorewindow::Averages, 0, Setting::ShowAverages.Read() ? 1 : 0);
        break;
    case 11:
    case 12:
    case 14:
    case 16:
        if (AClassic)
            AWindow.ApplyPreference(ACode);
        break;
    case 13:
        if (AClassic)
            AWindow.ApplyPreference(ACode);
        else
            SendMessage(&AForm, msg::scorewindow::SoundOn, 0, Setting::SoundOn.Read() ? 1 : 0);
        break;
    case 15:
        // Only the left sheet is asked for the game type. The strip's data is set before
        // RefreshStrip is sent, and the message goes out even when there is no top panel.
        if (AWindow.LeftSheet().Sheet().GameType() == TGameType::gtCounty) {
            if (TQovTopPanel* top = AWindow.TopPanel()) {
                top->Data().ShowGames = Setting::ShowTL.Read();
                top->update();
            }
            SendMessage(&AForm, msg::scorewindow::RefreshStrip);
        }
        break;
    case 19:
    case 31:
        if (TQovTopPanel* top = AWindow.TopPanel())
            ApplySettingToTopPanel(*top, ACode);
        break;
    case 20:
        if (AClassic)
            for (TQovDataPanel* panel : AWindow.DataPanels())
                if (panel)
                    ApplySettingToDataPanel(*panel, ACode);
        break;
    case 21:
        ApplyBackgrounds(AForm, AWindow, AClassic);
        break;
    case 22:
        AWindow.ApplyPreference(ACode);
        break;
    case 26:
        // A classic window gets the new value in the message; a simple one gets just the code.
        if (AClassic)
            SendMessage(&AForm, msg::scorewindow::Command, msg::scorewindow::scTieBreak,
                        Setting::Tiebreaklegs.Read() ? 1 : 0);
        else
            AWindow.ApplyPreference(ACode);
        break;
    case 28:
        SendMessage(&AForm, msg::scorewindow::ShowFlags, Setting::Flags.Read() ? 1 : 0, 0);
        break;
    case 29:
        SendMessage(&AForm, msg::scorewindow::YouRequire, 0, Setting::Yourequire.Read() ? 1 : 0);
        break;
    case 30:
        // The preferences window stores seconds times 1000, so 3 seconds is stored as 3000 and
        // sent as 3.
        SendMessage(&AForm, msg::scorewindow::AutoplayInterval, 0, Setting::Autoplayint.Read() / 1000);
        break;
    case 33:
        SendMessage(&AForm, msg::scorewindow::Command, msg::scorewindow::scUseHttp, Setting::UseHTTP.Read() ? 1 : 0);
        break;
    case 34:
        SendMessage(&AForm, msg::scorewindow::Command, msg::scorewindow::scExportData,
                    Setting::ExportData.Read() ? 1 : 0);
        break;
    default:
        break;
    }
}

// The colours and the averages of the sheets, and the backgrounds.
void ApplyLooks(QWidget& AForm, TScoreWindowAccess& AWindow, int ACode, bool AWithDataPanels)
{
    // Narrower than the switch above: code 7, for instance, reaches the sheets there but does
    // nothing here.
    if ((ACode >= 2 && ACode <= 6) || ACode == 9)
        ApplyToSheets(AWindow, ACode);
    else if (ACode == 21)
        ApplyBackgrounds(AForm, AWindow, AWithDataPanels);
}

}  // namespace

void ApplyToScoreWindows(TfrmMDImain& AMainWindow, int ACode)
{
    // The list is taken once and walked twice, so the classic windows are done before the first
    // simple one. dynamic_cast gives null for child forms that are not score windows, and they are
    // skipped.
    const QList<QWidget*> forms = ChildForms(AMainWindow);
    for (const int tag : {ClassicWindow, SimpleWindow})
        for (QWidget* form : forms)
            if (auto* window = dynamic_cast<TScoreWindowAccess*>(form); window && WindowTag(form) == tag)
                ApplyToScoreWindow(*form, *window, ACode, tag == ClassicWindow);
    ApplyToOtherWindows(AMainWindow, ACode);
}

void ApplyToOtherWindows(TfrmMDImain& AMainWindow, int ACode)
{
    const QList<QWidget*> forms = ChildForms(AMainWindow);
    for (QWidget* form : forms)
        if (auto* window = dynamic_cast<TScoreWindowAccess*>(form); window && InheritsClass(form, QLatin1StringView("TfrmShow")))
            ApplyLooks(*form, *window, ACode, true);
    // When called from ApplyToScoreWindows, the simple windows have had these codes already; this
    // pass applies the same stored values again.
    for (QWidget* form : forms)
        if (auto* window = dynamic_cast<TScoreWindowAccess*>(form); window && WindowTag(form) == SimpleWindow)
            ApplyLooks(*form, *window, ACode, false);
    // The floating scoreboard is reached through Floatwin(), not through the child forms, so it
    // gets its message once, outside the loops.
    if (ACode == 27)
        SendMessage(Floatwin().Float(), msg::floatwindow::ViewType, 0, Setting::LeftFloat.Read() ? 1 : 0);
}

}  // namespace qov
