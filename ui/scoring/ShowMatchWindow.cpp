/*
 * Shows a stored match one leg at a time, without letting it be changed. LoadMatch reads the match
 * once into FMatch and sizes FPosition to its legs; after that the step buttons only move
 * FPosition, and ShowLeg copies the leg at that index to the sheets, the strip and the statistics
 * columns. Printing and exporting do not use this copy but go back to the database with the match
 * id. The main parts stand in no Qt layout: ArrangeControls places them again at each resize.
 */
#include "ui/scoring/ShowMatchWindow.h"

#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/publishing/FacebookPosting.h"
#include "engine/publishing/ScoreXmlExport.h"
#include "engine/scoring/LegRecording.h"
#include "engine/scoring/PentathlonPoints.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/Starters.h"
#include "engine/scoring/StoredMatchReads.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/print/Printers.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowSettings.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/TopPanelFlags.h"
#include "ui/shell/WindowPicture.h"
#include "ui/stats/MatchLogPrint.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPagedPaintDevice>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The settings that the score windows take from the preferences, by the
// numbers the preferences announce them with.
constexpr int kSheetSettings[] = {2, 3, 4, 5, 6, 7, 9, 23, 24, 25, 32};
// Code 21, the background, stands in this list and in the next one, and ApplySettings also passes
// it to the window itself, so one stored colour reaches all three.
constexpr int kStripSettings[] = {19, 21, 31};
constexpr int kPanelSettings[] = {20, 21};

// A button of the middle panel: a short caption, the full one as its hint.
QPushButton* NavButton(const QString& AName, const QString& ACaption, const QString& AHint, QWidget* AParent)
{
    auto* button = new QPushButton(ACaption, AParent);
    button->setObjectName(AName);
    button->setToolTip(AHint);
    // A click on a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// CreateControls must come first, since ApplySettings writes to the parts and a resize event
// places them. A stored size below the minimum is raised to it: a saved width of 600 opens at 790.
TfrmShow::TfrmShow(DbConnection& AConnection, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FRowNames(AConnection)
{
    setObjectName(u"frmShow"_s);
    setWindowTitle(u"Match viewer"_s);
    setMinimumSize(790, 480);
    CreateControls();
    ApplySettings();
    resize(std::max(790, Setting::ShWidth.Read()), std::max(480, Setting::ShHeight.Read()));
}

TfrmShow::~TfrmShow() = default;

void TfrmShow::CreateControls()
{
    panTop = new TQovTopPanel(this);
    panTop->Data().ShowAverages = true;
    panDataLeft = new TQovDataPanel(this);
    panDataRight = new TQovDataPanel(this);
    panDataRight->AlignedRight = true;
    panDataRight->Data().Panelside = TQovPanelSide::pasRight;
    panScoreL = new QFrame(this);
    panScoreR = new QFrame(this);
    strScore1 = new TScoreGrid(panScoreL);
    strScore2 = new TScoreGrid(panScoreR);
    strScore1->setObjectName(u"strScore1"_s);
    strScore2->setObjectName(u"strScore2"_s);
    // The stored legs are shown, never corrected.
    LinkScoreSheets(*strScore1, *strScore2, [](TScoreGrid&, int) {});
    // The row name is asked for while the sheet paints, not stored in it, so a step to another leg
    // needs no separate update of the names.
    for (TScoreGrid* grid : {strScore1, strScore2})
        grid->SetOnBeforePaint([this](TScoreGrid& ASender, int APlayer, int ARow, QString& AText) {
            AText = SheetRowName(ASender, APlayer, ARow);
        });

    panMiddle = new QWidget(this);
    auto* middle = new QGridLayout(panMiddle);
    imgV = new QLabel(u"\u25C0"_s, panMiddle);
    imgH = new QLabel(u"\u25B6"_s, panMiddle);
    for (QLabel* marker : {imgV, imgH}) {
        QFont font = marker->font();
        font.setPointSize(20);
        marker->setFont(font);
        marker->hide();
    }
    imgV->setToolTip(u"The left side won this leg"_s);
    imgH->setToolTip(u"The right side won this leg"_s);
    middle->addWidget(imgV, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    middle->addWidget(imgH, 0, 1, Qt::AlignRight | Qt::AlignTop);

    panNav = new QWidget(panMiddle);
    auto* nav = new QVBoxLayout(panNav);
    nav->setContentsMargins(0, 0, 0, 0);
    cmdFirst = NavButton(u"cmdFirst"_s, u"|<"_s, u"Go to first leg"_s, panNav);
    cmdPrev = NavButton(u"cmdPrev"_s, u"<"_s, u"Go to previous leg"_s, panNav);
    cmdNext = NavButton(u"cmdNext"_s, u">"_s, u"Go to next leg"_s, panNav);
    cmdLast = NavButton(u"cmdLast"_s, u">|"_s, u"Go to last leg"_s, panNav);
    cmdPrint = NavButton(u"cmdPrint"_s, u"Print"_s, u"Print details with stats (BDO styled)"_s, panNav);
    cmdPrintSheets = NavButton(u"cmdPrintSheets"_s, u"Sheets"_s, u"Print all scoresheets"_s, panNav);
    cmdExport = NavButton(u"cmdExport"_s, u"Export"_s, u"Export scores in Qov import format"_s, panNav);
    cmdSaveJPG = NavButton(u"actSaveJPG"_s, u"Save to JPG"_s, u"Save this form to JPG"_s, panNav);
    cmdUploadFB = NavButton(u"actUploadFB"_s, u"FB"_s, u"Post screenshot to Facebook"_s, panNav);
    for (QPushButton* button :
         {cmdFirst, cmdPrev, cmdNext, cmdLast, cmdPrint, cmdPrintSheets, cmdExport, cmdSaveJPG, cmdUploadFB})
        nav->addWidget(button);
    middle->addWidget(panNav, 1, 0, 1, 2, Qt::AlignCenter);
    middle->setRowStretch(2, 1);
    labScL = new QLabel(u"Visible scorelines"_s, panMiddle);
    // The middle panel is narrow: the caption takes two lines there rather
    // than being cut.
    labScL->setWordWrap(true);
    labScL->setAlignment(Qt::AlignCenter);
    spLines = new QSpinBox(panMiddle);
    spLines->setObjectName(u"spLines"_s);
    // Also bounds the stored setting that ApplySettings puts in here: a saved 10 shows as 8.
    spLines->setRange(4, 8);
    middle->addWidget(labScL, 3, 0, 1, 2, Qt::AlignHCenter);
    middle->addWidget(spLines, 4, 0, 1, 2, Qt::AlignHCenter);

    stBar = new TQovStatusBar(this);
    // The leg number stands beside the bar, where its chunk never covers it.
    stBar->AddPanel(0, Qt::AlignRight | Qt::AlignVCenter);
    stBar->ProgressBar()->show();

    connect(cmdFirst, &QPushButton::clicked, this, [this] { Move(&TLegPosition::First); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { Move(&TLegPosition::Prior); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { Move(&TLegPosition::Next); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { Move(&TLegPosition::Last); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintMatch(false); });
    connect(cmdPrintSheets, &QPushButton::clicked, this, [this] { PrintMatch(true); });
    connect(cmdExport, &QPushButton::clicked, this, &TfrmShow::Export);
    connect(cmdSaveJPG, &QPushButton::clicked, this, [this] { SaveFormAsJpeg(ChildFrame(*this), QString()); });
    connect(cmdUploadFB, &QPushButton::clicked, this, &TfrmShow::PostToFacebook);
    // Both sheets take the same number of rows at once. The handler writes nothing back to the
    // setting, so the choice made here is for this window.
    connect(spLines, &QSpinBox::valueChanged, this, [this](int ARows) {
        for (TScoreGrid* grid : {strScore1, strScore2}) {
            grid->Sheet().SetRows(ARows);
            grid->ResizeSheet();
        }
    });
}

void TfrmShow::ApplySettings()
{
    for (TScoreGrid* grid : {strScore1, strScore2})
        for (const int code : kSheetSettings)
            ApplySettingToSheet(*grid, code);
    for (const int code : kStripSettings)
        ApplySettingToTopPanel(*panTop, code);
    for (TQovDataPanel* panel : {panDataLeft, panDataRight})
        for (const int code : kPanelSettings)
            ApplySettingToDataPanel(*panel, code);
    ApplySettingToScoreWindow(*this, 21);
    for (TScoreGrid* grid : {strScore1, strScore2})
        grid->NumDartsBgColor = Setting::BgroundMainM.Read();
    panTop->Data().ShowFlags = Setting::Flags.Read();
    // Without the blocker, setValue would run the valueChanged handler and set and resize both
    // sheets again, although they have just taken their rows from the settings above.
    const QSignalBlocker quiet(spLines);
    spLines->setValue(Setting::Rows.Read());
}

// A failed read returns before FMatch is touched, so the window keeps what it showed. The switches
// of the strip must be set before ShowLeg, which asks the strip whether to fill in the pentathlon
// points.
void TfrmShow::LoadMatch(int AMatchId, int ALeg)
{
    Result<TStoredMatchView> read = ReadStoredMatchView(AMatchId, FConnection);
    if (!read) {
        ShowError(read.error());
        return;
    }
    FMatch = read.take();
    // Built anew for every match, because the position carries the number of legs that LegCount,
    // Move and ShowLeg rely on.
    FPosition = TLegPosition(int(FMatch.Legs.size()));
    FPosition.GoTo(ALeg);
    SetShownTitle(*this, FMatch.Title);
    TQovTopPanelData& strip = panTop->Data();
    strip.ShowSets = StripShowsSets(TGameType(FMatch.GameType));
    strip.ShowTotalLegs = FMatch.ShowTotalLegs;
    strip.SetShowPentPoints(FMatch.ShowPentpoints);
    strip.ShowGames = FMatch.CountsCountyGames && Setting::ShowTL.Read();
    strip.Games.SetLeftvalue(FMatch.LeftCountyGames);
    strip.Games.SetRightvalue(FMatch.RightCountyGames);
    // A failure here is told, but the match still opens: the chain totals are an extra on the
    // strip.
    if (FMatch.ShowsChainTotals)
        if (const Result<void> shown = ShowMatchChainSets(strip, FMatch.MatchId, FMatch.CueId, FConnection); !shown)
            ShowError(shown.error());
    // The strip takes the switch from the sheets with every leg shown.
    for (TScoreGrid* grid : {strScore1, strScore2})
        grid->Sheet().SetShowLegsAsSet(FMatch.ShowTotalLegs);
    // Never 0, because a progress bar whose minimum and maximum are both 0 turns into a busy
    // indicator. It is set before ShowLeg since the text "3 of 7" takes its 7 from this maximum.
    stBar->ProgressBar()->setMaximum(std::max(1, FPosition.Count()));
    ShowLeg(true);
    ArrangeControls();
}

// The step comes in as a member pointer, so the four buttons share one path. ShowLeg uses the new
// index on FMatch.Legs without a range check, so a step must leave the position on an existing
// leg. A match without legs has no such index, hence the early return.
void TfrmShow::Move(void (TLegPosition::*AStep)())
{
    if (FPosition.Count() == 0)
        return;
    (FPosition.*AStep)();
    ShowLeg(false);
}

// The sheets are filled first, because the averages, the pentathlon points of the leg and the side
// that threw first are all worked out from them further down. Without legs only the progress text
// is cleared.
void TfrmShow::ShowLeg(bool AOpening)
{
    if (FPosition.Count() == 0) {
        ShowLegProgress(0);
        return;
    }
    const TStoredLegView& leg = FMatch.Legs[std::size_t(FPosition.Index())];
    ScoreSheet& left = strScore1->Sheet();
    ScoreSheet& right = strScore2->Sheet();
    for (auto [sheet, state] : {std::pair{&left, &leg.Left}, std::pair{&right, &leg.Right}}) {
        // Works on a copy, so the viewer's own choices (no editing, today's ton colour, the player
        // type of the match) do not alter the leg kept in FMatch, which is shown again when the
        // user steps back to it.
        TSavedLegState shown = *state;
        shown.AllowEdit = false;
        shown.ShowTonColor = true;
        shown.TonColor = Setting::TonColour.Read();
        shown.Playertype = FMatch.Playertype;
        sheet->SetBackupRec(shown);
    }
    TQovTopPanelData& strip = panTop->Data();
    // The total goes to the sheets and to the strip, which keep it separately; both must get the
    // same figure.
    if (FMatch.CountsTotalLegs) {
        left.SetTotalegswon(leg.LeftTotalLegs);
        right.SetTotalegswon(leg.RightTotalLegs);
        strip.TotalLegsWon.SetValue(0, leg.LeftTotalLegs);
        strip.TotalLegsWon.SetValue(1, leg.RightTotalLegs);
    }
    // Two figures for each side: the points stored with the leg, and the points in this leg, which
    // are counted from the sheet just filled.
    if (strip.ShowPentPoints())
        for (const int side : {0, 1}) {
            ScoreSheet& sheet = side == 0 ? left : right;
            const int points = side == 0 ? leg.LeftPentpoints : leg.RightPentpoints;
            strip.Pentpoints.SetValue(side, points);
            strip.Pentpointinleg.SetValue(side, PentathlonPointsOnSheet(sheet));
            sheet.SetPentpoints(points);
        }
    strip.Players.Leftvalue = leg.LeftName;
    strip.Players.Rightvalue = leg.RightName;
    // Holds only for the showing that LoadMatch asks for. After a step away and back the same leg
    // shows LeftTeam and RightTeam, because Move passes false.
    const bool plainTeams = AOpening && leg.PlainTeamsOnOpening;
    strip.Teams.Leftvalue = plainTeams ? leg.Left.Country : leg.LeftTeam;
    strip.Teams.Rightvalue = plainTeams ? leg.Right.Country : leg.RightTeam;
    UpdateStripAverages(strip, &panDataLeft->Data(), &panDataRight->Data(), left, right);
    panDataLeft->Data().SetValue(TQovBoxpos::bpLwat, leg.LeftLwat);
    panDataRight->Data().SetValue(TQovBoxpos::bpLwat, leg.RightLwat);
    strip.Bulletside = LeftThrewFirstInStoredLeg(left, right) ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
    if (leg.LeftFlag > 0)
        SetPanelFlagById(*panTop, leg.LeftFlag, false);
    if (leg.RightFlag > 0)
        SetPanelFlagById(*panTop, leg.RightFlag, true);
    strip.Repaint();
    // The side with 0 left won the leg. A leg broken off at 40 and 32 shows neither mark.
    imgV->setVisible(leg.Left.PointsLeft == 0);
    imgH->setVisible(leg.Right.PointsLeft == 0);
    // The position counts from 0, the progress from 1: index 2 of seven legs reads "3 of 7".
    ShowLegProgress(FPosition.Index() + 1);
    panDataLeft->update();
    panDataRight->update();
}

// Tries the thrower stored with the leg first, in capitals, and asks FRowNames only when there is
// none. The side is found by comparing addresses, so a grid other than strScore1 counts as the
// right one.
QString TfrmShow::SheetRowName(const TScoreGrid& ASheet, int APlayer, int ARow)
{
    if (FPosition.Count() > 0) {
        const TStoredLegView& leg = FMatch.Legs[std::size_t(FPosition.Index())];
        const QString& thrower = &ASheet == strScore1 ? leg.LeftThrower : leg.RightThrower;
        if (!thrower.isEmpty())
            return thrower.toUpper();
    }
    // Reached without a loaded match too, since the sheets also paint while empty. On failure the
    // row gets an empty name; the queued call holds its own copy of the error text, because this
    // result is gone by the time the box opens.
    const Result<QString> name = FRowNames.Name(ASheet.Sheet(), APlayer, ARow, TSideMembers());
    if (name)
        return name.value();
    // Asked while the sheet paints: the error box waits for the paint to end.
    QMetaObject::invokeMethod(
        this, [text = name.error()] { ShowError(text); }, Qt::QueuedConnection);
    return {};
}

void TfrmShow::ShowLegProgress(int ALeg)
{
    QProgressBar* bar = stBar->ProgressBar();
    bar->setValue(ALeg);
    // For 0 the text is emptied; otherwise an empty match would read "0 of 1", as the maximum is
    // kept at 1 or more.
    stBar->SetPanelText(0, ALeg > 0 ? u"%1 of %2"_s.arg(ALeg).arg(bar->maximum()) : QString());
}

// FLayout.Kept goes from each result into the next call, so FLayout must not be reset between
// calls. The parts are placed first and the sheets resized last, when their new geometry is known.
void TfrmShow::ArrangeControls()
{
    TClassicControlSizes sizes;
    sizes.StatusBarHeight = stBar->sizeHint().height();
    FLayout = ClassicLayout(size(), Setting::StatsPanels.Read(-1), sizes, FLayout.Kept);
    panTop->setGeometry(FLayout.Top);
    panDataLeft->setGeometry(FLayout.DataLeft);
    panDataRight->setGeometry(FLayout.DataRight);
    panDataLeft->setVisible(FLayout.DataVisible);
    panDataRight->setVisible(FLayout.DataVisible);
    panScoreL->setGeometry(FLayout.ScoreL);
    panScoreR->setGeometry(FLayout.ScoreR);
    // Both sheets take the same rectangle because it is relative to their parents, the two score
    // frames.
    strScore1->setGeometry(FLayout.Sheet);
    strScore2->setGeometry(FLayout.Sheet);
    const int statusTop = height() - sizes.StatusBarHeight;
    // Fills the gap between the score frames. QRect::right() is the last pixel inside, hence the
    // ones: with the left frame ending at 299 and the right one starting at 490, the panel starts
    // at 300 and is 190 wide. Frames that meet or overlap give a width of 0 rather than a negative
    // one.
    panMiddle->setGeometry(FLayout.ScoreL.right() + 1, FLayout.Top.bottom() + 1,
                           std::max(0, FLayout.ScoreR.left() - FLayout.ScoreL.right() - 1),
                           std::max(0, statusTop - FLayout.Top.bottom() - 1));
    stBar->setGeometry(0, statusTop, width(), sizes.StatusBarHeight);
    for (TScoreGrid* grid : {strScore1, strScore2})
        grid->ResizeSheet();
}

void TfrmShow::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    ArrangeControls();
}

void TfrmShow::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // Looked up at each showing, because the user can log on or off between two of them.
    cmdUploadFB->setEnabled(FacebookLoggedOn());
}

void TfrmShow::closeEvent(QCloseEvent* AEvent)
{
    // The constructor of the next viewer reads these two values.
    Setting::ShWidth.Write(width());
    Setting::ShHeight.Write(height());
    QWidget::closeEvent(AEvent);
}

// An id of 0 or less means that no match is loaded. Leaving the printer choice ends without a
// message, and so does a successful result that holds false; only an error is shown.
void TfrmShow::PrintMatch(bool ASheets)
{
    if (FMatch.MatchId <= 0)
        return;
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    const TMatchPrintLayout layout = ASheets ? TMatchPrintLayout::ScoreSheets : TMatchPrintLayout::DetailedWithStats;
    const Result<bool> printed =
        PrintMatchFromLog(*printer.Device(), FMatch.MatchId, FMatch.Title, QString(), layout, FConnection);
    if (!printed)
        ShowError(printed.error());
}

void TfrmShow::Export()
{
    if (FMatch.MatchId <= 0 || FMatch.Legs.empty())
        return;
    TQovDialog dialog(TQovFiletypes::ftXML);
    dialog.SetTitle(u"Export data to XML file"_s);
    dialog.SetInitdir(ScoreXmlFolder());
    dialog.SetFilename(ScoreXmlFileName(FMatch.Title));
    if (!dialog.Save())
        return;
    // Stored before the export runs, so the chosen path is remembered even when the export fails.
    Setting::ExpScores.Write(dialog.Filepath());
    const Result<bool> exported = ExportMatchToXML(FMatch.MatchId, dialog.Filename(), FConnection);
    if (!exported)
        ShowError(exported.error());
}

// The buttons and the row choice are hidden while the picture is taken, so it shows the match
// alone. They come back before the result is looked at; returning earlier would leave the window
// without them after a failure.
void TfrmShow::PostToFacebook()
{
    panNav->hide();
    labScL->hide();
    spLines->hide();
    const bool saved = SaveFacebookPicture(*this);
    panNav->show();
    labScL->show();
    spLines->show();
    if (!saved)
        return;
    // window() is the top-level window above this one, so for a viewer inside the main window's
    // area the command reaches the main window.
    SendMessage(window(), msg::mainwindow::Command, 0, msg::mainwindow::mcPostToFacebook);
}

// The match is loaded before the window is shown, so it appears with its leg already in place. A
// failed load does not stop the opening: the caller gets a window without a match, not null.
TfrmShow* OpenShowMatch(int ALeg, int AMatchId, QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmShow(AConnection);
    if (AMatchId > 0)
        window->LoadMatch(AMatchId, ALeg);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
