/*
 * Tests the preferences window against a real main window and a new database: a change made in a
 * control has to reach the settings store, the open score windows and the main window at once.
 * Stub score windows stand in the MDI area and record the messages and preference codes sent to
 * them, while their real sheets and panels take the colours and numbers. The fixture opens one
 * preferences window for each test, and the tests work its controls as a user would. Dialog and
 * file answers are queued in the script before the click that asks for them.
 */
#include "ui/shell/PrefsWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/util/QovVersion.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/SettingsStore.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAccess.h"
#include "ui/scoring/TopPanel.h"
#include "ui/shell/ColourBox.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/ValueLabels.h"
#include "ui/widgets/ValueSpinEdit.h"

#include "tests/ui/shell/MainWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

using namespace qov;

namespace {

// A score window with two sheets and its panels that records the messages
// and preferences it receives.
class ScoreWindowStub : public QWidget, public TScoreWindowAccess {
public:
    // The sheets get a real size, because one test grabs an image of the left sheet and looks for
    // a colour in it.
    ScoreWindowStub() : FLeft(this), FRight(this), FTop(this), FData{new TQovDataPanel(this), new TQovDataPanel(this)}
    {
        resize(600, 400);
        FLeft.setGeometry(0, 100, 250, 250);
        FRight.setGeometry(300, 100, 250, 250);
    }

    TScoreGrid& LeftSheet() override { return FLeft; }
    TScoreGrid& RightSheet() override { return FRight; }
    bool LastSide() const override { return false; }
    TQovTopPanel* TopPanel() override { return &FTop; }
    std::array<TQovDataPanel*, 2> DataPanels() override { return FData; }
    // Only the code is kept, in order of arrival, so a test can compare the whole sequence.
    void ApplyPreference(int ACode) override { FPreferences.push_back(ACode); }

    std::vector<std::tuple<int, qint64, qint64>> FMessages;
    std::vector<int> FPreferences;

protected:
    // The cast is sound because the event type is compared first. Every other event goes on to
    // QWidget; a recorded message counts as handled.
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != WinMessageEvent::eventType())
            return QWidget::event(AEvent);
        const auto* message = static_cast<WinMessageEvent*>(AEvent);
        FMessages.emplace_back(message->Msg, message->WParam, message->LParam);
        return true;
    }

private:
    // The sheets and the top panel are plain members with this widget as their parent. They are
    // destroyed before the QWidget base, so they leave its child list in time and are not deleted
    // twice. The two data panels are on the heap and are deleted by the parent.
    TScoreGrid FLeft;
    TScoreGrid FRight;
    TQovTopPanel FTop;
    std::array<TQovDataPanel*, 2> FData;
};

class PrefsWindowTest : public MainWindowTest {
protected:
    // The database file is made before Start, so the main window finds one and does not begin
    // without it. Messages of the start are cleared before the preferences window opens.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
        ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
        Start();
        Script().ClearShown();
        FPrefs = new TfrmPrefs(*FWindow);
        FPrefs->show();
    }

    // The tag tells the kinds apart: the tests use 1 for the classic window and 2 for the simple
    // one. It is set before the widget joins the MDI area, which then owns it, so the reference
    // holds only as long as that sub-window.
    ScoreWindowStub& OpenScoreWindow(int ATag)
    {
        auto* form = new ScoreWindowStub;
        SetWindowTag(form, ATag);
        QMdiSubWindow* child = FWindow->MdiArea()->addSubWindow(form);
        child->show();
        return *form;
    }

    // The operator picks an item of a list.
    static void Choose(QComboBox* ABox, int AIndex)
    {
        ABox->setCurrentIndex(AIndex);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is sent by hand.
        Q_EMIT ABox->activated(AIndex);
    }

    static void ChooseColour(TColourBox* ABox, int AColour)
    {
        // The colour is found by its stored number and must be one of the box's entries. On
        // failure the ASSERT leaves only this helper and nothing is chosen.
        const int index = ABox->findData(AColour);
        ASSERT_GE(index, 0);
        Choose(ABox, index);
    }

    // Keys are stored by code, 112 for F1 up to 123 for F12, and shift as -1 or 0. Should a key
    // have more than one row, the one with the lowest Id counts.
    int StoredKey(int AKey, bool AShift)
    {
        DbQuery query(SharedConnection());
        EXPECT_TRUE(query.Open(QStringLiteral("SELECT Keyvalue FROM Fkeys WHERE Fkey=? AND Shift=? ORDER BY Id"),
                               {AKey, AShift ? -1 : 0}));
        query.First();
        return query.Value(0).toInt();
    }

    // Answers the function-key question with AText and the button ASave.
    void AnswerKey(const QString& AText, bool ASave)
    {
        // The values are captured by copy, because the answer runs later, when a click opens the
        // dialog and this helper has long returned.
        Script().Dialog([AText, ASave](QDialog& ADialog) {
            EXPECT_EQ(ADialog.windowTitle(), GetVersionFooter());
            auto* edit = ADialog.findChild<QLineEdit*>();
            edit->setText(AText);
            // The button is picked by its visible text, and the result that its click gave the
            // dialog is handed back as the answer.
            for (QPushButton* button : ADialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
                if (button->text() == (ASave ? QStringLiteral("Save") : QStringLiteral("Cancel")))
                    button->click();
            return ADialog.result();
        });
    }

    // A QPointer turns null when the window is deleted, which lets a test see that closing really
    // freed it.
    QPointer<TfrmPrefs> FPrefs;
};

TEST_F(PrefsWindowTest, AFreshStoreShowsTheDefaults)
{
    EXPECT_EQ(FPrefs->windowTitle(), QStringLiteral("Tolvane preferences"));
    EXPECT_EQ(FPrefs->pg1->count(), 4);
    // The divider reads as hidden here while the score windows draw it.
    EXPECT_EQ(FPrefs->cmbDivider->currentText(), QStringLiteral("Hide"));
    // Shown in seconds, though the store keeps milliseconds.
    EXPECT_EQ(FPrefs->spAutpl->AsInteger(), 5);
    EXPECT_EQ(FPrefs->spRows->AsInteger(), 5);
    EXPECT_EQ(FPrefs->spMax->AsInteger(), 180);
    EXPECT_EQ(FPrefs->clScores->Selected(), 255);
    // 12632256 is 0xC0C0C0, a light grey.
    EXPECT_EQ(FPrefs->clDivider->Selected(), 12632256);
    EXPECT_TRUE(FPrefs->chkShowTip->isChecked());
    EXPECT_FALSE(FPrefs->chkSound->isChecked());
    EXPECT_TRUE(FPrefs->chkStartmax->isChecked());
    EXPECT_EQ(FPrefs->txtScPre->text(), QStringLiteral("an_"));
    EXPECT_EQ(FPrefs->cmbWbdo->currentIndex(), 1);
    // The width field is locked while automatic width is on, which is the default; another test
    // switches it off and finds the field enabled.
    EXPECT_FALSE(FPrefs->vsMlogBDO->isEnabled());
    EXPECT_TRUE(FPrefs->mnuToff->isChecked());
    // Loading wrote nothing.
    EXPECT_FALSE(SettingsStore().contains(QStringLiteral("Qov/Settings/Divider")));
}

// The window stays whole within the screen's free area with its frame,
// however many rows its pages have: a page taller than the room scrolls and
// keeps every row at its full height.
TEST_F(PrefsWindowTest, TheWindowFitsTheScreenAndItsPagesScroll)
{
    const QRect screen = FPrefs->screen()->availableGeometry();
    // frameGeometry includes the title bar and borders, which geometry leaves out, so a frame that
    // hangs off the screen is caught.
    const QRect frame = FPrefs->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height() << " in " << screen.width() << "x" << screen.height();
    auto* area = qobject_cast<QScrollArea*>(FPrefs->pg1->currentWidget());
    ASSERT_NE(area, nullptr);
    const QWidget& page = *area->widget();
    // Without this the test would prove nothing: on a large screen the page could fit and there
    // would be nothing to scroll.
    ASSERT_GT(page.sizeHint().height(), area->viewport()->height()) << "the page is taller than the room here";
    EXPECT_GE(page.height(), page.minimumSizeHint().height());
    // The scroll range must cover exactly the hidden part: a page of 900 in a viewport of 600
    // would need a maximum of 300.
    EXPECT_EQ(area->verticalScrollBar()->maximum(), page.height() - area->viewport()->height());
    EXPECT_GE(area->viewport()->width(), page.minimumSizeHint().width()) << "no row is cut at the side";
}

// The sample labels of the legs and the statistics panels show their headers
// whole, above their own boxes and clear of the other box.
TEST_F(PrefsWindowTest, TheSampleLabelsShowTheirHeadersWholeAboveTheirBoxes)
{
    // Headers and labels may have different parents, so their own geometries cannot be compared.
    // Everything is mapped to the preferences window first.
    const auto onWindow = [this](const QWidget& AWidget) {
        return QRect(AWidget.mapTo(FPrefs.data(), QPoint(0, 0)), AWidget.size());
    };
    const QRect legs = onWindow(*FPrefs->labLs);
    const QRect tons = onWindow(*FPrefs->labStats);
    for (const THLabel* label : {FPrefs->labLs, FPrefs->labStats}) {
        const TTopLabel* header = label->Toplabel();
        ASSERT_NE(header, nullptr);
        const QString name = label->HeaderText();
        EXPECT_TRUE(header->isVisible()) << name.toStdString();
        // A child is clipped to its parent, so a header that reaches beyond the parent's rectangle
        // would be cut off even though it counts as visible.
        EXPECT_TRUE(header->parentWidget()->rect().contains(header->geometry())) << name.toStdString() << " cut";
        const QRect top = onWindow(*header);
        EXPECT_LE(top.bottom(), onWindow(*label).top()) << name.toStdString();
        // Checked against both boxes, its own and the neighbour's.
        EXPECT_FALSE(top.intersects(legs) || top.intersects(tons)) << name.toStdString() << " over a box";
    }
}

TEST_F(PrefsWindowTest, EveryChangeIsStoredAtOnce)
{
    FPrefs->chkSound->click();
    // Read from the store right after the click, with no OK button or closing in between.
    EXPECT_TRUE(Setting::SoundOn.Read());

    Choose(FPrefs->cmbDivider, 0);
    // Entry 0 is "Show", as the second window's text confirms further down.
    EXPECT_TRUE(Setting::Divider.Read(false));

    FPrefs->spAutpl->SetAsInteger(20);
    // 20 seconds are stored as 20000 milliseconds.
    EXPECT_EQ(Setting::Autoplayint.Read(), 20000);

    // The default prefix is removed first, so that the stored text is just what was typed.
    FPrefs->txtScPre->clear();
    QTest::keyClicks(FPrefs->txtScPre, QStringLiteral("sc"));
    EXPECT_EQ(Setting::ScorePre.Read(), QStringLiteral("sc"));

    // Typed past its limit, the number is stored within it.
    FPrefs->spRows->setText(QStringLiteral("12"));
    EXPECT_EQ(Setting::Rows.Read(), 8);

    ChooseColour(FPrefs->clLeft, 0x0000FF);
    EXPECT_EQ(Setting::clLeft.Read(), 0x0000FF);

    FPrefs->chkAuto->setChecked(false);
    EXPECT_FALSE(Setting::Autowidth.Read());
    // Switching automatic width off also unlocks the width field at once.
    EXPECT_TRUE(FPrefs->vsMlogBDO->isEnabled());

    FPrefs->mnuTon->trigger();
    EXPECT_TRUE(Setting::Transstats.Read());

    // A second window shows what the first one stored.
    TfrmPrefs second(*FWindow);
    EXPECT_EQ(second.cmbDivider->currentText(), QStringLiteral("Show"));
    // The 20000 milliseconds come back as 20, so the conversion works in both directions. This
    // window is on the stack and is gone before the fixture takes down the main window.
    EXPECT_EQ(second.spAutpl->AsInteger(), 20);
    EXPECT_EQ(second.clLeft->Selected(), 0x0000FF);
    EXPECT_EQ(second.txtScPre->text(), QStringLiteral("sc"));
    EXPECT_TRUE(second.mnuTon->isChecked());
}

TEST_F(PrefsWindowTest, StoredSecondsShowWhole)
{
    // Written past the window, so it has to be told to load again.
    Setting::Autoplayint.Write(7500);
    Setting::clScores.Write(0x123456);
    FPrefs->LoadSettings();
    // 7500 milliseconds show as 7, the rest being dropped.
    EXPECT_EQ(FPrefs->spAutpl->AsInteger(), 7);
    EXPECT_EQ(FPrefs->clScores->Selected(), 0x123456);
    // Loading must not write the rounded value back, or the stored 7500 would become 7000 just by
    // being shown.
    EXPECT_EQ(Setting::Autoplayint.Read(), 7500);
}

TEST_F(PrefsWindowTest, ScoreSheetSettingsReachTheOpenSheets)
{
    ScoreWindowStub& classic = OpenScoreWindow(1);
    ScoreWindowStub& simple = OpenScoreWindow(2);

    // Each case pairs one change in the window with the check of its effect on a sheet. The text
    // names the case in a failure, since all of them share the same two EXPECT lines.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool(TScoreGrid&)> applied;
    };
    const Case cases[] = {
        {"scores colour", [this] { ChooseColour(FPrefs->clScores, 0xFF0000); },
         [](TScoreGrid& ASheet) { return ASheet.Scorecolor == 0xFF0000; }},
        {"divider colour", [this] { ChooseColour(FPrefs->clDivider, 0x008000); },
         [](TScoreGrid& ASheet) { return ASheet.Dividercolor == 0x008000; }},
        {"points left colour", [this] { ChooseColour(FPrefs->clLeft, 0x800000); },
         [](TScoreGrid& ASheet) { return ASheet.Restcolor == 0x800000; }},
        {"tons colour", [this] { ChooseColour(FPrefs->clTons, 0x00FF00); },
         [](TScoreGrid& ASheet) { return ASheet.Sheet().TonColor() == 0x00FF00; }},
        {"maximum colour", [this] { ChooseColour(FPrefs->clMax, 0x00FFFF); },
         [](TScoreGrid& ASheet) { return ASheet.Maxcolor == 0x00FFFF; }},
        {"divider", [this] { Choose(FPrefs->cmbDivider, 1); },
         [](TScoreGrid& ASheet) { return !ASheet.Showdivider; }},
        {"maximum from", [this] { FPrefs->spMax->SetAsInteger(140); },
         [](TScoreGrid& ASheet) { return ASheet.MaxFrom == 140; }},
        {"pairs colour", [this] { ChooseColour(FPrefs->clPairsCol, 0x808080); },
         [](TScoreGrid& ASheet) { return ASheet.Namecolour == 0x808080; }},
        {"three-dart average", [this] { FPrefs->chkAve3->setChecked(true); },
         [](TScoreGrid& ASheet) { return ASheet.Sheet().Show3dartAverage(); }},
        {"individual statistics", [this] { FPrefs->chkInd->setChecked(true); },
         [](TScoreGrid& ASheet) { return ASheet.Sheet().Resetstats(); }},
        {"rows", [this] { FPrefs->spRows->SetAsInteger(7); },
         [](TScoreGrid& ASheet) { return ASheet.Sheet().Rows() == 7; }},
    };
    for (const Case& c : cases) {
        c.change();
        // Sheet settings do not depend on the kind of window, so both sheets of both windows are
        // checked after each change.
        for (ScoreWindowStub* window : {&classic, &simple}) {
            EXPECT_TRUE(c.applied(window->LeftSheet())) << c.what;
            EXPECT_TRUE(c.applied(window->RightSheet())) << c.what;
        }
    }

    // The open sheet draws in the colour chosen last.
    Choose(FPrefs->cmbDivider, 0);
    // The table left the divider hidden, so it is shown again first. No case used this colour, so
    // a pixel of it can only come from the divider.
    ChooseColour(FPrefs->clDivider, 0xFF00FF);
    const QImage drawn = classic.LeftSheet().viewport()->grab().toImage();
    bool found = false;
    // The divider's exact position is not fixed: the scan runs along the middle row and stops at
    // the first pixel of the colour.
    for (int x = 0; x < drawn.width() && !found; ++x)
        found = drawn.pixelColor(x, drawn.height() / 2) == WinColor(0xFF00FF);
    EXPECT_TRUE(found);
}

TEST_F(PrefsWindowTest, WindowSettingsReachTheScoreWindowsByTheirKind)
{
    ScoreWindowStub& classic = OpenScoreWindow(1);
    ScoreWindowStub& simple = OpenScoreWindow(2);

    // A check box signals only when its state changes, so each of these calls has to turn the box
    // to its other state to have any effect.
    FPrefs->chkShowAve->setChecked(false);
    FPrefs->chkTie->setChecked(true);
    FPrefs->chkSound->setChecked(true);
    FPrefs->chkFlags->setChecked(false);
    FPrefs->spAutpl->SetAsInteger(3);
    FPrefs->chkBull->setChecked(true);
    FPrefs->chkDunk->setChecked(false);
    using M = std::tuple<int, qint64, qint64>;
    namespace sw = msg::scorewindow;
    // The lists are compared whole, so an extra message or another order fails too. The tie-break
    // goes to the classic window only. The interval travels as 3 seconds, not as the 3000
    // milliseconds of the store.
    EXPECT_EQ(classic.FMessages, (std::vector<M>{{sw::Averages, 0, 0}, {sw::Command, sw::scTieBreak, 1},
                                                 {sw::ShowFlags, 0, 0}, {sw::AutoplayInterval, 0, 3}}));
    // The simple window hears of the sound by a message but gets nothing about the tie-break.
    EXPECT_EQ(simple.FMessages, (std::vector<M>{{sw::Averages, 0, 0}, {sw::SoundOn, 0, 1}, {sw::ShowFlags, 0, 0},
                                                {sw::AutoplayInterval, 0, 3}}));
    // Some settings travel as preference codes instead of messages, and the two kinds get
    // different ones; 22 is the one they share.
    EXPECT_EQ(classic.FPreferences, (std::vector<int>{13, 12, 22}));
    EXPECT_EQ(simple.FPreferences, (std::vector<int>{26, 22}));

    ChooseColour(FPrefs->clBackTop, 0x000080);
    EXPECT_EQ(classic.TopPanel()->Data().Color, 0x000080);
    EXPECT_EQ(simple.TopPanel()->Data().Color, 0x000080);
    ChooseColour(FPrefs->clBackL, 0x008080);
    EXPECT_EQ(classic.DataPanels()[1]->Color, 0x008080);
    // The background of the data panels belongs to the classic window only, so the simple one
    // keeps its 0.
    EXPECT_EQ(simple.DataPanels()[1]->Color, 0);
    ChooseColour(FPrefs->clStatFont, 0xFFFFFF);
    EXPECT_EQ(classic.DataPanels()[0]->Data().FontColour(), 0xFFFFFF);
    // The sample label in the preferences window follows the choice as well as the open panels.
    EXPECT_EQ(FPrefs->labStats->FontColor, 0xFFFFFF);
}

TEST_F(PrefsWindowTest, FunctionKeysAreShownAndEditedOnTheirPage)
{
    ScoreWindowStub& classic = OpenScoreWindow(1);
    // The page has to be the current one, because its labels are clicked with the mouse below.
    FPrefs->pg1->setCurrentWidget(FPrefs->tb2);
    TALabel* plainF1 = FPrefs->FunctionKeyLabels[0];
    // The 24 labels run F1 to F12 plain, then the same keys with shift, so shift+F12 is 12 + 11 =
    // 23. Their names hold the key code and a 0 or 1 for shift.
    TALabel* shiftedF12 = FPrefs->FunctionKeyLabels[23];
    EXPECT_EQ(plainF1->objectName(), QStringLiteral("F112_0"));
    EXPECT_EQ(plainF1->Text(), QStringLiteral("60"));
    EXPECT_EQ(shiftedF12->objectName(), QStringLiteral("F123_1"));
    EXPECT_EQ(shiftedF12->Text(), QStringLiteral("177"));

    // The click does not return until the dialog is answered, so the answer is queued before it.
    AnswerKey(QStringLiteral("100"), true);
    QTest::mouseClick(shiftedF12, Qt::LeftButton);
    EXPECT_EQ(StoredKey(123, true), 100);
    // Plain F12 has the same key code and must keep its own score; only the shift flag tells the
    // two rows apart.
    EXPECT_EQ(StoredKey(123, false), 180);
    // One message for one saved key, so the open window knows to take up the new scores.
    EXPECT_EQ(classic.FMessages,
              (std::vector<std::tuple<int, qint64, qint64>>{{msg::scorewindow::FkeysChanged, 0, 0}}));

    // Cancel changes nothing.
    AnswerKey(QStringLiteral("50"), false);
    QTest::mouseClick(plainF1, Qt::LeftButton);
    EXPECT_EQ(plainF1->Text(), QStringLiteral("60"));
    EXPECT_EQ(StoredKey(112, false), 60);

    // An illegal score stays on the label and is not stored.
    AnswerKey(QStringLiteral("163"), true);
    QTest::mouseClick(plainF1, Qt::LeftButton);
    EXPECT_EQ(plainF1->Text(), QStringLiteral("163"));
    EXPECT_EQ(StoredKey(112, false), 60);
    // The record covers the whole test so far, so this also shows that the save and the cancel
    // above raised no message.
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("163 is not a legal score !")});

    // A text that is no number stores 0.
    AnswerKey(QStringLiteral("x"), true);
    QTest::mouseClick(plainF1, Qt::LeftButton);
    EXPECT_EQ(StoredKey(112, false), 0);
}

TEST_F(PrefsWindowTest, TheStatsPictureIsStoredAndRemovedAndAFailureIsShown)
{
    const QString picture = TempPath(QStringLiteral("stats.png"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    DbConnection& db = *SharedConnection();
    // Counts on each call, so the same check serves before and after a removal.
    const auto pictures = [&db] {
        return db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Gfx WHERE Pictype=2")).toInt();
    };

    Script().Files({picture});
    FPrefs->mnuSetPic->trigger();
    // Exactly one row of this picture type, and none once it is removed.
    EXPECT_EQ(pictures(), 1);
    FPrefs->mnuRempic->trigger();
    EXPECT_EQ(pictures(), 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    // A picture table the program cannot use: both commands say so.
    ASSERT_TRUE(db.Execute(QStringLiteral("DROP TABLE Gfx")));
    // The new table has no Pictype column, so both the insert and the delete fail in the database
    // itself.
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE Gfx (ID INTEGER PRIMARY KEY, Pict BLOB)")));
    Script().Files({picture});
    FPrefs->mnuSetPic->trigger();
    FPrefs->mnuRempic->trigger();
    const QStringList shown = Script().MessageTexts();
    // No message had been shown until now, so two means one for each command. Each must name the
    // column, which shows that the cause is passed on to the user.
    ASSERT_EQ(shown.size(), 2);
    for (const QString& text : shown)
        EXPECT_TRUE(text.contains(QStringLiteral("Pictype"))) << text.toStdString();
}

TEST_F(PrefsWindowTest, TheFunctionKeyTemplateIsDrawnInMillimetresWithTheScoresOnTheLabels)
{
    FPrefs->pg1->setCurrentWidget(FPrefs->tb2);
    // The labels are changed directly and nothing is stored, so the drawing has to take its scores
    // from them. Index 5 is plain F6.
    FPrefs->FunctionKeyLabels[0]->SetText(QStringLiteral("180"));
    FPrefs->FunctionKeyLabels[5]->SetText(QString());
    // 254 dots an inch: ten pixels a millimetre.
    QImage page(3000, 1100, QImage::Format_RGB32);
    // 10000 dots a metre are 10 a millimetre, so the page is 300 by 110 mm and a place at 29 mm is
    // pixel 290.
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&page);
        FPrefs->PaintFunctionKeyTemplate(painter);
    }
    // Takes a box in millimetres and counts its pixels darker than mid grey. The tests ask only
    // for some ink or none, so they do not depend on the font.
    const auto inkIn = [&page](double ALeft, double ATop, double AWidth, double AHeight) {
        int dark = 0;
        for (int y = int(ATop * 10); y < int((ATop + AHeight) * 10); ++y)
            for (int x = int(ALeft * 10); x < int((ALeft + AWidth) * 10); ++x)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // The outer frame's top edge runs at 60 mm; its corners are rounded.
    EXPECT_LT(qGray(page.pixel(1500, 600)), 128);
    EXPECT_EQ(qGray(page.pixel(200, 600)), 255);
    // The text of F1 and of shift+F1 in their boxes; nothing where F6 was
    // cleared, nor in the gap between the first and the second group.
    EXPECT_GT(inkIn(29, 61, 17, 8), 0);
    EXPECT_GT(inkIn(29, 93, 17, 6), 0);
    EXPECT_EQ(inkIn(133, 61, 17, 8), 0);
    EXPECT_EQ(inkIn(105, 61, 7, 8), 0);
}

TEST_F(PrefsWindowTest, PrintTemplatePrintsNothingWhenThePrintDialogIsCancelled)
{
    // The 0 returned is QDialog's Rejected, the same as a press on Cancel.
    Script().Dialog([](QDialog& ADialog) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&ADialog), nullptr);
        return 0;
    });
    FPrefs->cmdPrintTemplate->click();
    // Proves that the dialog did come up; without it a button that does nothing would pass as
    // well.
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(PrefsWindowTest, MenuColoursGoToTheMainWindow)
{
    FPrefs->pg1->setCurrentWidget(FPrefs->tbMenu);
    // The default does not fit in a signed int and is kept as a negative number, -16777192, hence
    // the cast.
    EXPECT_EQ(FPrefs->clM[0]->Selected(), static_cast<int>(0xFF000018));

    // Picking a style stores its colours, updates the boxes and repaints the main window in one
    // go. 8421504 is 0x808080, a mid grey.
    Choose(FPrefs->cmbColStyle, 2);
    EXPECT_EQ(Setting::MenuColours[8].Read(), 8421504);
    EXPECT_EQ(FPrefs->clM[8]->Selected(), 8421504);
    EXPECT_EQ(FWindow->MdiArea()->background().color(), WinColor(8421504));

    // A single colour can still be changed after a style was picked, and it takes the same way to
    // the store and the main window.
    ChooseColour(FPrefs->clM[8], 0x000080);
    EXPECT_EQ(Setting::MenuColours[8].Read(), 0x000080);
    EXPECT_EQ(FWindow->MdiArea()->background().color(), WinColor(0x000080));

    // Coming back to the page reads the stored colours again.
    Setting::MenuColours[0].Write(0x00FF00);
    // Another page has to come first: making the current page current again would signal no
    // change, and nothing would be read.
    FPrefs->pg1->setCurrentWidget(FPrefs->tb1);
    FPrefs->pg1->setCurrentWidget(FPrefs->tbMenu);
    EXPECT_EQ(FPrefs->clM[0]->Selected(), 0x00FF00);
}

TEST_F(PrefsWindowTest, StartMaximizedResizesTheMainWindowAtOnce)
{
    // Maximized is the default, so it is switched off first; only then does switching it on count
    // as a change.
    FPrefs->chkStartmax->setChecked(false);
    EXPECT_FALSE(Setting::ShowMaximized.Read());
    EXPECT_FALSE(FWindow->windowState() & Qt::WindowMaximized);
    FPrefs->chkStartmax->setChecked(true);
    EXPECT_TRUE(FWindow->windowState() & Qt::WindowMaximized);
}

TEST_F(PrefsWindowTest, TheOptionsCommandOpensANewWindowThatFreesItselfWhenClosed)
{
    FPrefs->close();
    // Closing only posts the deletion, so it is carried out here. The old window must be gone for
    // the count of 1 below to mean the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FPrefs.isNull());

    QAction* options = FWindow->Action(QStringLiteral("Preference1"));
    ASSERT_TRUE(options->isEnabled());
    options->trigger();
    // Searched among the main window's children, which shows that the command made the main window
    // its parent.
    const QList<TfrmPrefs*> open = FWindow->findChildren<TfrmPrefs*>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open.first()->isVisible());
    EXPECT_TRUE(open.first()->windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
