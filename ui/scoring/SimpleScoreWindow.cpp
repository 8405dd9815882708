/*
 * Scores a running match with large points-left labels and a row of figures for each side, while
 * the two sheets stay hidden until a name on the strip is clicked. SetupMatch starts a new match
 * and RestoreMatch resumes one. A visit goes from the input box through EnterScore to the
 * recorder, which updates the sheets. RefreshFigures then copies the sheets to the labels and the
 * strip, and Sett_pil marks the turn and refreshes the floating board from the strip. Code that
 * changes the sheets must therefore call these two afterwards, in that order.
 */
#include "ui/scoring/SimpleScoreWindow.h"

#include "domain/board/ClassicLayout.h"
#include "domain/paint/WinColor.h"
#include "domain/scoring/CheckoutSuggestion.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/SheetsFromSetup.h"
#include "engine/scoring/SidePlayers.h"
#include "engine/scoring/Starters.h"
#include "engine/setup/MatchFormatText.h"
#include "engine/setup/MatchStart.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeamData.h"
#include "ui/games/Autoplay.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/VisitInputHook.h"
#include "ui/stats/CountyStatsScreen.h"
#include "ui/widgets/QovLabel.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/ShownText.h"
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
// Indexed by Figure, like the values in FiguresOf and the widths in ArrangeControls. A new figure
// needs an entry at the same place in all three; an initialiser that is one short still compiles
// and leaves a 0 or an empty caption at the end.
const std::array<QString, kFigures> kCaptions{u"DARTS"_s, u"TONS"_s, u"TON+"_s, u"180"_s,
                                              u"BREAKS"_s, u"HIOUT"_s, u"BLEG"_s};

// Rounds to the nearest whole number and then takes an odd one down by one: 200.4 gives 200, and
// 200.6 rounds to 201 and also gives 200.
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

// Whether the strip shows the sets of the match on ALeft.
bool ShowsSets(const ScoreSheet& ALeft)
{
    return ALeft.IsSetActive() || StripShowsSets(ALeft.GameType());
}

// The figures of one side as its labels show them.
std::array<int, kFigures> FiguresOf(const ScoreSheet& ASheet, int ABreaks)
{
    return {ASheet.TotalDarts(), ASheet.Tons(), ASheet.TonPlus(), ASheet.Maximums(), ABreaks, ASheet.HighestOutshot(),
            ASheet.BestLeg()};
}

}  // namespace

// ReadSettings writes to the strip, the sheets and the recorder, so the controls and the recorder
// have to exist before it runs.
TfrmScore::TfrmScore(QWidget* AParent) : TScoreWindowBase(AParent, 2)
{
    setObjectName(u"frmScore"_s);
    setMinimumSize(790, 592);
    CreateControls();

    CreateRecorder(nullptr, nullptr);
    FRecorder->OnChangeCountyplayer = [this](ScoreSheet& ASheet, int ASetsPlayed) {
        ChangeCountyPlayer(ASheet, ASetsPlayed);
    };
    ReadSettings();
    CreateMenus();
    FinishCreation();
}

TfrmScore::~TfrmScore() = default;

void TfrmScore::CreateControls()
{
    panTop = new TQovTopPanel(this);
    panTop->OnPlayerClicket = [this](TQovTopPanel&, TThrowSide ASide) { ToggleSheet(ASide == TThrowSide::tsRight); };
    // The names in the strip's lower third show or hide the sheets.
    panTop->setMouseTracking(true);
    // The filter sees the mouse moves over the strip; without the mouse tracking above, Qt would
    // send them only while a button is held down.
    panTop->installEventFilter(this);
    sc1 = new TScoreGrid(this);
    sc2 = new TScoreGrid(this);
    sc1->setObjectName(u"sc1"_s);
    sc2->setObjectName(u"sc2"_s);
    LinkSheets();
    // Both sheets get the same handlers, and each handler treats the two sides together, so it
    // does not matter which sheet reports the tie-break or the end of a set.
    for (TScoreGrid* grid : {sc1, sc2}) {
        grid->Sheet().SetOnSetTiebreak([this](ScoreSheet&) {
            cmdTieOn->show();
            SetTieBreak(true);
        });
        grid->Sheet().SetOnSetEnd([this](ScoreSheet&, int, int) {
            FCaller->SetEnded();
            // The two ids are kept as the set ends. ChangeCountyPlayer puts the players of the
            // next leg on the window before it publishes the finished game, so by then the sheets
            // can no longer be asked who played it.
            FGamePlayers = {sc1->Sheet().PlayerId(), sc2->Sheet().PlayerId()};
        });
        grid->hide();
    }

    txtRest1 = NewLabel(this, u"501"_s, FWindowColour);
    txtRest2 = NewLabel(this, u"501"_s, FWindowColour);
    for (TQovLabel* rest : {txtRest1, txtRest2}) {
        rest->ShowLastValue = true;
        rest->LastvalFontsize = 14;
        rest->Arrowtype = TQovLabel::TArrowtype::atBullet;
        rest->DivFactor = 8;
        // The filter catches the double-click on a points-left label that corrects the side's last
        // visit.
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

    CreateInputAndArrows();
    new TVisitInputHook(
        txtInput, [this](int AValue, bool APointsLeft) { EnterScore(AValue, APointsLeft); }, [] { return false; },
        nullptr, this);
    // The tag tells Sett_pil where the strip's bullet goes at the start of a leg: 1 is the left
    // side, another value the right.
    Arrow1->setProperty(TagProperty, 1);

    cmdTieOn = new QPushButton(u"Tie-break: On"_s, this);
    cmdTieOn->setToolTip(u"Turn on or off tie-break"_s);
    cmdTieOn->setCheckable(true);
    // Stays hidden until a sheet reports a tie-break.
    cmdTieOn->hide();
    connect(cmdTieOn, &QPushButton::toggled, this, [this](bool AOn) { SetTieBreak(AOn); });

    stBar = new TQovStatusBar(this);
    // The panels are addressed by number elsewhere, so the order of these calls matters: 0 takes
    // the double-click for the autoplay, 2 the match format, 3 is the live score button and 4
    // takes the darts-out text.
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
    // closeEvent writes the same two keys; 952 by 657 is the size until a window has been closed
    // once.
    resize(settings->Read(u"SCWidthEx"_s, 952), settings->Read(u"SCheightEx"_s, 657));
    // Read before the palette and the sheets below, which take their colour from this field.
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
    AddStripMenuItems();
    CreateLiveScoring();
    FLiveOut->ExportAlone = false;

    mnuSwitch = new QMenu(this);
    mnuSwapSide = mnuSwitch->addAction(u"Swap sides"_s);
    connect(mnuSwapSide, &QAction::triggered, this, [this] { mnuSwapSideClick(); });
    FocusInputAfter(*mnuSwitch);
    txtInput->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtInput, &QWidget::customContextMenuRequested, this, [this](QPoint AAt) {
        // Worked out each time the menu opens, since the first point scored ends the chance to
        // swap.
        mnuSwapSide->setEnabled(NothingScored(sc1->Sheet(), sc2->Sheet()));
        mnuSwitch->popup(txtInput->mapToGlobal(AAt));
    });
}

// Tests again that nothing is scored, because the match can go on while the menu is open. When
// ExchangeSides gives false, nothing else changes.
void TfrmScore::mnuSwapSideClick()
{
    if (!NothingScored(sc1->Sheet(), sc2->Sheet())
        || AskYesNo(u"Yes"_s, u"Cancel"_s, u"Swap sides ?"_s) != mrYes)
        return;
    if (!ExchangeSides())
        return;
    ShowPlayersOfLeg();
    // The caller holds its own copies of the names, so they have to be swapped here; otherwise it
    // would go on naming the players by their old sides.
    std::swap(FCaller->sPlayerOne, FCaller->sPlayerTwo);
    RefreshFigures();
    Sett_pil(Side());
}

// --- Opening a match -----------------------------------------------------------

bool TfrmScore::SetupMatch(const TQovSetupGame& ASetup)
{
    // Prepares the sheets, puts on the sides, asks who starts, creates the match row and starts
    // the recorder, in that order. Without a connection or a match row it gives false, and
    // OpenSimpleScoreWindow then deletes the window. A recorder that fails to start is reported,
    // but the match still opens.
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
    sides.ShowFlag = FlagSender(this);
    // A pointer to the caller's record is enough, because SendMessage returns only after the
    // message has been handled, while ASetup still exists.
    const qint64 setup = PointerParam(&ASetup);
    // Pairs and team messages come back through HandleMessage to SetupEntrySides. The county
    // message has no case of its own there and goes on to the base class. Triples and the
    // remaining kinds are put on right here.
    switch (SidesKindOf(static_cast<TMatchType>(ASetup.MatchType), static_cast<TGameType>(ASetup.GameType))) {
    case TSidesKind::skPairs:
    case TSidesKind::skSuperLeaguePairs:
        SendMessage(this, msg::scorewindow::PairsSides, 0, setup);
        break;
    case TSidesKind::skTeam:
        SendMessage(this, msg::scorewindow::TeamSides, 1, setup);
        break;
    case TSidesKind::skCounty:
        SendMessage(this, msg::scorewindow::CountySetup, 0, setup);
        break;
    case TSidesKind::skTriples:
        // The sides read before a failure stay on the window.
        if (const Result<bool> put = PutEntrySides(sides, TSidesKind::skTriples, ASetup.PlayerLeft,
                                                   ASetup.PlayerRight, ASetup.Matchtitle);
            !put)
            ShowError(put.error());
        KeepSides(sides);
        SetShownTitle(*this, sides.Caption);
        break;
    default:
        SetupFromSetupGame(this, sides, ASetup);
        SetShownTitle(*this, sides.Caption);
        // These are the names RefreshFloatingWindow hands to the floating board; while one is
        // empty, the board shows the name on the sheet instead.
        sLastL = sides.sLastL;
        sLastR = sides.sLastR;
        // The caller names the players by their names as shown.
        FCaller->sPlayerOne = left.PlayerName();
        FCaller->sPlayerTwo = right.PlayerName();
        break;
    }
    const bool leftStarts = AskLeftSideStarts(left.GameType() == TGameType::gtCounty);
    // The sheets get opposite answers, so exactly one side has started. Sett_pil works out the
    // starter of each later leg from the left sheet's answer.
    left.SetStartedMatch(leftStarts);
    right.SetStartedMatch(!leftStarts);
    const Result<int> match = CreateStartedMatchRow(ASetup, *connection);
    if (!match) {
        ShowError(match.error());
        return false;
    }
    // Both sheets must carry the id before the recorder starts the match, and the figures read the
    // breaks by it.
    left.SetMatchID(match.value());
    right.SetMatchID(match.value());
    if (const Result<void> started = FRecorder->StartMatch(); !started)
        ShowError(started.error());
    // Set to the current leg, so that the RefreshFigures below does not take it for a new leg and
    // put the players on a second time.
    FLegsShown = left.LegNum();
    TQovTopPanelData& strip = panTop->Data();
    strip.PlayerIds.SetLeftvalue(left.PlayerId());
    strip.PlayerIds.SetRightvalue(right.PlayerId());
    strip.ShowSets = ShowsSets(left);
    left.UpdateTheData();
    right.UpdateTheData();
    RefreshFigures();
    ArrangeControls();
    Sett_pil(Side());
    return true;
}

// Gives true only when the match and its sides are back on the window. A read that fails shows its
// error; one that succeeds but holds false ends without a message.
bool TfrmScore::RestoreMatch(int AMatchId)
{
    DbConnection* connection = SharedConnection();
    if (AMatchId <= 0 || !connection)
        return false;
    const Result<bool> restored = FRecorder->Restore(AMatchId);
    if (!restored)
        ShowError(restored.error());
    if (!restored || !restored.value())
        return false;
    ScoreSheet& left = sc1->Sheet();
    ScoreSheet& right = sc2->Sheet();
    if (!PutRestoredSidesOn(AMatchId, *connection))
        return false;
    TQovTopPanelData& strip = panTop->Data();
    strip.PlayerIds.SetLeftvalue(left.PlayerId());
    strip.PlayerIds.SetRightvalue(right.PlayerId());
    strip.ShowSets = ShowsSets(left);
    FLegsShown = left.LegNum();
    left.UpdateTheData();
    right.UpdateTheData();
    stBar->SetPanelText(2, left.GetBestOfLegSetsText());
    RefreshFigures();
    ArrangeControls();
    // In the middle of a leg the strip and the rest labels mark who threw
    // first in it.
    const bool leftStarts = LeftStartsRunningLeg(left, right);
    // Set by hand, because Sett_pil touches these marks only while neither side has scored in the
    // leg. In the middle of a leg its call below leaves them as they are set here.
    strip.Bulletside = leftStarts ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
    txtRest1->Arrow = leftStarts;
    txtRest2->Arrow = !leftStarts;
    Sett_pil(Side());
    // Comes last, so the question about the deciding leg is put over a window that already shows
    // the restored match.
    if (DecidingTeamLegUnchosen(left, right))
        TeamTieBreak();
    return true;
}

// Serves both the team and the pairs message: the kind is worked out from the setup, not from the
// message. After a failure the sides read so far are still kept and the title is set.
void TfrmScore::SetupEntrySides(const TQovSetupGame& ASetup)
{
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    TScoreWindowSides sides(sc1->Sheet(), sc2->Sheet(), panTop->Data(), *connection);
    sides.ShowFlag = FlagSender(this);
    const TSidesKind kind =
        SidesKindOf(static_cast<TMatchType>(ASetup.MatchType), static_cast<TGameType>(ASetup.GameType));
    if (const Result<bool> put = PutEntrySides(sides, kind, ASetup.PlayerLeft, ASetup.PlayerRight, ASetup.Matchtitle);
        !put)
        ShowError(put.error());
    KeepSides(sides);
    SetShownTitle(*this, sides.Caption);
}

// --- Visits ------------------------------------------------------------------------

void TfrmScore::EnterScore(int AValue, bool APointsLeft)
{
    // The side and the score are taken before RecordVisit, because recording can pass the turn and
    // changes the points left against which an entry of points left is turned into a score. Only a
    // visit that was taken changes the label's last score; the refresh, the call and the focus
    // follow for a refused one too.
    const int side = FRecorder->Side();
    const int score = FRecorder->VisitScore(AValue, APointsLeft);
    const Result<bool> taken = RecordVisit(AValue, APointsLeft);
    if (taken && taken.value())
        (side == 0 ? txtRest1 : txtRest2)->Lastvalue = QString::number(score);
    RefreshFigures();
    Sett_pil(Side());
    FCaller->Play();
    AfterVisit();
}

void TfrmScore::UndoLastVisit()
{
    // Side() is asked after the undo, when the turn is back with the side whose visit was removed,
    // so it picks the right label. At the start of the leg there is no earlier score and the text
    // is emptied; a negative last score shows as 0. Unlike EnterScore and CorrectScore, this does
    // not make the caller speak.
    if (RecordUndo()) {
        // The side's last score is the one before the visit taken back.
        const ScoreSheet& sheet = (Side() ? sc2 : sc1)->Sheet();
        (Side() ? txtRest2 : txtRest1)->Lastvalue =
            AtLegStart(sheet) ? QString() : QString::number(std::max(0, sheet.Lastscore()));
    }
    TellUndoState();
    RefreshFigures();
    Sett_pil(Side());
    AfterVisit();
}

// Reached with the row of an earlier visit, for example by a double-click on a points-left label.
// The same updates follow whether or not the user really changed the score.
void TfrmScore::CorrectScore(TScoreGrid& ASheet, int ARow)
{
    RecordCorrection(ASheet, ARow);
    TellUndoState();
    RefreshFigures();
    Sett_pil(Side());
    FCaller->Play();
    AfterVisit();
}

void TfrmScore::AfterVisit()
{
    FollowVisit();
    FocusInput();
}

// Runs when the leg number changes, after a swap of sides and when a county player changes. The
// team order is asked from the recorder each time, so a new order shows at the next call.
void TfrmScore::ShowPlayersOfLeg()
{
    TSideTexts shortNames;
    const TTeamPlaces& order = FRecorder->TeamOrder();
    const QString caption =
        ShowPlayersOfRunningLeg(panTop->Data(), sc1->Sheet(), sc2->Sheet(), order.Left, order.Right, rTeam1.get(),
                                rTeam2.get(), rCounty1.get(), rCounty2.get(), shortNames);
    ShowLegCaption(caption);
}

// ASetsPlayed is compared with the planned number of sets. With 12 planned, 3 played brings the
// next players and reports the game; 12 has no next players but still reports the last game; 13
// does nothing.
void TfrmScore::ChangeCountyPlayer(const ScoreSheet& ASheet, int ASetsPlayed)
{
    if (ASetsPlayed > ASheet.BestOfSets())
        return;
    if (ASetsPlayed < ASheet.BestOfSets())
        ShowPlayersOfLeg();
    // When the statistics start again with every game, the breaks go back to 0 here, ahead of the
    // next RefreshFigures.
    if (ASheet.Resetstats()) {
        txtLeft[fBreaks]->SetCaption(u"0"_s);
        txtRight[fBreaks]->SetCaption(u"0"_s);
    }
    // Other kinds of match stop here: they have had their players changed, but there is no county
    // game to publish or to show statistics for.
    if (SidesKindOf(ASheet.MatchType(), ASheet.GameType()) != TSidesKind::skCounty)
        return;
    const ScoreSheet& left = sc1->Sheet();
    // Publishing depends on live scoring being on; the statistics screen below opens either way.
    if (FLiveOut->LiveOn())
        FLiveOut->PublishGameResult(panTop->Data(), left, sc2->Sheet(), rCounty1.get(), rCounty2.get(), FGamePlayers[0],
                                    FGamePlayers[1]);
    ShowCountyStatsScreen(left.MatchID(), FGamePlayers[0], FGamePlayers[1], rCounty1.get(), rCounty2.get(), left,
                          sc2->Sheet(), MainWindow());
}

// Copies the state of the sheets to the labels and the strip and may be repeated at will. It needs
// the shared connection for the break counts; SetupMatch and RestoreMatch give up without one
// before they get here.
void TfrmScore::RefreshFigures()
{
    const ScoreSheet& left = sc1->Sheet();
    const ScoreSheet& right = sc2->Sheet();
    // A changed leg number is how the window notices a new leg, also when an undo goes back into
    // the previous one; FLegsShown remembers the leg whose players are on show.
    if (left.LegNum() != FLegsShown) {
        FLegsShown = left.LegNum();
        ShowPlayersOfLeg();
    }
    CountGamesOnStrip();
    UpdateStripAverages(panTop->Data(), nullptr, nullptr, left, right);
    // County-type matches count the legs the whole team won against the
    // throw, unless the statistics start again with every game.
    const bool county = SidesKindOf(left.MatchType(), left.GameType()) == TSidesKind::skCounty && rCounty1 && rCounty2
                        && !left.Resetstats();
    // Counts that cannot be read show as none; the figures of the sheets still show.
    const TSideCounts breaks =
        (county ? EntryLwatCounts(*rCounty1, *rCounty2, left.MatchID())
                : LwatCounts(left.MatchID(), right.PlayerId(), left.PlayerId(), *SharedConnection()))
            .valueOr(TSideCounts{});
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

// --- Whose turn it is ------------------------------------------------------------------

void TfrmScore::Sett_pil(bool ASide)
{
    // Marks the side to throw, true being the right one, and at the start of a leg also the side
    // that throws first. To be called after every change of turn or score, since the checkout tips
    // and the floating board are renewed here as well.
    PointArrows(ASide);
    DrawArrows();
    const ScoreSheet& left = sc1->Sheet();
    const ScoreSheet& right = sc2->Sheet();
    TQovTopPanelData& strip = panTop->Data();
    // One side having scored is enough to call the leg under way; from then on the marks of the
    // starter stay as they are.
    const bool scored = !AtLegStart(left) || !AtLegStart(right);
    const bool tips = Setting::ShowOutshotTip.Read();
    txtRest1->Bottomtext = scored && tips ? CheckoutSuggestion(left.PointsLeft()) : QString();
    txtRest2->Bottomtext = scored && tips ? CheckoutSuggestion(right.PointsLeft()) : QString();
    if (!scored) {
        const bool sets = left.IsSetActive();
        // Numbers the leg about to be played. With sets, 1 leg each and 1 set to 0 give leg 3 of
        // set 2. Without sets the leg is LegNum() plus 1 and the set is 0.
        const int leg = sets ? left.LegsWon() + right.LegsWon() + 1 : left.LegNum() + 1;
        const int set = sets ? left.SetsWon() + right.SetsWon() + 1 : 0;
        const bool leftStarts = LeftStartsLeg(leg, set, left.StartedMatch());
        txtRest1->Arrow = leftStarts;
        txtRest2->Arrow = !leftStarts;
        // Goes by the tag of Arrow1, whereas the two labels above go by the starter worked out
        // from the leg and set numbers.
        strip.Bulletside =
            Arrow1->property(TagProperty).toInt() == 1 ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
    }
    txtRest1->update();
    txtRest2->update();
    strip.Repaint();
    // Last, because the floating board copies legs, sets and averages from the strip.
    RefreshFloatingWindow();
}

void TfrmScore::ShowFloatingWindow()
{
    ShowFloatingBoard(*this, sc1->Sheet());
    // ShowFloatingBoard sets only the owner, the best-of text and the view; names, points and
    // averages come with this call.
    RefreshFloatingWindow();
}

void TfrmScore::RefreshFloatingWindow()
{
    RefreshFloatingBoard(*this, sLastL, sLastR, sc1->Sheet(), sc2->Sheet(), panTop->Data(), Side(),
                         sc1->Sheet().TotalDarts(), sc2->Sheet().TotalDarts());
}

void TfrmScore::DrawArrows()
{
    // At least 16, so there is a usable size to paint at before the layout has given the arrows
    // theirs.
    PaintArrows(std::max(16, Arrow1->width()));
}

// Called both by the button and by a sheet that reaches a tie-break, so it brings the button, its
// text and both sheets into line, whichever of them started it.
void TfrmScore::SetTieBreak(bool AOn)
{
    cmdTieOn->setText(AOn ? u"Tie-break: On"_s : u"Tie-break: Off"_s);
    {
        // setChecked would otherwise emit toggled, whose handler calls this method again. The
        // block ends with the inner braces.
        const QSignalBlocker quiet(cmdTieOn);
        cmdTieOn->setChecked(AOn);
    }
    sc1->Sheet().SetTieBreak(AOn);
    sc2->Sheet().SetTieBreak(AOn);
}

// An open sheet is closed, a closed one is laid over the points-left label of its side, at the
// outer edge.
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
    // QRect::right() is the last pixel inside, hence the plus 1: a label ending at 949 puts the
    // 200 wide sheet at 750, so that it covers 750 to 949.
    sheet->setGeometry(ARight ? area.right() - width + 1 : area.left(), area.top(), width, area.height() - 1);
    sheet->show();
    // The sheet and the label are children of the same window; without raising it, the sheet could
    // end up behind the label.
    sheet->raise();
}

// --- Match end ---------------------------------------------------------------------------

void TfrmScore::FinishMatch()
{
    // The last visit goes out and the draw gets its result before the end of the match is
    // announced.
    FLiveOut->PublishVisit(panTop->Data(), sc1->Sheet(), sc2->Sheet());
    // A draw match resumed here gives the draw its result as the classic
    // window does.
    const TLegResult result = LegResultCounts(sc1->Sheet(), sc2->Sheet());
    FinishDrawMatch(MainWindow(), sc1->Sheet().MatchID(), result.Left, result.Right, *SharedConnection());
    AnnounceMatchEnd();
}

void TfrmScore::ShowMatchStats()
{
    // The match can end before the labels count its last leg.
    RefreshFigures();
    // The breaks are handed over as the text of the labels, so the statistics screen shows just
    // what the labels hold at this moment.
    OpenStatsScreen(txtLeft[fBreaks]->Caption(), txtRight[fBreaks]->Caption());
}

// --- Layout ------------------------------------------------------------------------------

void TfrmScore::ArrangeControls()
{
    // Nothing is placed while the window is still loading, when a resize can already ask for it.
    if (FLoading)
        return;
    const int w = width();
    const int statusHeight = stBar->sizeHint().height();
    const int h = height() - statusHeight;
    const int stripHeight = std::max(60, h / 6);
    panTop->setGeometry(0, 0, w, stripHeight);
    stBar->setGeometry(0, height() - statusHeight, w, statusHeight);

    // For a width of 952 each label is 473 wide. The right one starts at 477 and the left one at
    // 477 - 473 - 2 = 2, so they cover 2 to 474 and 477 to 949 with two pixels between them.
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
    // The two rows mirror each other: leftX is the next free left edge, rightX the edge just past
    // the next figure. At a width of 952 the first figure is 79 wide and the others in the row 72.
    // The left row starts at 2 and 83; the right one at 950 - 79 = 871 and, after the gap of 2, at
    // 869 - 72 = 797.
    int leftX = rest1Left;
    int rightX = rest2Left + restWidth;
    for (std::size_t i = 0; i < kFigures; ++i) {
        // Left out of the row, as it gets its own place under the points-left label further down;
        // the next figure closes up.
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
    // Sized in pixels, so the digits follow the height of the label whatever the screen's
    // resolution. The floor of 8 keeps the size positive, as setPixelSize requires.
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
    // right() is the last pixel of the box, so plus 5 leaves the same gap of 4 pixels as on the
    // left.
    arrow2->setGeometry(txtInput->geometry().right() + 5, inputTop + (inputHeight - arrow) / 2, arrow, arrow);
    const QSize tie = cmdTieOn->sizeHint();
    cmdTieOn->setGeometry((w - tie.width()) / 2, inputTop + inputHeight + 2, tie.width(), tie.height());
    // The arrows are painted at the width of Arrow1, so they have to be drawn again once it has
    // its new size.
    DrawArrows();
    FocusInput();
}

void TfrmScore::FocusInput()
{
    // A hidden window or a disabled box is passed over, so the layout, the visits and the menus
    // can all call this without looking first.
    if (isVisible() && txtInput->isEnabled())
        txtInput->setFocus(Qt::OtherFocusReason);
}

// --- Window events ----------------------------------------------------------------------------

void TfrmScore::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    const ScoreSheet& left = sc1->Sheet();
    // A match with neither a number of legs nor of sets has no deciding leg, so the button is not
    // offered.
    if (left.BestOfLegs() == 0 && left.BestOfSets() == 0)
        cmdTieOn->hide();
    FocusInput();
}

void TfrmScore::closeEvent(QCloseEvent* AEvent)
{
    // Autoplay stops first, so it enters no more visits while the window leaves the match.
    FAutoplay->Stop();
    const auto settings = NewRegistry(u"Settings"_s);
    settings->Write(u"SCWidthEx"_s, width());
    settings->Write(u"SCheightEx"_s, height());
    AEvent->accept();
    LeaveMatch();
}

// True ends the event here, false lets the watched control have it as well. Events that none of
// the cases take go to the base class.
bool TfrmScore::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == panTop && AEvent->type() == QEvent::MouseMove) {
        // The names take the lower third: on a strip 110 high it starts at 110 * 2 / 3 = 73. The
        // move itself is passed on to the strip.
        const bool names = static_cast<QMouseEvent*>(AEvent)->position().y() >= panTop->height() * 2 / 3;
        panTop->setCursor(names ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return false;
    }
    if (AWatched == txtInput && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        // ScoreKeyDown decides: a key it reports as handled never reaches the input box.
        return ScoreKeyDown(key->key(), key->modifiers());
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
        // There must be a visit in this leg to correct. The current position is the next free row,
        // so the last visit is one above it: position 4 corrects row 3.
        if (!AtLegStart(sheet) && sheet.GetCurrentpos() > 0)
            CorrectScore(*grid, sheet.GetCurrentpos() - 1);
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmScore::MarkTurn()
{
    Sett_pil(Side());
}

bool TfrmScore::HandleMessage(WinMessageEvent& AMessage)
{
    TQovTopPanelData& strip = panTop->Data();
    switch (AMessage.Msg) {
    case msg::scorewindow::SoundOn:
        FCaller->SetSoundOn(AMessage.LParam != 0);
        // The tick follows what the caller now holds, not what the message asked for.
        On1->setChecked(FCaller->bPlaySound);
        return true;
    case msg::scorewindow::Averages:
        // Only a WParam of 0 changes the switch, and then only an LParam of 1 turns it on. For
        // other values the averages are just worked out again.
        if (AMessage.WParam == 0)
            strip.ShowAverages = AMessage.LParam == 1;
        UpdateStripAverages(strip, nullptr, nullptr, sc1->Sheet(), sc2->Sheet());
        mnuOnAve->setChecked(strip.ShowAverages);
        return true;
    case msg::scorewindow::RefreshStrip:
        CountGamesOnStrip();
        UpdateStripAverages(strip, nullptr, nullptr, sc1->Sheet(), sc2->Sheet());
        return true;
    case msg::scorewindow::RestoreMatch:
        AMessage.Result = RestoreMatch(int(AMessage.LParam)) ? 1 : 0;
        return true;
    case msg::scorewindow::TeamSides:
    case msg::scorewindow::PairsSides:
        if (const auto* setup = MessagePointer<const TQovSetupGame>(AMessage.LParam))
            SetupEntrySides(*setup);
        return true;
    case msg::scorewindow::SetupMatch:
        // Without a setup the result is left alone. The 1 or 0 set here is what
        // OpenSimpleScoreWindow goes by.
        if (const auto* setup = MessagePointer<const TQovSetupGame>(AMessage.LParam))
            AMessage.Result = SetupMatch(*setup) ? 1 : 0;
        return true;
    default:
        return TScoreWindowBase::HandleMessage(AMessage);
    }
}

void TfrmScore::RunCommand(int ACommand, qint64 AValue)
{
    if (ACommand == msg::scorewindow::scExportData)
        FLiveOut->SetExportOn(AValue != 0);
    else
        TScoreWindowBase::RunCommand(ACommand, AValue);
}

// Everything is set up while the window is still hidden, including the question who starts. A
// setup that fails deletes the window and gives null, so the caller has to test for it.
TfrmScore* OpenSimpleScoreWindow(const TQovSetupGame& ASetup, QMdiArea* AArea)
{
    auto* window = new TfrmScore;
    if (SendMessage(window, msg::scorewindow::SetupMatch, 0, PointerParam(&ASetup)) == 0) {
        delete window;
        return nullptr;
    }
    // A level of 0 means a match without autoplay. The template is chosen only now, when the match
    // it plays in exists.
    if (ASetup.Autoplaylevel != 0)
        SendMessage(window, msg::scorewindow::ChooseTemplate, ASetup.Autoplaylevel, ASetup.AutoplayIndex);
    window->stBar->SetPanelText(2, MatchFormatText(QString(), QString(), ASetup, true).toUpper());
    ShowScoreWindow(window, AArea);
    return window;
}

}  // namespace qov
