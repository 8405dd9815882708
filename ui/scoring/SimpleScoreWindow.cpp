#include "ui/scoring/SimpleScoreWindow.h"

#include "domain/board/ClassicLayout.h"
#include "domain/paint/WinColor.h"
#include "domain/scoring/CheckoutSuggestion.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/QovFkeys.h"
#include "engine/scoring/RestoredSides.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/SheetsFromSetup.h"
#include "engine/scoring/SidePlayers.h"
#include "engine/scoring/Starters.h"
#include "engine/setup/MatchFormatText.h"
#include "engine/setup/MatchStart.h"
#include "platform/WinMessage.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeamData.h"
#include "ui/games/Autoplay.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/ScoreWindowMenus.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/VisitInputHook.h"
#include "ui/stats/MatchStatsScreen.h"
#include "ui/widgets/QovLabel.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/StatusBar.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The kinds of figures of a side, in the order of the labels.
enum Figure { fDarts, fTons, fTonPlus, fMax, fBreaks, fHiout, fBleg, kFigures };
const std::array<QString, kFigures> kCaptions{u"DARTS"_s, u"TONS"_s, u"TON+"_s, u"180"_s,
                                              u"BREAKS"_s, u"HIOUT"_s, u"BLEG"_s};

int Even(double AValue)
{
    const int rounded = int(std::lround(AValue));
    return rounded - rounded % 2;
}

TQovLabel* NewLabel(QWidget* AParent, const QString& ACaption, int AColour)
{
    auto* label = new TQovLabel(AParent);
    label->SetCaption(ACaption);
    label->Color = AColour;
    label->ColorTo = AColour;
    label->FontColor = 0xFFFFFF;
    label->SetAlignment(Qt::AlignCenter);
    return label;
}

// The figures of one side as its labels show them.
std::array<int, kFigures> FiguresOf(const ScoreSheet& ASheet, int ABreaks)
{
    return {ASheet.TotalDarts(), ASheet.Tons(), ASheet.TonPlus(), ASheet.Maximums(), ABreaks, ASheet.HighestOutshot(),
            ASheet.BestLeg()};
}

}  // namespace

TfrmScore::TfrmScore(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(u"frmScore"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(TagProperty, 2);
    setMinimumSize(790, 592);
    setFont(QFont(u"Tahoma"_s, 8));
    CreateControls();

    FRecorder = std::make_unique<TMatchRecorder>(sc1->Sheet(), sc2->Sheet(), *SharedConnection());
    FRecorder->SetStrip(&panTop->Data());
    FRecorder->OnMatchFinished = [this](ScoreSheet&) { FinishMatch(); };
    for (TScoreGrid* grid : {sc1, sc2})
        grid->Sheet().SetOnUpdateData(
            [this](ScoreSheet& ASheet) { UpdateSideAverages(ASheet, panTop->Data(), nullptr, nullptr); });
    FAutoplay = std::make_unique<TScoreWindowAutoplay>(*this, *sc2, *txtInput, *stBar, *panTop);
    FLiveOut = std::make_unique<TScoreWindowLive>(*stBar);
    FLiveOut->ExportAlone = false;
    ReadSettings();
    CreateMenus();
    FKeys = LoadFkeys(*SharedConnection());
    FLoading = false;
    ArrangeControls();
}

TfrmScore::~TfrmScore() = default;

void TfrmScore::CreateControls()
{
    panTop = new TQovTopPanel(this);
    panTop->OnPlayerClicket = [this](TQovTopPanel&, TThrowSide ASide) { ToggleSheet(ASide == TThrowSide::tsRight); };
    // The names in the strip's lower third show or hide the sheets.
    panTop->setMouseTracking(true);
    panTop->installEventFilter(this);
    sc1 = new TScoreGrid(this);
    sc2 = new TScoreGrid(this);
    sc1->setObjectName(u"sc1"_s);
    sc2->setObjectName(u"sc2"_s);
    LinkScoreSheets(*sc1, *sc2, [this](TScoreGrid& ASheet, int ARow) { CorrectScore(ASheet, ARow); });
    for (TScoreGrid* grid : {sc1, sc2}) {
        grid->Sheet().SetOnSetTiebreak([this](ScoreSheet&) {
            cmdTieOn->show();
            SetTieBreak(true);
        });
        grid->Sheet().SetOnScoreDone(
            [this](ScoreSheet& ASheet, int AScore) { FCaller->ScoreDone(ASheet, AScore); });
        grid->Sheet().SetOnSetEnd([this](ScoreSheet&, int, int) { FCaller->SetEnded(); });
        grid->hide();
    }

    txtRest1 = NewLabel(this, u"501"_s, FWindowColour);
    txtRest2 = NewLabel(this, u"501"_s, FWindowColour);
    for (TQovLabel* rest : {txtRest1, txtRest2}) {
        rest->ShowLastValue = true;
        rest->LastvalFontsize = 14;
        rest->Arrowtype = TQovLabel::TArrowtype::atBullet;
        rest->DivFactor = 8;
        rest->installEventFilter(this);
    }
    txtRest1->LastValPosition = TArrowpos::apLeft;
    txtRest2->LastValPosition = TArrowpos::apRight;
    for (int i = 0; i < kFigures; ++i) {
        labLeft[std::size_t(i)] = NewLabel(this, kCaptions[std::size_t(i)], FWindowColour);
        labRight[std::size_t(i)] = NewLabel(this, kCaptions[std::size_t(i)], FWindowColour);
        txtLeft[std::size_t(i)] = NewLabel(this, u"0"_s, FWindowColour);
        txtRight[std::size_t(i)] = NewLabel(this, u"0"_s, FWindowColour);
    }

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(u"txtInput"_s);
    txtInput->setMaxLength(3);
    txtInput->setAlignment(Qt::AlignCenter);
    QFont inputFont(u"Arial"_s);
    inputFont.setBold(true);
    inputFont.setPixelSize(27);
    txtInput->setFont(inputFont);
    txtInput->setStyleSheet(u"QLineEdit { background: #FFFF00; color: black; }"_s);
    sc1->SetInputScore(txtInput);
    sc2->SetInputScore(txtInput);
    FCaller = std::make_unique<TScoreWindowCaller>(sc1->Sheet(), sc2->Sheet(), *txtInput);
    new TVisitInputHook(
        txtInput, [this](int AValue, bool APointsLeft) { EnterScore(AValue, APointsLeft); }, [] { return false; },
        nullptr);
    txtInput->installEventFilter(this);

    for (QLabel** arrow : {&Arrow1, &arrow2}) {
        *arrow = new QLabel(this);
        (*arrow)->setCursor(Qt::PointingHandCursor);
        (*arrow)->installEventFilter(this);
    }
    Arrow1->setProperty(TagProperty, 1);

    cmdTieOn = new QPushButton(u"Tie-break: On"_s, this);
    cmdTieOn->setToolTip(u"Turn on or off tie-break"_s);
    cmdTieOn->setCheckable(true);
    cmdTieOn->hide();
    connect(cmdTieOn, &QPushButton::toggled, this, [this](bool AOn) { SetTieBreak(AOn); });

    stBar = new TQovStatusBar(this);
    stBar->AddPanel(88);
    stBar->AddPanel(170, Qt::AlignCenter);
    stBar->AddPanel(200, Qt::AlignCenter);
    stBar->AddPanel(70, Qt::AlignCenter, TStatusPanelStyle::Button);
    stBar->SetPanelText(3, u"Live score"_s);
    stBar->AddPanel(50, Qt::AlignRight | Qt::AlignVCenter);
    connect(stBar, &TQovStatusBar::PanelDblClick, this, [this](int APanel) {
        if (APanel == 0)
            FAutoplay->IndicatorDoubleClick();
    });
}

void TfrmScore::ReadSettings()
{
    const auto settings = NewRegistry(u"Settings"_s);
    TQovTopPanelData& strip = panTop->Data();
    resize(settings->Read(u"SCWidthEx"_s, 952), settings->Read(u"SCheightEx"_s, 657));
    FWindowColour = Setting::BgroundMainM.Read();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WinColor(FWindowColour));
    setPalette(palette);
    setAutoFillBackground(true);
    strip.ShowAverages = Setting::ShowAverages.Read();
    strip.Showlegave = Setting::Showlegave.Read();
    strip.ShowFlags = Setting::Flags.Read();
    strip.PlayersFont.Color = Setting::Namecolour.Read();
    strip.LegSetBgColour = Setting::BgroundS.Read();
    strip.Color = Setting::BgroundMainT.Read();
    const bool average3 = Setting::Average3.Read();
    for (TScoreGrid* grid : {sc1, sc2}) {
        grid->Sheet().SetShow3dartAverage(average3);
        grid->NumDartsBgColor = FWindowColour;
    }
    FRecorder->SetThrowForBull(Setting::Throwforbull.Read());
    FCaller->ReadSettings();
}

void TfrmScore::CreateMenus()
{
    mnuTurnOffAve = new QMenu(this);
    const TStripOptions options =
        AddStripOptions(*mnuTurnOffAve, panTop->Data(), *FCaller, sc1->Sheet(), sc2->Sheet());
    mnuOnAve = options.mnuOnAve;
    On1 = options.On1;
    mnuShpon = options.mnuShpon;
    mnuShocua = options.mnuShocua;

    const TLiveMenu live = CreateLiveMenu(*this, *FLiveOut, sc1->Sheet(), [this] { PublishLiveScore(); });
    mnuMsg = live.mnuMsg;
    mnuHeader = live.mnuHeader;
    mnuSendOop = live.mnuSendOop;
    mnuForce = live.mnuForce;
    mnuLiveUrl = live.mnuLiveUrl;
    ConnectStatusBar(*stBar, *this, *FLiveOut, *FAutoplay, *mnuMsg, sc1->Sheet(), [this] { PublishLiveScore(); });

    mnuSwitch = new QMenu(this);
    mnuSwapSide = mnuSwitch->addAction(u"Swap sides"_s);
    connect(mnuSwapSide, &QAction::triggered, this, [this] { mnuSwapSideClick(); });
    txtInput->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtInput, &QWidget::customContextMenuRequested, this, [this](QPoint AAt) {
        mnuSwapSide->setEnabled(NothingScored(sc1->Sheet(), sc2->Sheet()));
        mnuSwitch->popup(txtInput->mapToGlobal(AAt));
    });
}

void TfrmScore::mnuSwapSideClick()
{
    if (!NothingScored(sc1->Sheet(), sc2->Sheet())
        || AskYesNo(u"Yes"_s, u"Cancel"_s, u"Swap sides ?"_s) != mrYes)
        return;
    const Result<QString> caption = SwapSides(sc1->Sheet(), sc2->Sheet(), panTop->Data(), *SharedConnection());
    if (!caption) {
        ShowError(caption.error());
        return;
    }
    setWindowTitle(caption.value());
    TSideMembers members = FRecorder->Members();
    SwapSideEntries(rTeam1, rTeam2, rCounty1, rCounty2, members);
    FRecorder->SetMembers(members);
    ShowPlayersOfLeg();
    std::swap(FCaller->sPlayerOne, FCaller->sPlayerTwo);
    std::swap(sLastL, sLastR);
    RefreshFigures();
    Sett_pil(Side());
}

void TfrmScore::PublishLiveScore()
{
    FLiveOut->Publish(panTop->Data(), sc1->Sheet(), sc2->Sheet());
}

// --- Opening a match -----------------------------------------------------------

bool TfrmScore::SetupMatch(const TQovSetupGame& ASetup)
{
    DbConnection* connection = SharedConnection();
    if (!connection)
        return false;
    ScoreSheet& left = sc1->Sheet();
    ScoreSheet& right = sc2->Sheet();
    panTop->Data().ShowGames = false;
    InitGridsFromSetup(ASetup, left, right, nullptr, false, [&] {
        left.InitNewMatch();
        right.InitNewMatch();
    });
    left.InitNewLeg();
    right.InitNewLeg();
    TScoreWindowSides sides(left, right, panTop->Data(), *connection);
    sides.ShowFlag = [this](int ASide, int AFlagId) { SendMessage(this, WM_USER + 3, ASide, AFlagId); };
    const auto setup = static_cast<qint64>(reinterpret_cast<quintptr>(&ASetup));
    switch (SidesKindOf(static_cast<TMatchType>(ASetup.MatchType), static_cast<TGameType>(ASetup.GameType))) {
    case TSidesKind::skPairs:
    case TSidesKind::skSuperLeaguePairs:
        SendMessage(this, WM_USER + 48, 0, setup);
        break;
    case TSidesKind::skTeam:
        SendMessage(this, WM_USER + 47, 1, setup);
        break;
    case TSidesKind::skTriples:
        PutEntrySides(sides, TSidesKind::skTriples, ASetup.PlayerLeft, ASetup.PlayerRight, ASetup.Matchtitle);
        KeepSides(sides);
        setWindowTitle(sides.Caption);
        break;
    default:
        SetupFromSetupGame(this, sides, ASetup);
        setWindowTitle(sides.Caption);
        sLastL = sides.sLastL;
        sLastR = sides.sLastR;
        // The caller names the players by their names as shown.
        FCaller->sPlayerOne = left.PlayerName();
        FCaller->sPlayerTwo = right.PlayerName();
        break;
    }
    const bool leftStarts = AskLeftSideStarts(left.GameType() == TGameType::gtCounty);
    left.SetStartedMatch(leftStarts);
    right.SetStartedMatch(!leftStarts);
    const Result<int> match = CreateStartedMatchRow(ASetup, *connection);
    if (!match) {
        ShowError(match.error());
        return false;
    }
    left.SetMatchID(match.value());
    right.SetMatchID(match.value());
    FRecorder->StartMatch();
    FLegsShown = left.LegNum();
    panTop->Data().PlayerIds.SetLeftvalue(left.PlayerId());
    panTop->Data().PlayerIds.SetRightvalue(right.PlayerId());
    left.UpdateTheData();
    right.UpdateTheData();
    RefreshFigures();
    ArrangeControls();
    Sett_pil(Side());
    return true;
}

bool TfrmScore::RestoreMatch(int AMatchId)
{
    DbConnection* connection = SharedConnection();
    if (AMatchId <= 0 || !connection || !FRecorder->Restore(AMatchId))
        return false;
    ScoreSheet& left = sc1->Sheet();
    ScoreSheet& right = sc2->Sheet();
    TQovTopPanelData& strip = panTop->Data();
    if (left.GameType() == TGameType::gtCounty && int(left.PlayerType()) < 4)
        strip.ShowGames = Setting::ShowTL.Read();
    TScoreWindowSides sides(left, right, strip, *connection);
    sides.ShowFlag = [this](int ASide, int AFlagId) { SendMessage(this, WM_USER + 3, ASide, AFlagId); };
    PutRestoredSides(sides, this, GetMatchTitle(AMatchId, *connection));
    KeepSides(sides);
    setWindowTitle(sides.Caption);
    strip.PlayerIds.SetLeftvalue(left.PlayerId());
    strip.PlayerIds.SetRightvalue(right.PlayerId());
    strip.ShowSets = left.IsSetActive() || StripShowsSets(left.GameType());
    FLegsShown = left.LegNum();
    left.UpdateTheData();
    right.UpdateTheData();
    stBar->SetPanelText(2, left.GetBestOfLegSetsText());
    RefreshFigures();
    ArrangeControls();
    Sett_pil(Side());
    return true;
}

void TfrmScore::SetupEntrySides(const TQovSetupGame& ASetup)
{
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    TScoreWindowSides sides(sc1->Sheet(), sc2->Sheet(), panTop->Data(), *connection);
    sides.ShowFlag = [this](int ASide, int AFlagId) { SendMessage(this, WM_USER + 3, ASide, AFlagId); };
    const TSidesKind kind =
        SidesKindOf(static_cast<TMatchType>(ASetup.MatchType), static_cast<TGameType>(ASetup.GameType));
    PutEntrySides(sides, kind, ASetup.PlayerLeft, ASetup.PlayerRight, ASetup.Matchtitle);
    KeepSides(sides);
    setWindowTitle(sides.Caption);
}

void TfrmScore::KeepSides(TScoreWindowSides& ASides)
{
    FRecorder->SetMembers(TakeSideEntries(ASides, rTeam1, rTeam2, rCounty1, rCounty2));
    sLastL = ASides.sLastL;
    sLastR = ASides.sLastR;
}

bool TfrmScore::Side() const
{
    return FRecorder->Side() == 1;
}

bool TfrmScore::LastSide() const
{
    return FRecorder->LastSide() == 1;
}

// --- Visits ------------------------------------------------------------------------

void TfrmScore::EnterScore(int AValue, bool APointsLeft)
{
    const int side = FRecorder->Side();
    FCaller->Forget();
    const Result<bool> taken = FRecorder->EnterScore(AValue, APointsLeft);
    txtInput->clear();
    if (!taken) {
        FCaller->Forget();
        // A computer opponent would try again and again.
        if (FRecorder->MatchOver())
            FAutoplay->Stop();
        ShowError(taken.error());
    } else if (taken.value()) {
        (side == 0 ? txtRest1 : txtRest2)->Lastvalue = QString::number(AValue);
    }
    TellUndoState();
    RefreshFigures();
    Sett_pil(Side());
    FCaller->Play();
    AfterVisit();
}

void TfrmScore::UndoLastVisit()
{
    const Result<bool> undone = FRecorder->Undo();
    if (!undone)
        ShowError(undone.error());
    TellUndoState();
    RefreshFigures();
    Sett_pil(Side());
    AfterVisit();
}

void TfrmScore::CorrectScore(TScoreGrid& ASheet, int ARow)
{
    FCaller->Forget();
    const Result<void> corrected = FRecorder->CorrectScore(&ASheet == sc1 ? 0 : 1, ARow);
    if (!corrected) {
        FCaller->Forget();
        ShowError(corrected.error());
    }
    TellUndoState();
    RefreshFigures();
    Sett_pil(Side());
    FCaller->Play();
    AfterVisit();
}

void TfrmScore::AfterVisit()
{
    PublishLiveScore();
    if (FAutoplay->Active())
        FAutoplay->Resume(Side());
    FocusInput();
}

void TfrmScore::ShowPlayersOfLeg()
{
    TSideTexts shortNames;
    const TTeamPlaces& order = FRecorder->TeamOrder();
    const QString caption =
        ShowPlayersOfRunningLeg(panTop->Data(), sc1->Sheet(), sc2->Sheet(), order.Left, order.Right, rTeam1.get(),
                                rTeam2.get(), rCounty1.get(), rCounty2.get(), shortNames);
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

void TfrmScore::RefreshFigures()
{
    const ScoreSheet& left = sc1->Sheet();
    const ScoreSheet& right = sc2->Sheet();
    if (left.LegNum() != FLegsShown) {
        FLegsShown = left.LegNum();
        ShowPlayersOfLeg();
    }
    UpdateStripAverages(panTop->Data(), nullptr, nullptr, left, right);
    // County-type matches count the legs the whole team won against the throw.
    const bool county = SidesKindOf(left.MatchType(), left.GameType()) == TSidesKind::skCounty && rCounty1 && rCounty2;
    const TSideCounts breaks = county ? EntryLwatCounts(*rCounty1, *rCounty2, left.MatchID())
                                      : LwatCounts(left.MatchID(), right.PlayerId(), left.PlayerId(), *SharedConnection());
    const auto leftFigures = FiguresOf(left, breaks.Left);
    const auto rightFigures = FiguresOf(right, breaks.Right);
    for (std::size_t i = 0; i < kFigures; ++i) {
        txtLeft[i]->SetCaption(QString::number(leftFigures[i]));
        txtRight[i]->SetCaption(QString::number(rightFigures[i]));
    }
    txtRest1->SetCaption(QString::number(left.PointsLeft()));
    txtRest2->SetCaption(QString::number(right.PointsLeft()));
    stBar->SetPanelText(4, FRecorder->DartsOutText(50));
    sc1->update();
    sc2->update();
}

void TfrmScore::TellUndoState()
{
    SendMessage(MainWindow(), WM_USER + 18, 0, NothingScored(sc1->Sheet(), sc2->Sheet()) ? 0 : 1);
}

// --- Whose turn it is ------------------------------------------------------------------

void TfrmScore::Sett_pil(bool ASide)
{
    Arrow1->setProperty(TagProperty, ASide ? 0 : 1);
    arrow2->setProperty(TagProperty, ASide ? 1 : 0);
    DrawArrows();
    const ScoreSheet& left = sc1->Sheet();
    const ScoreSheet& right = sc2->Sheet();
    TQovTopPanelData& strip = panTop->Data();
    const bool scored = !AtLegStart(left) || !AtLegStart(right);
    const bool tips = Setting::ShowOutshotTip.Read();
    txtRest1->Bottomtext = scored && tips ? CheckoutSuggestion(left.PointsLeft()) : QString();
    txtRest2->Bottomtext = scored && tips ? CheckoutSuggestion(right.PointsLeft()) : QString();
    if (!scored) {
        const bool sets = left.IsSetActive();
        const int leg = sets ? left.LegsWon() + right.LegsWon() + 1 : left.LegNum() + 1;
        const int set = sets ? left.SetsWon() + right.SetsWon() + 1 : 0;
        const bool leftStarts = LeftStartsLeg(leg, set, left.StartedMatch());
        txtRest1->Arrow = leftStarts;
        txtRest2->Arrow = !leftStarts;
        if (Arrow1->property(TagProperty).toInt() == 1)
            strip.Bulletside = TQovPanelSide::pasLeft;
    }
    txtRest1->update();
    txtRest2->update();
    strip.Repaint();
    RefreshFloatingWindow();
}

void TfrmScore::ShowFloatingWindow()
{
    ShowFloatingBoard(*this, sc1->Sheet());
    RefreshFloatingWindow();
}

void TfrmScore::RefreshFloatingWindow()
{
    RefreshFloatingBoard(*this, sLastL, sLastR, sc1->Sheet(), sc2->Sheet(), panTop->Data(), Side(),
                         sc1->Sheet().TotalDarts(), sc2->Sheet().TotalDarts());
}

void TfrmScore::DrawArrows()
{
    const int size = std::max(16, Arrow1->width());
    Arrow1->setPixmap(QPixmap::fromImage(
        DrawArrowBitmap(false, Arrow1->property(TagProperty).toInt() == 1, size, FWindowColour)));
    arrow2->setPixmap(QPixmap::fromImage(
        DrawArrowBitmap(true, arrow2->property(TagProperty).toInt() == 1, size, FWindowColour)));
}

void TfrmScore::SetTieBreak(bool AOn)
{
    cmdTieOn->setText(AOn ? u"Tie-break: On"_s : u"Tie-break: Off"_s);
    {
        const QSignalBlocker quiet(cmdTieOn);
        cmdTieOn->setChecked(AOn);
    }
    sc1->Sheet().SetTieBreak(AOn);
    sc2->Sheet().SetTieBreak(AOn);
}

void TfrmScore::ToggleSheet(bool ARight)
{
    TScoreGrid* sheet = ARight ? sc2 : sc1;
    const TQovLabel* rest = ARight ? txtRest2 : txtRest1;
    if (sheet->isVisible()) {
        sheet->hide();
        return;
    }
    const int width = 2 * 89 + 22;
    const QRect area = rest->geometry();
    sheet->setGeometry(ARight ? area.right() - width + 1 : area.left(), area.top(), width, area.height() - 1);
    sheet->show();
    sheet->raise();
}

// --- Match end ---------------------------------------------------------------------------

void TfrmScore::FinishMatch()
{
    FAutoplay->Stop();
    FLiveOut->PublishVisit(panTop->Data(), sc1->Sheet(), sc2->Sheet());
    if (Setting::ShowStats.Read() && sc1->Sheet().GameType() != TGameType::gtCounty)
        SendMessage(this, WM_USER + 51, 0, 0);
    else
        ShowInfo(u"GAME SHOT AND THE MATCH..."_s);
}

TfrmStats* TfrmScore::StatsScreen() const
{
    return FStats;
}

void TfrmScore::ShowMatchStats()
{
    const TQovTopPanelData& strip = panTop->Data();
    const bool pairsLeague = sc1->Sheet().GameType() == TGameType::gtSuperLeaguePairs;
    const TQovStringData& names = pairsLeague ? strip.Teams : strip.Players;
    FStats = ShowMatchStatsScreen(sc1->Sheet(), names.Leftvalue, names.Rightvalue, txtRight[fBreaks]->Caption(),
                                  txtLeft[fBreaks]->Caption(), MainWindow());
}

// --- Layout ------------------------------------------------------------------------------

void TfrmScore::ArrangeControls()
{
    if (FLoading)
        return;
    const int w = width();
    const int statusHeight = stBar->sizeHint().height();
    const int h = height() - statusHeight;
    const int stripHeight = std::max(60, h / 6);
    panTop->setGeometry(0, 0, w, stripHeight);
    stBar->setGeometry(0, height() - statusHeight, w, statusHeight);

    const int restWidth = w / 2 - 3;
    const int restHeight = Even(h / 3.0);
    const int bleg = Even(w / 13.174);
    const int hiout = Even(w / 9.0);
    const int valueHeight = int(std::lround(h / 11.032));
    const int captionTop = stripHeight + 20;
    const int valueTop = captionTop + 18;
    const int rest2Left = w / 2 + 1;
    const int rest1Left = rest2Left - restWidth - 2;
    // The figures run from the outer edge of each rest label inwards.
    const std::array<int, kFigures> widths{int(bleg * 1.1), bleg, bleg, bleg, bleg, hiout, bleg};
    int leftX = rest1Left;
    int rightX = rest2Left + restWidth;
    for (std::size_t i = 0; i < kFigures; ++i) {
        if (i == fHiout)
            continue;
        labLeft[i]->setGeometry(leftX, captionTop, widths[i], 18);
        txtLeft[i]->setGeometry(leftX, valueTop, widths[i], valueHeight);
        leftX += widths[i] + 2;
        rightX -= widths[i];
        labRight[i]->setGeometry(rightX, captionTop, widths[i], 18);
        txtRight[i]->setGeometry(rightX, valueTop, widths[i], valueHeight);
        rightX -= 2;
    }
    const int restTop = valueTop + valueHeight + 2;
    txtRest1->setGeometry(rest1Left, restTop, restWidth, restHeight);
    txtRest2->setGeometry(rest2Left, restTop, restWidth, restHeight);
    // "HIOUT" on the outer edge of each rest label, under it.
    const int hioutTop = restTop + restHeight + 2;
    labLeft[fHiout]->setGeometry(rest1Left, hioutTop, widths[fHiout], 18);
    txtLeft[fHiout]->setGeometry(rest1Left, hioutTop + 18, widths[fHiout], valueHeight);
    labRight[fHiout]->setGeometry(rest2Left + restWidth - widths[fHiout], hioutTop, widths[fHiout], 18);
    txtRight[fHiout]->setGeometry(rest2Left + restWidth - widths[fHiout], hioutTop + 18, widths[fHiout],
                                  valueHeight);

    QFont restFont(u"Arial"_s);
    restFont.setBold(true);
    restFont.setPixelSize(std::max(8, int(restHeight / 1.1)));
    txtRest1->SetLabelFont(restFont);
    txtRest2->SetLabelFont(restFont);
    QFont valueFont(u"Arial"_s);
    valueFont.setBold(true);
    valueFont.setPixelSize(std::max(8, int(valueHeight / 1.2)));
    for (std::size_t i = 0; i < kFigures; ++i) {
        txtLeft[i]->SetLabelFont(valueFont);
        txtRight[i]->SetLabelFont(valueFont);
    }

    const int inputWidth = 70;
    const int inputHeight = 40;
    const int inputTop = hioutTop + 10;
    txtInput->setGeometry((w - inputWidth) / 2, inputTop, inputWidth, inputHeight);
    const int arrow = ArrowSize(w, 30);
    Arrow1->setGeometry(txtInput->x() - arrow - 4, inputTop + (inputHeight - arrow) / 2, arrow, arrow);
    arrow2->setGeometry(txtInput->geometry().right() + 5, inputTop + (inputHeight - arrow) / 2, arrow, arrow);
    const QSize tie = cmdTieOn->sizeHint();
    cmdTieOn->setGeometry((w - tie.width()) / 2, inputTop + inputHeight + 2, tie.width(), tie.height());
    DrawArrows();
    FocusInput();
}

void TfrmScore::FocusInput()
{
    if (isVisible() && txtInput->isEnabled())
        txtInput->setFocus(Qt::OtherFocusReason);
}

// --- Window events ----------------------------------------------------------------------------

QWidget* TfrmScore::MainWindow() const
{
    QWidget* top = window();
    return top != this ? top : nullptr;
}

void TfrmScore::contextMenuEvent(QContextMenuEvent* AEvent)
{
    mnuTurnOffAve->popup(AEvent->globalPos());
}

void TfrmScore::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    ArrangeControls();
}

void TfrmScore::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    const ScoreSheet& left = sc1->Sheet();
    if (left.BestOfLegs() == 0 && left.BestOfSets() == 0)
        cmdTieOn->hide();
    FocusInput();
}

void TfrmScore::closeEvent(QCloseEvent* AEvent)
{
    FAutoplay->Stop();
    const auto settings = NewRegistry(u"Settings"_s);
    settings->Write(u"SCWidthEx"_s, width());
    settings->Write(u"SCheightEx"_s, height());
    AEvent->accept();
}

bool TfrmScore::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == panTop && AEvent->type() == QEvent::MouseMove) {
        const bool names = static_cast<QMouseEvent*>(AEvent)->position().y() >= panTop->height() * 2 / 3;
        panTop->setCursor(names ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return false;
    }
    if (AWatched == txtInput && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (!txtInput->isEnabled())
            return false;
        if (key->key() == Qt::Key_Minus) {
            UndoLastVisit();
            return true;
        }
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12 && FKeys) {
            const int score = FKeys->Score(112 + (key->key() - Qt::Key_F1), key->modifiers() & Qt::ShiftModifier);
            if (score > 0)
                EnterScore(score, false);
            return true;
        }
        return false;
    }
    if ((AWatched == Arrow1 || AWatched == arrow2) && AEvent->type() == QEvent::MouseButtonPress) {
        // Only the turn passes: the starter stays.
        FRecorder->SetSide(Side() ? 0 : 1);
        Sett_pil(Side());
        return true;
    }
    if ((AWatched == txtRest1 || AWatched == txtRest2) && AEvent->type() == QEvent::MouseButtonDblClick) {
        TScoreGrid* grid = AWatched == txtRest1 ? sc1 : sc2;
        const ScoreSheet& sheet = grid->Sheet();
        if (!AtLegStart(sheet) && sheet.GetCurrentpos() > 0)
            CorrectScore(*grid, sheet.GetCurrentpos() - 1);
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

bool TfrmScore::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    return HandleMessage(*message) || QWidget::event(AEvent);
}

bool TfrmScore::HandleMessage(WinMessageEvent& AMessage)
{
    if (HandleSharedMessage(AMessage, *panTop, FKeys, *FAutoplay, *FCaller, *FLiveOut, Side())
        || HandleFloatingBoardMessage(AMessage, [this] { ShowFloatingWindow(); }))
        return true;
    TQovTopPanelData& strip = panTop->Data();
    switch (AMessage.Msg) {
    case WM_USER + 17:
        UndoLastVisit();
        return true;
    case WM_USER + 23:
        FCaller->SetSoundOn(AMessage.LParam != 0);
        On1->setChecked(FCaller->bPlaySound);
        return true;
    case WM_USER + 41:
        Sett_pil(Side());
        return true;
    case WM_USER + 43:
        if (AMessage.WParam == 0)
            strip.ShowAverages = AMessage.LParam == 1;
        UpdateStripAverages(strip, nullptr, nullptr, sc1->Sheet(), sc2->Sheet());
        mnuOnAve->setChecked(strip.ShowAverages);
        return true;
    case WM_USER + 44:
        UpdateStripAverages(strip, nullptr, nullptr, sc1->Sheet(), sc2->Sheet());
        return true;
    case WM_USER + 46:
        AMessage.Result = RestoreMatch(int(AMessage.LParam)) ? 1 : 0;
        return true;
    case WM_USER + 47:
    case WM_USER + 48:
        if (const auto* setup = reinterpret_cast<const TQovSetupGame*>(AMessage.LParam))
            SetupEntrySides(*setup);
        return true;
    case WM_USER + 50:
        if (const auto* setup = reinterpret_cast<const TQovSetupGame*>(AMessage.LParam))
            AMessage.Result = SetupMatch(*setup) ? 1 : 0;
        return true;
    case WM_USER + 51:
        ShowMatchStats();
        return true;
    case WM_USER + 58:
        Command58(int(AMessage.WParam), AMessage.LParam);
        return true;
    default:
        return false;
    }
}

void TfrmScore::Command58(int ACommand, qint64 AValue)
{
    switch (ACommand) {
    case 1:
        FCaller->bPlaySound = AValue == 1;
        On1->setChecked(FCaller->bPlaySound);
        break;
    case 4:
        FRecorder->SetSide(AValue == 1 ? 1 : 0);
        break;
    case 7:
        panTop->Data().ShowSets = AValue == 1;
        panTop->Data().Repaint();
        break;
    case 11:
        FLiveOut->bHTTP = AValue != 0;
        break;
    case 12:
        sc1->Sheet().SetAskfortieinlegs(AValue != 0);
        sc2->Sheet().SetAskfortieinlegs(AValue != 0);
        break;
    case 13:
        FLiveOut->SetExportOn(AValue != 0);
        break;
    default:
        break;
    }
}

TfrmScore* OpenSimpleScoreWindow(const TQovSetupGame& ASetup, QMdiArea* AArea)
{
    auto* window = new TfrmScore;
    if (SendMessage(window, WM_USER + 50, 0, reinterpret_cast<qint64>(&ASetup)) == 0) {
        delete window;
        return nullptr;
    }
    if (ASetup.Autoplaylevel != 0)
        SendMessage(window, WM_USER + 25, ASetup.Autoplaylevel, ASetup.AutoplayIndex);
    window->stBar->SetPanelText(2, MatchFormatText(QString(), QString(), ASetup, true).toUpper());
    ShowScoreWindow(window, AArea);
    return window;
}

}  // namespace qov
