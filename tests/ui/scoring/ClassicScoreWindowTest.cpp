#include "domain/paint/WinColor.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/LegRecording.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovRestore.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/EventLoopHolds.h"
#include "tests/support/TestPrinters.h"
#include "tests/ui/scoring/FakeSoundOutput.h"
#include "tests/ui/scoring/NullSinkServer.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "tests/ui/support/TypedKeys.h"
#include "ui/games/Autoplay.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/QtSoundPlayer.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/stats/MatchStatsScreen.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/StatusBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int kAnna = 1;
constexpr int kBert = 2;

// A classic window with a singles match between Anna (left) and Bert, who
// starts as the scripted answer says, played by typing into its input box.
class ClassicWindowTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Frm = new TfrmMain;
    }

    void TearDown() override
    {
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) { return qobject_cast<const TfrmStats*>(AWindow); });
        delete Frm.data();
        MatchDatabaseTest::TearDown();
    }

    // The match log row and both sheets of a match of 501 (sets are played
    // with ABestOfSets above 0) in the shown window.
    void InitSheets(const QString& ATitle, int AMatchType, int ABestOfLegs, int ABestOfSets = 0)
    {
        const int game = ABestOfSets > 0 ? 1 : 0;
        Match = CreateMatchlogEntry(ATitle, AMatchType, 501, QDateTime::currentDateTime(), 0, game, false, Db()).value();
        ASSERT_GT(Match, 0);
        Frm->resize(1280, 800);
        Frm->show();
        for (TScoreGrid* grid : {Frm->strScore1, Frm->strScore2}) {
            ScoreSheet& sheet = grid->Sheet();
            sheet.InitNewMatch();
            sheet.InitMatch(501, game, AMatchType, 0, ABestOfLegs, ABestOfSets, false, ABestOfSets > 0,
                            grid == Frm->strScore1);
            sheet.InitNewLeg();
            sheet.SetMatchID(Match);
        }
    }

    // What the opener does: the match log row, both sheets, the starter.
    void Open(int ABestOfLegs, int ABestOfSets = 0)
    {
        InitSheets(u"Anna v Bert"_s, 0, ABestOfLegs, ABestOfSets);
        Left().SetPlayerId(kAnna);
        Left().SetPlayerName(u"Anna"_s);
        Right().SetPlayerId(kBert);
        Right().SetPlayerName(u"Bert"_s);
        Script().Choose(0);  // "Left side" starts
        Frm->StartMatch();
    }

    // A pairs match: pair 100 (players 1 and 2) on the left, who starts,
    // against pair 200 (players 3 and 4).
    void OpenPairs(int ABestOfLegs)
    {
        InitSheets(u"Pair A v Pair B"_s, 1, ABestOfLegs);
        Left().SetPlayerId(100);
        Left().SetPairPlayer1(1);
        Left().SetPairPlayer2(2);
        Right().SetPlayerId(200);
        Right().SetPairPlayer1(3);
        Right().SetPairPlayer2(4);
        Script().Choose(0);
        Frm->StartMatch();
    }

    ScoreSheet& Left() { return Frm->strScore1->Sheet(); }
    ScoreSheet& Right() { return Frm->strScore2->Sheet(); }

    // The operator types a visit and presses Enter.
    void Type(const QString& AText)
    {
        QTest::keyClicks(Frm->txtInput, AText);
        QTest::keyClick(Frm->txtInput, Qt::Key_Return);
    }
    void Checkout(const QString& AText, int ADarts)
    {
        Script().Darts(ADarts);
        Type(AText);
    }
    void Undo() { QTest::keyClick(Frm->txtInput, Qt::Key_Minus); }

    struct Stats {
        qint64 Points = 0, Darts = 0, LegsPlayed = 0, Legswon = 0;
        bool operator==(const Stats&) const = default;
    };
    Stats Row(int APlayer)
    {
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, APlayer}));
        if (query->RecordCount() == 0)
            return {};
        return {query->AsInt64(u"Points"_s), query->AsInt64(u"Darts"_s), query->AsInt64(u"LegsPlayed"_s),
                query->AsInt64(u"Legswon"_s)};
    }
    // The checkouts of the match as "player:darts:outshot:leg" in order.
    QStringList Checkouts()
    {
        QStringList rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT * FROM DartsOut WHERE MatchId=? ORDER BY Id"_s, {Match}));
        for (query->First(); !query->Eof(); query->Next())
            rows << u"%1:%2:%3:%4"_s.arg(query->AsInteger(u"PlayerId"_s))
                        .arg(query->AsInteger(u"Darts"_s))
                        .arg(query->AsInteger(u"Outshot"_s))
                        .arg(query->AsInteger(u"LegNum"_s));
        return rows;
    }
    qint64 SavedLegs() { return Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {Match}); }
    QString Result()
    {
        return u"%1-%2"_s.arg(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {Match}))
            .arg(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {Match}));
    }
    // The strip's legs and whose turn the arrows show.
    QString Strip()
    {
        const TQovTopPanelData& strip = Frm->panTop->Data();
        return u"%1-%2"_s.arg(strip.Legs.Leftvalue()).arg(strip.Legs.Rightvalue());
    }
    int ArrowTag(QLabel* AArrow) { return AArrow->property("Tag").toInt(); }
    // The backup holds both sheets as they stand; a finished match has none.
    void CheckBackup()
    {
        TQovRestore state;
        const bool kept = state.Load(Match, Db()).valueOr(false);
        if (MatchFinished(Left(), Right())) {
            EXPECT_FALSE(kept) << "a finished match is no longer resumable";
            return;
        }
        ASSERT_TRUE(kept);
        EXPECT_EQ(state.Leftside.Legs, Left().LegsWon());
        EXPECT_EQ(state.Rightside.Legs, Right().LegsWon());
        EXPECT_EQ(state.Leftside.Pointsleft, Left().PointsLeft());
        EXPECT_EQ(state.Rightside.Pointsleft, Right().PointsLeft());
        EXPECT_EQ(state.Side, !Frm->Side());
    }

    QPointer<TfrmMain> Frm;
    int Match = 0;
};

}  // namespace

TEST_F(ClassicWindowTest, OpensAsTheClassicWindowWithAllItsParts)
{
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        Frm->resize(size);
        Frm->show();
        EXPECT_EQ(Frm->property("Tag").toInt(), 1);
        EXPECT_EQ(Frm->panTop->geometry(), QRect(0, 0, size.width(), Frm->Layout().Top.height()));
        EXPECT_EQ(Frm->panScoreL->geometry(), Frm->Layout().ScoreL);
        EXPECT_EQ(Frm->panScoreR->geometry(), Frm->Layout().ScoreR);
        EXPECT_EQ(Frm->strScore1->parentWidget(), Frm->panScoreL);
        EXPECT_EQ(Frm->strScore2->parentWidget(), Frm->panScoreR);
        EXPECT_TRUE(Frm->panDataLeft->isVisible());
        EXPECT_TRUE(Frm->panDataRight->isVisible());
        EXPECT_EQ(Frm->panDataLeft->geometry().left(), 0);
        EXPECT_EQ(Frm->panDataRight->geometry().right(), size.width() - 1);
        EXPECT_TRUE(Frm->txtInput->isVisible());
        EXPECT_GT(Frm->txtInput->geometry().left(), Frm->panScoreL->geometry().right());
        EXPECT_LT(Frm->txtInput->geometry().right(), Frm->panScoreR->geometry().left());
        EXPECT_EQ(Frm->stBar->geometry().bottom(), size.height() - 1);
        EXPECT_EQ(Frm->panScoreL->geometry().bottom() + 1, Frm->stBar->geometry().top());
        EXPECT_EQ(Frm->stBar->PanelCount(), 5);
        EXPECT_FALSE(Frm->Arrow1->pixmap().isNull());
    }
    // The status bar and the checkout strips stay readable on the dark
    // window and on the frame of either side.
    const auto readable = [](const QWidget* AWidget) {
        const QPalette& colours = AWidget->palette();
        return std::abs(colours.color(QPalette::Window).lightness() - colours.color(QPalette::WindowText).lightness())
            > 100;
    };
    for (const bool side : {false, true}) {
        Frm->Sett_pil(side, false);
        for (const QWidget* text : {static_cast<QWidget*>(Frm->stBar), static_cast<QWidget*>(Frm->panShotL),
                                    static_cast<QWidget*>(Frm->panShotR)})
            EXPECT_TRUE(readable(text)) << text->metaObject()->className() << " side " << side;
    }
}

TEST_F(ClassicWindowTest, TurnArrowsAndFramesShowTheSideToThrowAtEverySize)
{
    const int window = Setting::BgroundMainM.Read();
    const int border = Setting::Bordercolour.Read();
    ASSERT_NE(window, border);
    const auto picture = [](const QLabel* AArrow) {
        return AArrow->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto drawn = [window](bool AKeepDirection, bool AFilled, int ASize) {
        return QPixmap::fromImage(DrawArrowBitmap(AKeepDirection, AFilled, ASize, window))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    Frm->show();
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1280, 800)}) {
        Frm->resize(size);
        QApplication::processEvents();
        const int arrow = Frm->Layout().Arrow1.width();
        for (const bool rightThrows : {false, true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 wide, right throws %2").arg(size.width()).arg(rightThrows).toStdString());
            Frm->Sett_pil(rightThrows, false);
            EXPECT_EQ(picture(Frm->Arrow1), drawn(false, !rightThrows, arrow));
            EXPECT_EQ(picture(Frm->arrow2), drawn(true, rightThrows, arrow));
            // The band around each sheet in its side's colour.
            EXPECT_EQ(Frm->panScoreL->grab().toImage().pixelColor(1, 1), WinColor(rightThrows ? window : border));
            EXPECT_EQ(Frm->panScoreR->grab().toImage().pixelColor(1, 1), WinColor(rightThrows ? border : window));
        }
    }
}

TEST_F(ClassicWindowTest, OpensMaximisedWhenThePreferencesOrTheLastWindowSaySo)
{
    struct Case {
        const char* name;
        bool preference;
        int lastState;
        bool maximised;
    };
    const Case cases[] = {
        {"neither", false, 0, false},
        {"\"Start score sheet maximized\"", true, 0, true},
        {"the last window closed maximised", false, 2, true},
        {"one closed minimised opens normal", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setting::ShowMaximizedScoreSheet.Write(c.preference);
        Setting::WMs.Write(c.lastState);
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        auto* window = new TfrmMain;
        ShowScoreWindow(window, &area, window->OpeningState());
        QMdiSubWindow* child = area.subWindowList().value(0);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->isMaximized(), c.maximised);
        // Closing remembers the state for the next window.
        child->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Setting::WMs.Read(), c.maximised ? 2 : 0);
    }
    // A window of its own opens the same way.
    Setting::ShowMaximizedScoreSheet.Write(true);
    auto* window = new TfrmMain;
    ShowScoreWindow(window, nullptr, window->OpeningState());
    EXPECT_TRUE(window->isMaximized());
    delete window;
}

TEST_F(ClassicWindowTest, TheComputersDartSoundFollowsThePreference)
{
    for (const bool dunk : {false, true}) {
        Setting::Dunksound.Write(dunk);
        TfrmMain window;
        EXPECT_EQ(window.Autoplay().apAutoplay->Enabledunk(), dunk);
    }
}

TEST_F(ClassicWindowTest, ADoubleClickOnTheInputEntersItsNumberAsThePointsLeft)
{
    Open(3);
    const auto doubleClick = [this] {
        const QPointF at(5, 5);
        QMouseEvent click(QEvent::MouseButtonDblClick, at, Frm->txtInput->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frm->txtInput, &click);
    };
    doubleClick();
    EXPECT_EQ(Left().PointsLeft(), 501) << "an empty input enters nothing";
    EXPECT_FALSE(Frm->Side());
    QTest::keyClicks(Frm->txtInput, u"401"_s);
    doubleClick();
    EXPECT_EQ(Left().PointsLeft(), 401);
    EXPECT_EQ(Row(kAnna).Points, 100);
    EXPECT_TRUE(Frm->txtInput->text().isEmpty());
    QTest::keyClicks(Frm->txtInput, u"381"_s);
    doubleClick();
    EXPECT_EQ(Right().PointsLeft(), 381);
    EXPECT_EQ(Row(kBert).Points, 120);
    EXPECT_EQ(Frm->txtInput->maxLength(), 3) << "the operator still types three characters";
}

TEST_F(ClassicWindowTest, AFunctionKeyEntersTheScoreStoredForIt)
{
    Exec(u"UPDATE Fkeys SET Keyvalue=0 WHERE Fkey=112 AND Shift=0"_s);
    Exec(u"UPDATE Fkeys SET Keyvalue=60 WHERE Fkey=113 AND Shift=0"_s);
    Exec(u"DELETE FROM Fkeys WHERE Fkey=114 AND Shift=0"_s);
    SendMessage(Frm, msg::scorewindow::FkeysChanged, 0, 0);
    Open(3);
    QTest::keyClick(Frm->txtInput, Qt::Key_F3);
    EXPECT_FALSE(Frm->Side()) << "a key without a stored score enters nothing";
    QTest::keyClick(Frm->txtInput, Qt::Key_F1);
    EXPECT_TRUE(Frm->Side()) << "a stored 0 is a visit of 0";
    EXPECT_EQ(Left().PointsLeft(), 501);
    EXPECT_EQ(Row(kAnna).Darts, 3);
    QTest::keyClick(Frm->txtInput, Qt::Key_F2);
    EXPECT_EQ(Right().PointsLeft(), 441);
}

TEST_F(ClassicWindowTest, TheStarterGetsTheArrowAndTheFrame)
{
    Open(3);
    EXPECT_FALSE(Frm->Side());
    EXPECT_EQ(ArrowTag(Frm->Arrow1), 1);
    EXPECT_EQ(ArrowTag(Frm->arrow2), 0);
    EXPECT_EQ(Frm->panTop->Data().Bulletside, TQovPanelSide::pasLeft);
    EXPECT_EQ(Frm->windowTitle(), u"Anna v Bert"_s);
    EXPECT_EQ(Frm->stBar->PanelText(2), Left().GetBestOfLegSetsText());
    // Clicking an arrow before the first dart swaps the starter.
    QTest::mouseClick(Frm->arrow2, Qt::LeftButton);
    EXPECT_TRUE(Frm->Side());
    EXPECT_EQ(ArrowTag(Frm->arrow2), 1);
    EXPECT_EQ(Frm->panTop->Data().Bulletside, TQovPanelSide::pasRight);
    EXPECT_FALSE(Left().StartedMatch());
}

// Counts the paint events of every widget, and the widgets that take the
// focus, while it lives.
class PaintsAndFocus final : public QObject {
public:
    PaintsAndFocus()
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ANow) { Focused << ANow; });
    }
    ~PaintsAndFocus() override { qApp->removeEventFilter(this); }
    PaintsAndFocus(const PaintsAndFocus&) = delete;
    PaintsAndFocus& operator=(const PaintsAndFocus&) = delete;

    int Paints(const QObject* AWidget) const { return FPaints.value(AWidget); }
    QList<QWidget*> Focused;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            ++FPaints[AWatched];
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    QHash<const QObject*, int> FPaints;
};

TEST_F(ClassicWindowTest, ATypedVisitPaintsWhatItChangedOnceAndKeepsTheFocusInTheInput)
{
    Open(3);
    QCoreApplication::processEvents();
    QTest::keyClicks(Frm->txtInput, u"60"_s);
    QCoreApplication::processEvents();
    const PaintsAndFocus seen;
    QTest::keyClick(Frm->txtInput, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(Left().PointsLeft(), 441);

    // The thrower's sheet, column and average on the strip, each painted
    // once when the visit is in.
    EXPECT_EQ(seen.Paints(Frm->strScore1->viewport()), 1);
    EXPECT_EQ(seen.Paints(Frm->panDataLeft), 1);
    EXPECT_EQ(seen.Paints(Frm->panTop), 1);
    // Nothing changed on the other side's sheet and column or in the status
    // bar.
    EXPECT_EQ(seen.Paints(Frm->strScore2->viewport()), 0);
    EXPECT_EQ(seen.Paints(Frm->panDataRight), 0);
    EXPECT_EQ(seen.Paints(Frm->stBar), 0);
    for (int panel = 0; panel < Frm->stBar->PanelCount(); ++panel)
        EXPECT_EQ(seen.Paints(Frm->stBar->Panel(panel)), 0) << "status panel " << panel;
    // While the visit is entered the input holds no focus, and no other
    // control takes it.
    for (QWidget* focused : seen.Focused)
        EXPECT_TRUE(focused == nullptr || focused == Frm->txtInput) << focused->metaObject()->className();
    EXPECT_TRUE(Frm->txtInput->hasFocus());
}

TEST_F(ClassicWindowTest, AMinimisedWindowMarksTheTurnWithoutAMessage)
{
    Open(3);
    Frm->showMinimized();
    Script().ClearShown();
    Frm->Sett_pil(true, false);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(ArrowTag(Frm->arrow2), 1);
    EXPECT_EQ(ArrowTag(Frm->Arrow1), 0);
}

TEST_F(ClassicWindowTest, ABestOfThreeLegsMatchTypedVisitByVisit)
{
    Open(3);
    // Leg 1: Anna starts and checks out 141 with her ninth dart.
    Type(u"180"_s);
    EXPECT_TRUE(Frm->Side()) << "the turn passes";
    EXPECT_EQ(ArrowTag(Frm->arrow2), 1);
    EXPECT_EQ(Frm->txtInput->text(), QString());
    Type(u"60"_s);
    Type(u"180"_s);
    Type(u"100"_s);
    EXPECT_EQ(Right().PointsLeft(), 341);
    EXPECT_EQ(Frm->panShotL->text().isEmpty(), false) << "141 can be checked out";
    Checkout(u"141"_s, 3);
    EXPECT_EQ(Row(kAnna), (Stats{501, 9, 1, 1}));
    EXPECT_EQ(Row(kBert), (Stats{160, 6, 1, 0}));
    EXPECT_EQ(Checkouts(), QStringList{u"1:9:141:1"_s});
    EXPECT_EQ(SavedLegs(), 2);
    EXPECT_EQ(Result(), u"1-0"_s);
    EXPECT_EQ(Strip(), u"1-0"_s);
    EXPECT_EQ(Frm->stBar->PanelText(4), u"9"_s);
    CheckBackup();
    EXPECT_TRUE(Frm->Side()) << "Bert starts leg 2";
    EXPECT_EQ(Frm->panTop->Data().Bulletside, TQovPanelSide::pasRight);

    // Leg 2: Bert checks out 81 with two darts of his fourth visit.
    Type(u"100"_s);
    Type(u"60"_s);
    Type(u"140"_s);
    Type(u"45"_s);
    Type(u"180"_s);
    Type(u"100"_s);
    const Stats annaBefore = Row(kAnna);
    const Stats bertBefore = Row(kBert);
    Checkout(u"L0"_s, 2);  // Bert enters the points left after his checkout
    EXPECT_EQ(Row(kAnna), (Stats{706, 18, 2, 1}));
    EXPECT_EQ(Row(kBert), (Stats{661, 17, 2, 1}));
    EXPECT_EQ(Checkouts(), (QStringList{u"1:9:141:1"_s, u"2:11:81:2"_s}));
    EXPECT_EQ(SavedLegs(), 4);
    EXPECT_EQ(Result(), u"1-1"_s);
    EXPECT_EQ(Strip(), u"1-1"_s);
    CheckBackup();

    // The minus key right after the leg end takes the whole leg end back.
    Undo();
    EXPECT_EQ(Row(kAnna), annaBefore);
    EXPECT_EQ(Row(kBert), bertBefore);
    EXPECT_EQ(Checkouts(), QStringList{u"1:9:141:1"_s});
    EXPECT_EQ(SavedLegs(), 2);
    EXPECT_EQ(Result(), u"1-0"_s);
    EXPECT_EQ(Strip(), u"1-0"_s);
    EXPECT_EQ(Right().PointsLeft(), 81);
    EXPECT_TRUE(Frm->Side()) << "Bert throws his checkout again";
    CheckBackup();
    Checkout(u"81"_s, 2);
    EXPECT_EQ(Row(kBert), (Stats{661, 17, 2, 1}));
    EXPECT_EQ(Result(), u"1-1"_s);
    EXPECT_FALSE(Frm->Side()) << "Anna starts leg 3";

    // Leg 3 decides the match; the statistics screen follows.
    EXPECT_EQ(Frm->StatsScreen(), nullptr);
    Type(u"180"_s);
    Type(u"100"_s);
    Type(u"180"_s);
    Type(u"100"_s);
    Checkout(u"141"_s, 3);
    EXPECT_EQ(Row(kAnna), (Stats{1207, 27, 3, 2}));
    EXPECT_EQ(Row(kBert), (Stats{861, 23, 3, 1}));
    EXPECT_EQ(Result(), u"2-1"_s);
    EXPECT_EQ(Strip(), u"2-1"_s);
    EXPECT_EQ(Frm->stBar->PanelText(4), u"9,11,9"_s);

    TfrmStats* screen = Frm->StatsScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->blPlayers->Caption(), u"ANNA * BERT"_s);
    EXPECT_EQ(screen->labLegs->Caption(), u"2-1"_s);
    EXPECT_EQ(screen->labLegs->HeaderText(), u"LEGS"_s);
    EXPECT_EQ(screen->blAve1->Caption(), u"44.70"_s);
    EXPECT_EQ(screen->blAve2->Caption(), u"37.43"_s);
    EXPECT_EQ(screen->txtMax1->Caption(), u"4"_s);
    EXPECT_EQ(screen->txtMax2->Caption(), u"1"_s);
    EXPECT_EQ(screen->txtTon1->Caption(), u"1"_s);
    EXPECT_EQ(screen->txtTon2->Caption(), u"4"_s);
    EXPECT_EQ(screen->txtTonPl1->Caption(), u"2"_s);
    EXPECT_EQ(screen->txtTonpl2->Caption(), u"1"_s);
    EXPECT_EQ(screen->labLW1->Caption(), u"0"_s);
    EXPECT_EQ(screen->labLw2->Caption(), u"0"_s);
    EXPECT_TRUE(screen->labLW1->isVisible());
}

TEST_F(ClassicWindowTest, AFailedLegEndStoresNothingAndKeepsTheCheckoutToEnterAgain)
{
    Open(3);
    Type(u"180"_s);
    Type(u"60"_s);
    Type(u"180"_s);
    Type(u"100"_s);
    const Stats annaBefore = Row(kAnna);
    {
        const auto lock = HoldWriteLock();
        Script().ClearShown();
        Checkout(u"141"_s, 3);
        ASSERT_EQ(Script().MessageTexts().size(), 1) << "the operator is told once";
        EXPECT_EQ(Row(kAnna), annaBefore);
        EXPECT_TRUE(Checkouts().isEmpty());
        EXPECT_EQ(SavedLegs(), 0);
        EXPECT_EQ(Result(), u"0-0"_s);
        EXPECT_EQ(Left().PointsLeft(), 141) << "the sheet stands before the checkout";
        EXPECT_EQ(Left().LegsWon(), 0);
        EXPECT_EQ(Strip(), u"0-0"_s);
        EXPECT_FALSE(Frm->Side()) << "Anna still throws";
    }
    Checkout(u"141"_s, 3);
    EXPECT_EQ(Row(kAnna), (Stats{501, 9, 1, 1}));
    EXPECT_EQ(Checkouts(), QStringList{u"1:9:141:1"_s});
    EXPECT_EQ(Result(), u"1-0"_s);
}

TEST_F(ClassicWindowTest, UndoFromTheMainWindowAndANonNumberInTheInput)
{
    Open(3);
    Type(u"140"_s);
    Type(u"100"_s);
    EXPECT_TRUE(Frm->LastSide());
    SendMessage(Frm, msg::scorewindow::UndoVisit, 0, 1);
    SendMessage(Frm, msg::scorewindow::TurnAfterUndo, 0, 1);
    EXPECT_EQ(Right().PointsLeft(), 501);
    EXPECT_EQ(Row(kBert), Stats{});
    EXPECT_TRUE(Frm->Side()) << "Bert throws again";
    EXPECT_EQ(ArrowTag(Frm->arrow2), 1);

    Script().ClearShown();
    Frm->txtInput->setText(u"L"_s);
    QTest::keyClick(Frm->txtInput, Qt::Key_Return);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u" is not a valid score !"_s});
    EXPECT_EQ(Right().PointsLeft(), 501);
}

// The first key of a new window that the box refuses: one message for it.
TEST_F(ClassicWindowTest, ARefusedEntryIsToldOnce)
{
    Open(3);
    Script().ClearShown();
    QTest::keyClicks(Frm->txtInput, u"L"_s);
    QTest::keyClick(Frm->txtInput, Qt::Key_Return);
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown().front().text, u" is not a valid score !"_s);
    EXPECT_EQ(Left().PointsLeft(), 501);
    EXPECT_EQ(Frm->txtInput->text(), u"L"_s);
    // The box keeps the focus and takes the next visit.
    EXPECT_EQ(Frm->focusWidget(), Frm->txtInput);
    Frm->txtInput->clear();
    Type(u"60"_s);
    EXPECT_EQ(Left().PointsLeft(), 441);
}

TEST_F(ClassicWindowTest, AFinishedMatchCannotBeResumedUntilItsWinningVisitIsUndone)
{
    Open(1);
    Type(u"180"_s);
    CheckBackup();
    for (const char16_t* visit : {u"26", u"180", u"26"})
        Type(QString::fromUtf16(visit));
    Checkout(u"141"_s, 3);
    ASSERT_EQ(Result(), u"1-0"_s);
    TQovRestore state;
    EXPECT_FALSE(state.Load(Match, Db()).valueOr(true));
    TQovRestorematch restorable(Db());
    QVector<TQovListItem> listed;
    restorable.Fillrestorelist(listed);
    EXPECT_TRUE(listed.isEmpty());
    Undo();
    CheckBackup();
    restorable.Fillrestorelist(listed);
    EXPECT_EQ(listed.size(), 1);
}

TEST_F(ClassicWindowTest, AnUndoneVisitLeavesNoLegAverageBehind)
{
    Open(3);
    Type(u"100"_s);
    Type(u"60"_s);
    const TQovTopPanelData& strip = Frm->panTop->Data();
    const QString anna = strip.Legaverages.Leftvalue;
    ASSERT_NE(strip.Legaverages.Rightvalue, u"0.00"_s);
    Undo();
    EXPECT_EQ(strip.Legaverages.Rightvalue, u"0.00"_s);
    EXPECT_EQ(strip.Legaverages.Leftvalue, anna);
    Undo();
    EXPECT_EQ(strip.Legaverages.Leftvalue, u"0.00"_s);
}

TEST_F(ClassicWindowTest, ACorrectionRewritesTheVisitAndItsStatistics)
{
    Open(3);
    Type(u"45"_s);
    Type(u"60"_s);
    Script().Number(85);
    const QRect cell(0, 0, Frm->strScore1->ColWidth(), Frm->strScore1->RowHeight());
    QTest::mouseClick(Frm->strScore1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Left().PointsLeft(), 416);
    EXPECT_EQ(Row(kAnna), (Stats{85, 3, 0, 0}));
    CheckBackup();
}

TEST_F(ClassicWindowTest, APairsMatchCreditsBothPartnersAndStoresTheLegOfThePair)
{
    OpenPairs(1);
    for (const char16_t* visit : {u"180", u"26", u"100", u"26", u"81", u"26"})
        Type(QString::fromUtf16(visit));
    Checkout(u"140"_s, 3);
    EXPECT_EQ(Row(1).Points + Row(2).Points, 501);
    EXPECT_GT(Row(1).Points, 0);
    EXPECT_GT(Row(2).Points, 0);
    EXPECT_EQ(Row(3).Points + Row(4).Points, 78);
    for (const int player : {1, 2, 3, 4})
        EXPECT_EQ(Row(player).LegsPlayed, 1) << player;
    EXPECT_EQ(Row(1).Legswon, 1) << "both partners of the pair won the leg";
    EXPECT_EQ(Row(2).Legswon, 1);
    EXPECT_EQ(Row(3).Legswon + Row(4).Legswon, 0);
    EXPECT_EQ(Checkouts().size(), 1);
    EXPECT_EQ(SavedLegs(), 2);
    EXPECT_EQ(Result(), u"1-0"_s);
    ASSERT_NE(Frm->StatsScreen(), nullptr) << "the match is over";
}

TEST_F(ClassicWindowTest, TheBreakOfTheLastLegCountsOnTheStatisticsScreen)
{
    OpenPairs(3);
    // Leg 1: the left pair throws first and wins, no break.
    for (const char16_t* visit : {u"180", u"26", u"180", u"26"})
        Type(QString::fromUtf16(visit));
    Checkout(u"141"_s, 3);
    ASSERT_EQ(Frm->panDataLeft->Data().Value(TQovBoxpos::bpLwat), 0);
    // Leg 2, the last: the right pair throws first and the left pair breaks.
    for (const char16_t* visit : {u"26", u"180", u"26", u"180", u"26"})
        Type(QString::fromUtf16(visit));
    Checkout(u"141"_s, 3);
    EXPECT_EQ(Result(), u"2-0"_s);
    EXPECT_EQ(Frm->panDataLeft->Data().Value(TQovBoxpos::bpLwat), 1);
    ASSERT_NE(Frm->StatsScreen(), nullptr);
    EXPECT_EQ(Frm->StatsScreen()->labLW1->Caption(), u"1"_s);
    EXPECT_EQ(Frm->StatsScreen()->labLw2->Caption(), u"0"_s);
}

TEST_F(ClassicWindowTest, ThrowsAtDoublesAreAskedAfterAFinishAndCountWithTheirVisit)
{
    Setting::DartsOnDoubles.Write(true);
    delete Frm.data();
    Frm = new TfrmMain;
    Open(1);
    const auto hits = [this] {
        return u"%1/%2"_s.arg(Number(u"SELECT ThrowsOnDouble FROM Hits WHERE MatchId=? AND PlayerId=?"_s,
                                     {Match, kAnna}))
            .arg(Number(u"SELECT Hits FROM Hits WHERE MatchId=? AND PlayerId=?"_s, {Match, kAnna}));
    };
    const auto answer = [this](const QString& AThrows) {
        QTest::keyClicks(Frm->numThrows, AThrows);
        QTest::keyClick(Frm->numThrows, Qt::Key_Return);
    };
    Type(u"180"_s);
    Type(u"60"_s);
    Type(u"180"_s);
    Type(u"100"_s);
    EXPECT_FALSE(Frm->panHitsond->isVisible()) << "not asked above 50 left";
    // From 141, a three-dart finish, down to 40: one dart can have gone at a double.
    Type(u"101"_s);
    ASSERT_TRUE(Frm->panHitsond->isVisible());
    EXPECT_EQ(Frm->numThrows->value(), 1);
    EXPECT_TRUE(Frm->imgLeft->isVisibleTo(Frm->panHitsond));
    EXPECT_FALSE(Frm->imgRight->isVisibleTo(Frm->panHitsond));
    EXPECT_EQ(Frm->focusWidget(), Frm->numThrows);
    // The panel keeps the keyboard: a click on the input leaves the focus in
    // it, the input takes no visit, its plus key goes back to the panel.
    QTest::mouseClick(Frm->windowHandle(), Qt::LeftButton, {},
                      Frm->txtInput->mapTo(Frm.data(), Frm->txtInput->rect().center()));
    EXPECT_EQ(Frm->focusWidget(), Frm->numThrows);
    Type(u"60"_s);
    EXPECT_EQ(Right().PointsLeft(), 341);
    Frm->txtInput->setFocus();
    QTest::keyClick(Frm->txtInput, Qt::Key_Plus);
    EXPECT_EQ(Frm->focusWidget(), Frm->numThrows);
    answer(u"1"_s);
    EXPECT_FALSE(Frm->panHitsond->isVisible());
    EXPECT_EQ(Frm->focusWidget(), Frm->txtInput);
    EXPECT_EQ(hits(), u"1/0"_s);

    Type(u"60"_s);
    EXPECT_FALSE(Frm->panHitsond->isVisible()) << "Bert is far from a finish";
    // The checkout of 40 with the second dart ends the match; its statistics
    // wait for the throws at the double.
    Checkout(u"40"_s, 2);
    ASSERT_TRUE(Frm->panHitsond->isVisible());
    EXPECT_EQ(Frm->numThrows->value(), 3);
    EXPECT_EQ(Frm->StatsScreen(), nullptr);
    answer(u"2"_s);
    EXPECT_EQ(hits(), u"3/1"_s);
    ASSERT_NE(Frm->StatsScreen(), nullptr);

    // Undoing the checkout takes its throws at the double back too; 0 closes
    // the panel without saving.
    Undo();
    EXPECT_EQ(hits(), u"1/0"_s);
    Checkout(u"40"_s, 1);
    ASSERT_TRUE(Frm->panHitsond->isVisible());
    answer(u"0"_s);
    EXPECT_FALSE(Frm->panHitsond->isVisible());
    EXPECT_EQ(hits(), u"1/0"_s);
}

TEST_F(ClassicWindowTest, SwappingTheSidesBeforeTheFirstVisit)
{
    Exec(u"INSERT INTO Players (Id, Name) VALUES (1, 'Anna Berg'), (2, 'Bert Dahl')"_s);
    Open(3);
    Frm->cmdSwitch->show();
    // Cancel keeps the sides.
    Script().Choose(1);
    QTest::mouseClick(Frm->cmdSwitch, Qt::LeftButton);
    EXPECT_EQ(Left().PlayerId(), kAnna);

    // Anna's flag goes to the right with her; Bert has none.
    QPixmap flag(12, 8);
    flag.fill(Qt::red);
    Frm->panTop->Picleft = flag;
    Script().ClearShown();
    Script().Choose(0);
    QTest::mouseClick(Frm->cmdSwitch, Qt::LeftButton);
    EXPECT_TRUE(Frm->panTop->Picleft.isNull());
    EXPECT_EQ(Frm->panTop->Picright.cacheKey(), flag.cacheKey());
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown().front().text, u"Swap side ?"_s);
    EXPECT_EQ(Left().PlayerId(), kBert);
    EXPECT_EQ(Right().PlayerId(), kAnna);
    EXPECT_EQ(Frm->panTop->Data().Players.Leftvalue, u"Bert"_s);
    EXPECT_EQ(Frm->windowTitle(), u"Bert Dahl v Anna Berg"_s);
    auto query = Query();
    ASSERT_TRUE(query->Open(u"SELECT * FROM Matchlog WHERE Id=?"_s, {Match}));
    EXPECT_EQ(query->AsString(u"Title"_s), u"Bert Dahl v Anna Berg"_s);

    // The first visit counts for Bert on the left, and the button goes.
    Type(u"100"_s);
    EXPECT_EQ(Row(kBert).Points, 100);
    EXPECT_FALSE(Frm->cmdSwitch->isVisible());
}

TEST_F(ClassicWindowTest, TheCallerAnnouncesEachVisitAndTheGameShot)
{
    // Records what would sound: the file's base name, "+wait" when waited for.
    class RecordingPlayer final : public TSoundPlayer {
    public:
        explicit RecordingPlayer(QStringList& APlayed) : FPlayed(APlayed) {}
        void Play(const QString& AFile, bool AWait) override
        {
            FPlayed << QFileInfo(AFile).completeBaseName() + (AWait ? u"+wait"_s : QString());
        }

    private:
        QStringList& FPlayed;
    };
    const QString program = TempPath(u"program"_s) + u'/';
    QDir().mkpath(program + u"qovsound"_s);
    SetProgramFolder(program);
    for (const QString& name : {u"an_100"_s, u"an_60"_s, u"180"_s, u"yr_141"_s, u"gl_1"_s, u"Player1"_s}) {
        QFile file(SoundFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SetSoundOn(true);
    delete Frm.data();
    Frm = new TfrmMain;
    QStringList played;
    Frm->SetSoundPlayer(std::make_unique<RecordingPlayer>(played));
    Open(3);

    Type(u"180"_s);
    EXPECT_EQ(played, QStringList{u"180"_s});
    played.clear();
    Type(u"60"_s);
    Type(u"180"_s);
    played.clear();
    // Bert's visit leaves Anna on a finish: her points required follow.
    Type(u"100"_s);
    EXPECT_EQ(played, (QStringList{u"an_100+wait"_s, u"Player1+wait"_s, u"yr_141"_s}));
    played.clear();
    Checkout(u"141"_s, 3);
    EXPECT_EQ(played, (QStringList{u"gl_1+wait"_s, u"Player1"_s})) << "game shot, first leg, the left player";
    SetProgramFolder(QString());
}

// A sound device that does not work (nothing starts, or nothing stops): the
// window only queues the calls, the box takes every next visit, and the
// worker cuts each sound at its limits, in the order queued.
TEST_F(ClassicWindowTest, TheCallerOnASoundDeviceThatDoesNotWorkHoldsNoKey)
{
    const QString program = TempPath(u"program"_s) + u'/';
    QDir().mkpath(program + u"qovsound"_s);
    SetProgramFolder(program);
    const QStringList sounds{u"an_100"_s, u"an_60"_s,   u"an_140"_s,  u"an_45"_s, u"180"_s,
                             u"an_85"_s,  u"Player1"_s, u"Player2"_s, u"yr_81"_s};
    for (const QString& name : sounds)
        ASSERT_TRUE(WriteSilentWave(SoundFile(name), 30));
    SetSoundOn(true);
    for (const FakeSoundOutput::TBehaviour device :
         {FakeSoundOutput::TBehaviour::NeverStarts, FakeSoundOutput::TBehaviour::NeverStops}) {
        delete Frm.data();
        Frm = new TfrmMain;
        FakeSoundOutput::TLog log;
        auto player = std::make_unique<TQtSoundPlayer>(std::make_unique<FakeSoundOutput>(device, log),
                                                       TSoundWaitLimits{10ms, 10ms});
        const TQtSoundPlayer& queue = *player;
        Frm->SetSoundPlayer(std::move(player));
        Open(3);
        for (const QString& visit : {u"100"_s, u"60"_s, u"140"_s, u"45"_s, u"180"_s, u"85"_s}) {
            Type(visit);
            EXPECT_TRUE(Frm->txtInput->isEnabled()) << visit.toStdString();
            EXPECT_EQ(Frm->focusWidget(), Frm->txtInput) << visit.toStdString();
        }
        EXPECT_EQ(Left().PointsLeft(), 81);
        EXPECT_EQ(Right().PointsLeft(), 311);
        QTRY_VERIFY_WITH_TIMEOUT(!queue.Busy(), 30000);
        // Every sound that was started was stopped, in the order of the
        // calls, none on the window's thread.
        const QStringList calls = log.Calls();
        ASSERT_FALSE(calls.isEmpty());
        qsizetype next = 0;
        for (qsizetype i = 0; i < calls.size(); i += 2) {
            ASSERT_TRUE(calls.at(i).startsWith(u"start "_s)) << calls.join(u',').toStdString();
            ASSERT_EQ(calls.value(i + 1), u"stop"_s) << calls.join(u',').toStdString();
            const qsizetype at = sounds.indexOf(calls.at(i).mid(6).chopped(4), next);
            ASSERT_GE(at, next) << calls.join(u',').toStdString();
            next = at;
        }
        for (QThread* thread : log.Threads())
            EXPECT_NE(thread, QThread::currentThread());
    }
    SetProgramFolder(QString());
}

namespace {

// A sound service that accepts a connection and never answers, as a stuck
// sound server does: a socket of the test's own.
class SilentSoundService {
public:
    explicit SilentSoundService(const QString& APath)
    {
        QObject::connect(&FServer, &QLocalServer::newConnection, &FServer, [this] {
            while (FServer.nextPendingConnection())
                ++FConnections;
        });
        FListening = FServer.listen(APath);
    }
    bool Listening() const { return FListening; }
    int Connections() const { return FConnections; }

private:
    // Keeps the connections it takes as its children, open and silent.
    QLocalServer FServer;
    bool FListening = false;
    int FConnections = 0;
};

// The scores of a sheet's visits, in order.
QStringList Scores(const ScoreSheet& ASheet)
{
    QStringList scores;
    for (int row = 0; row < ASheet.RowCount(); ++row)
        if (const QString score = ASheet.Cell(0, row); !score.isEmpty() && score != u"0"_s)
            scores << score;
    return scores;
}

// Keys typed ahead: every key of AText queued for ABox at once, Return for
// a line break.
void TypeAhead(QWidget& ABox, const QString& AText)
{
    for (const QChar c : AText) {
        const bool enter = c == u'\n';
        const int key = enter ? Qt::Key_Return : Qt::Key_0 + c.digitValue();
        const QString text = enter ? u"\r"_s : QString(c);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(&ABox, new QKeyEvent(type, key, Qt::NoModifier, text));
    }
}

}  // namespace

// A stuck sound server (PULSE_SERVER on a socket that accepts and never
// answers): with the caller on, a burst of visits typed at once all count,
// in order, and the window's event loop keeps turning the whole time, also
// after the sound is switched off. The sound library is really asked: the
// silent server takes its connection.
TEST_F(ClassicWindowTest, TheCallerOnASilentSoundServiceNeverHoldsTheWindow)
{
    const QString program = TempPath(u"program"_s) + u'/';
    QDir().mkpath(program + u"qovsound"_s);
    SetProgramFolder(program);
    for (const QString& name : {u"an_100"_s, u"an_60"_s, u"an_140"_s, u"an_45"_s, u"180"_s, u"an_85"_s, u"Player1"_s,
                                u"Player2"_s, u"yr_81"_s, u"an_26"_s, u"an_20"_s})
        ASSERT_TRUE(WriteSilentWave(SoundFile(name), 200));
    const SilentSoundService service(TempPath(u"pulse-native"_s));
    ASSERT_TRUE(service.Listening());
    qputenv("PULSE_SERVER", "unix:" + TempPath(u"pulse-native"_s).toLocal8Bit());
    SetSoundOn(true);
    delete Frm.data();
    Frm = new TfrmMain;
    Open(3);
    ASSERT_TRUE(Frm->On1->isChecked());
    Frm->txtInput->setFocus();

    const qov::test::EventLoopHolds holds;
    TypeAhead(*Frm->txtInput, u"100\n60\n140\n45\n180\n85\n"_s);
    QTRY_COMPARE_WITH_TIMEOUT(Scores(Right()).size(), 3, 30000);
    EXPECT_EQ(Scores(Left()), (QStringList{u"100"_s, u"140"_s, u"180"_s}));
    EXPECT_EQ(Scores(Right()), (QStringList{u"60"_s, u"45"_s, u"85"_s}));
    EXPECT_EQ(Left().PointsLeft(), 81);
    EXPECT_EQ(Right().PointsLeft(), 311);
    QTRY_VERIFY_WITH_TIMEOUT(service.Connections() > 0, 30000);

    // Sound off while the worker waits on the service; the next visits count
    // at once all the same.
    Frm->On1->trigger();
    EXPECT_FALSE(Frm->On1->isChecked());
    TypeAhead(*Frm->txtInput, u"26\n20\n"_s);
    QTRY_COMPARE_WITH_TIMEOUT(Scores(Right()).size(), 4, 30000);
    EXPECT_EQ(Left().PointsLeft(), 55);
    EXPECT_EQ(Right().PointsLeft(), 291);
    EXPECT_LT(holds.Longest(), 3000) << "the longest time the window's event loop was held, in ms";
    qunsetenv("PULSE_SERVER");
    SetProgramFolder(QString());
}

TEST_F(ClassicWindowTest, ABestOfThreeSetsOfThreeLegsMatchTypedVisitByVisit)
{
    Open(3, 3);
    ASSERT_TRUE(Left().IsSetActive());
    EXPECT_TRUE(Frm->panTop->Data().ShowSets);

    // One leg: the winner throws 180, 180 and checks out 141; the loser
    // throws 26 a visit, whoever starts.
    // The deciding leg of a set at level legs brings the tie-break question
    // with its checkout; the operator declines it.
    int legs = 0;
    const auto winLeg = [&](bool ALeftWins, bool ATieBreakAsked) {
        while (Checkouts().size() == legs) {
            const bool winnerThrows = Frm->Side() != ALeftWins;
            const ScoreSheet& sheet = Frm->Side() ? Right() : Left();
            if (!winnerThrows) {
                Type(u"26"_s);
            } else if (sheet.PointsLeft() == 141) {
                if (ATieBreakAsked)
                    Script().Darts(3).Answer(DialogResult::No);
                else
                    Script().Darts(3);
                Type(u"141"_s);
            } else {
                Type(u"180"_s);
            }
        }
        ++legs;
    };
    const auto sets = [this] {
        const TQovTopPanelData& strip = Frm->panTop->Data();
        return u"%1-%2 %3-%4"_s.arg(strip.Sets.Leftvalue()).arg(strip.Sets.Rightvalue())
            .arg(strip.Legs.Leftvalue()).arg(strip.Legs.Rightvalue());
    };
    struct Step {
        bool LeftWins;
        bool TieBreakAsked;
        const char16_t* Strip;   // sets, then legs of the running set
        const char16_t* Result;  // Matchlog: sets won
    };
    const Step steps[] = {{true, false, u"0-0 1-0", u"0-0"},  {true, false, u"1-0 0-0", u"1-0"},
                          {false, false, u"1-0 0-1", u"1-0"}, {true, false, u"1-0 1-1", u"1-0"},
                          {false, true, u"1-1 0-0", u"1-1"}, {true, false, u"1-1 1-0", u"1-1"},
                          {true, false, u"2-1 0-0", u"2-1"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(legs + 1);
        winLeg(step.LeftWins, step.TieBreakAsked);
        EXPECT_EQ(sets(), QString::fromUtf16(step.Strip));
        EXPECT_EQ(Result(), QString::fromUtf16(step.Result));
        EXPECT_EQ(SavedLegs(), 2 * legs);
        EXPECT_EQ(Checkouts().size(), legs);
        EXPECT_EQ(Row(kAnna).LegsPlayed, legs);
        CheckBackup();
    }
    EXPECT_EQ(Row(kAnna).Legswon, 5);
    EXPECT_EQ(Row(kBert).Legswon, 2);
    EXPECT_EQ(Checkouts().last(), u"1:9:141:7"_s);

    TfrmStats* screen = Frm->StatsScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry(), QGuiApplication::primaryScreen()->geometry()) << "the whole screen";
    EXPECT_EQ(screen->labLegs->Caption(), u"2-1"_s);
    EXPECT_EQ(screen->labLegs->HeaderText(), u"SETS"_s);
    EXPECT_EQ(screen->blPlayers->Caption(), u"ANNA * BERT"_s);
    EXPECT_EQ(screen->txtMax1->Caption(), u"10"_s);
    EXPECT_EQ(screen->txtMax2->Caption(), u"4"_s);
}

// A quick scorer with the program's own questions: each checkout is followed
// at once by its darts and the next visit, 20 to 40 ms a key. Every checkout
// ends its leg, every visit goes to its player and no digit of the darts
// reappears in the box; a checkout followed by the next visit without its
// darts leaves the question open and books nothing. With and without the
// throws on doubles, whose panel takes its keys in turn.
class QuickScorerTest : public ClassicWindowTest {
protected:
    void TypeLegs()
    {
        for (const bool doubles : {false, true}) {
            SCOPED_TRACE(doubles ? "with throws on doubles" : "without throws on doubles");
            Setting::DartsOnDoubles.Write(doubles);
            delete Frm.data();
            Frm = new TfrmMain;
            Open(3);
            std::unique_ptr<DialogLayer> scripted = SetDialogLayer(std::make_unique<QtDialogs>());
            Frm->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Frm.data()));
            Frm->txtInput->setFocus();
            const auto settle = [] {
                bool typed = false;
                test::TypedKeys::Then([&typed] { typed = true; });
                EXPECT_TRUE(QTest::qWaitFor([&typed] { return typed && !Dialogs().keysTypedAhead(); }, 10000));
                QCoreApplication::processEvents();
            };
            const QString throwsOnDouble = doubles ? u"1\n"_s : QString();

            // Leg 1: Anna checks out 141; the darts and Bert's first visit of
            // leg 2 follow at once.
            test::TypedKeys keys(*Frm, 100000);
            keys.Type(u"180\n60\n180\n100\n141\n3"_s + throwsOnDouble + u"45\n"_s, 20);
            settle();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(Checkouts(), QStringList{u"1:9:141:1"_s});
            EXPECT_EQ(Result(), u"1-0"_s);
            EXPECT_EQ(Right().PointsLeft(), 456) << "Bert's 45 opens leg 2";
            EXPECT_EQ(Left().PointsLeft(), 501);
            EXPECT_EQ(Frm->txtInput->text(), QString());

            // Leg 2: Bert checks out 136 at 40 ms a key, and the next visit
            // follows without the darts: the question stays open, nothing is
            // booked, and the darts typed then end the leg.
            keys.Type(u"60\n180\n60\n140\n60\n136\n60\n"_s, 40);
            test::TypedKeys::Then([this] {
                EXPECT_NE(QApplication::activeModalWidget(), nullptr) << "the darts question stays open";
                EXPECT_EQ(Checkouts(), QStringList{u"1:9:141:1"_s});
            });
            keys.TypeAfter(1500, u"3"_s + throwsOnDouble, 40);
            settle();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(Checkouts(), (QStringList{u"1:9:141:1"_s, u"2:12:136:2"_s}));
            EXPECT_EQ(Result(), u"1-1"_s);
            EXPECT_EQ(Frm->txtInput->text(), QString());
            SetDialogLayer(std::move(scripted));
        }
        Setting::DartsOnDoubles.Write(false);
    }
};

TEST_F(QuickScorerTest, TheDartsOfEachCheckoutAreTypedAhead)
{
    TypeLegs();
}

// The same with the caller on a sound output that works (a PulseAudio null
// sink): a caller who speaks while the scorer types on holds no key.
TEST_F(QuickScorerTest, TheDartsOfEachCheckoutAreTypedAheadWhileTheCallerSpeaks)
{
    QTemporaryDir pulse;
    test::NullSinkServer server(pulse.filePath(u"pulse"_s));
    if (!server.Installed())
        GTEST_SKIP() << "No sound server here: pulseaudio and parec (PulseAudio's utilities) are not installed";
    ASSERT_TRUE(server.StartRecording());
    qputenv("PULSE_SERVER", "unix:" + server.Socket().toLocal8Bit());
    const QString program = TempPath(u"program"_s) + u'/';
    QDir().mkpath(program + u"qovsound"_s);
    SetProgramFolder(program);
    QStringList names{u"180"_s, u"Player1"_s, u"Player2"_s};
    for (int score = 0; score <= 180; ++score)
        names << u"an_%1"_s.arg(score) << u"yr_%1"_s.arg(score);
    for (int leg = 1; leg <= 3; ++leg)
        names << u"gl_%1"_s.arg(leg);
    for (const QString& name : names)
        ASSERT_TRUE(WriteSilentWave(SoundFile(name), 150));
    SetSoundOn(true);
    TypeLegs();
    SetSoundOn(false);
    SetProgramFolder(QString());
    qunsetenv("PULSE_SERVER");
}
