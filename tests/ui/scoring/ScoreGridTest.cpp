#include "platform/WindowMessages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPrinters.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/widgets/QtDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using namespace qov;

namespace {

// Pixels of a region whose colour is clearly the given one (text is drawn
// antialiased, so only its core pixels carry the pen colour).
int PixelsNear(const QImage& AImage, const QRect& ARect, const QColor& AColour)
{
    int found = 0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x) {
            const QColor pixel = AImage.pixelColor(x, y);
            if (std::abs(pixel.red() - AColour.red()) < 40 && std::abs(pixel.green() - AColour.green()) < 40
                && std::abs(pixel.blue() - AColour.blue()) < 40)
                ++found;
        }
    return found;
}

// The program's own dialog layer instead of the scripted one, for as long as
// the object lives.
class ProgramDialogs {
public:
    ProgramDialogs() : FScripted(SetDialogLayer(std::make_unique<QtDialogs>())) {}
    ~ProgramDialogs() { SetDialogLayer(std::move(FScripted)); }
    ProgramDialogs(const ProgramDialogs&) = delete;
    ProgramDialogs& operator=(const ProgramDialogs&) = delete;

private:
    std::unique_ptr<DialogLayer> FScripted;
};

// Runs AAction on the modal dialog once its event loop runs, and closes the
// dialog afterwards should the action have left it open.
void OnceOpen(std::function<void(QWidget*)> AAction)
{
    QTimer::singleShot(0, qApp, [AAction] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(0, dialog, [dialog] {
            if (auto* open = qobject_cast<QDialog*>(dialog); open && open->isVisible())
                open->reject();
        });
        AAction(dialog);
    });
}

}  // namespace

// A sheet with its opponent and the score input of its window; Enter in the
// input enters the typed visit.
class ScoreGridWidget : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        Grid = std::make_unique<TScoreGrid>();
        Opponent = std::make_unique<TScoreGrid>();
        Input = std::make_unique<QLineEdit>();
        Sheet().SetOpponentGrid(&Opponent->Sheet());
        Opponent->Sheet().SetOpponentGrid(&Sheet());
        Opponent->Sheet().SetSidePos(TScoreside::ssRight);
        Grid->SetInputScore(Input.get());
        QObject::connect(Input.get(), &QLineEdit::returnPressed, Input.get(), [this] {
            Sheet().InsertScore(Input->text().toInt(), 3, -1, false);
            Input->clear();
        });
    }

    void TearDown() override
    {
        Input.reset();
        Opponent.reset();
        Grid.reset();
        TestEnvironment::TearDown();
    }

    ScoreSheet& Sheet() { return Grid->Sheet(); }
    QImage Picture() { return Grid->grab().toImage(); }
    // A cell in the control's picture.
    QRect CellInPicture(int ACol, int ARow) const
    {
        const QPoint origin = Grid->viewport()->pos();
        const int left = ACol == 0 ? 0 : Grid->ColWidth() + 1;
        return QRect(origin.x() + left, origin.y() + ARow * Grid->RowHeight(), Grid->ColWidth(), Grid->RowHeight());
    }

    std::unique_ptr<TScoreGrid> Grid;
    std::unique_ptr<TScoreGrid> Opponent;
    std::unique_ptr<QLineEdit> Input;
};

TEST_F(ScoreGridWidget, TypedVisitsAreWrittenAndPainted)
{
    EXPECT_EQ(Grid->size(), QSize(284, 356));
    EXPECT_EQ(Sheet().RowCount(), 5);
    EXPECT_EQ(Grid->RowHeight(), 70);

    QTest::keyClicks(Input.get(), QStringLiteral("60"));
    QTest::keyClick(Input.get(), Qt::Key_Return);
    // The computer opponent's way: the score typed into the input by message.
    qov::SendMessage(Grid.get(), qov::msg::scoregrid::TypeScore, 0, 100);
    EXPECT_EQ(Input->text(), QStringLiteral("100"));
    QCoreApplication::processEvents();

    EXPECT_EQ(Sheet().GetTextFromGrid(), QStringLiteral("60;441;100;341;"));
    EXPECT_EQ(Sheet().SelectedRow(), 1);

    const QImage picture = Picture();
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Row 0: a score below a ton in red; row 1: a ton in the ton colour.
    const QRect score0 = CellInPicture(0, 0).adjusted(20, 0, 0, 0);
    const QRect score1 = CellInPicture(0, 1).adjusted(20, 0, 0, 0);
    EXPECT_GT(PixelsNear(picture, score0, red), 20);
    EXPECT_EQ(PixelsNear(picture, score0, blue), 0);
    EXPECT_GT(PixelsNear(picture, score1, blue), 20);
    EXPECT_EQ(PixelsNear(picture, score1, red), 0);
    // The points left in black.
    EXPECT_GT(PixelsNear(picture, CellInPicture(1, 1), QColor(0, 0, 0)), 20);
    // The red dot marks the selected cell that holds a score.
    const QRect cell = CellInPicture(0, 1);
    EXPECT_EQ(picture.pixelColor(cell.left() + 8, cell.center().y()), red);
    // The divider line in its colour, and the empty rows in the sheet's white.
    const int divider = (Grid->width() - 25) / 2 + 1;
    EXPECT_EQ(picture.pixelColor(divider, CellInPicture(0, 3).center().y()), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(picture.pixelColor(CellInPicture(0, 3).center()), QColor(255, 255, 255));
}

TEST_F(ScoreGridWidget, ColoursFollowTheSettings)
{
    Sheet().SetShowToncolor(false);
    Grid->Scorecolor = 0x00FF00;  // green
    Sheet().InsertScore(180, 3, -1, false);
    QImage picture = Picture();
    const QRect score = CellInPicture(0, 0).adjusted(20, 0, 0, 0);
    EXPECT_GT(PixelsNear(picture, score, QColor(0, 255, 0)), 20);
    EXPECT_EQ(PixelsNear(picture, score, QColor(0, 0, 255)), 0);

    Sheet().SetShowToncolor(true);
    Grid->Maxcolor = 0x00FFFF;  // yellow for maximums
    Grid->Showdivider = false;
    picture = Picture();
    EXPECT_GT(PixelsNear(picture, score, QColor(255, 255, 0)), 20);
    const int divider = (Grid->width() - 25) / 2 + 1;
    EXPECT_EQ(picture.pixelColor(divider, CellInPicture(0, 3).center().y()), QColor(255, 255, 255));
}

TEST_F(ScoreGridWidget, TheDartsQuestionIsAnsweredByMessage)
{
    Sheet().SetGameFormat(101);
    Sheet().InitNewLeg();
    int shown = 0;
    Sheet().SetOnDartsUsedShow([&](ScoreSheet&) {
        ++shown;
        qov::SendMessage(Grid.get(), qov::msg::scoregrid::DartsAnswer, 0, 3);
    });
    Script().Darts(1);
    ASSERT_TRUE(Sheet().InsertScore(101, 3, -1, false));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Sheet().LegsWon(), 1);
    EXPECT_EQ(Sheet().BestLeg(), 3);
    // The new leg is on the sheet, and the opponent's too.
    EXPECT_EQ(Sheet().GetTextFromGrid(), QString());
    EXPECT_EQ(Opponent->Sheet().PointsLeft(), 501);

    // Without an open question the message changes nothing.
    qov::SendMessage(Grid.get(), qov::msg::scoregrid::DartsAnswer, 0, 2);
    EXPECT_EQ(Sheet().Autodarts(), 0);
}

TEST_F(ScoreGridWidget, AClickOnAScoreOpensItsCorrection)
{
    Sheet().InsertScore(180, 3, -1, false);
    Sheet().InsertScore(45, 3, -1, false);
    int clickedRow = -1;
    int clickedCol = -1;
    Grid->SetOnClickCell([&](TScoreGrid&, int ARow, int ACol) {
        clickedRow = ARow;
        clickedCol = ACol;
    });
    Script().Number(60);
    const QPoint scoreCell(Grid->ColWidth() / 2, Grid->RowHeight() / 2);
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, scoreCell);
    EXPECT_EQ(Sheet().GetTextFromGrid(), QStringLiteral("60;441;45;396;"));
    EXPECT_EQ(Sheet().Maximums(), 0);
    EXPECT_EQ(clickedRow, 0);
    EXPECT_EQ(clickedCol, 0);
    EXPECT_EQ(Sheet().SelectedRow(), 0);

    // The points-left column and a sheet without editing open nothing.
    const QPoint restCell(Grid->ColWidth() + Grid->ColWidth() / 2, Grid->RowHeight() / 2);
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, restCell);
    EXPECT_EQ(clickedCol, 1);
    Sheet().SetAllowEdit(false);
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, scoreCell);
    EXPECT_EQ(clickedCol, 0);
}

TEST_F(ScoreGridWidget, AnEmptiedCorrectionBoxCorrectsNothing)
{
    Sheet().InsertScore(100, 3, -1, false);
    Sheet().InsertScore(60, 3, -1, false);
    const ProgramDialogs dialogs;
    const QPoint secondScore(Grid->ColWidth() / 2, Grid->RowHeight() + Grid->RowHeight() / 2);
    OnceOpen([](QWidget* ADialog) {
        auto* box = ADialog->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("60"));
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, secondScore);
    EXPECT_EQ(Sheet().GetTextFromGrid(), QStringLiteral("100;401;60;341;"));
    EXPECT_EQ(Sheet().PointsLeft(), 341);

    // A score typed over the old one corrects the visit.
    OnceOpen([](QWidget* ADialog) {
        auto* box = ADialog->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QStringLiteral("45"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, secondScore);
    EXPECT_EQ(Sheet().GetTextFromGrid(), QStringLiteral("100;401;45;356;"));
}

TEST_F(ScoreGridWidget, TheDartsOfACheckoutAreTypedIntoTheQuestion)
{
    Sheet().SetGameFormat(100);
    Sheet().InitNewLeg();
    const ProgramDialogs dialogs;
    // 100 takes two darts at least: 1 is no answer, 2 on the number pad is.
    OnceOpen([](QWidget* ADialog) {
        QTest::keyClick(ADialog, Qt::Key_1);
        QTest::keyClick(ADialog, Qt::Key_2, Qt::KeypadModifier);
    });
    ASSERT_TRUE(Sheet().InsertScore(100, 3, -1, false));
    EXPECT_EQ(Sheet().LegsWon(), 1);
    EXPECT_EQ(Sheet().BestLeg(), 2);

    OnceOpen([](QWidget* ADialog) { QTest::keyClick(ADialog, Qt::Key_Escape); });
    EXPECT_FALSE(Sheet().InsertScore(100, 3, -1, false));
    EXPECT_EQ(Sheet().PointsLeft(), 100);
    EXPECT_EQ(Sheet().LegsWon(), 1);
}

TEST_F(ScoreGridWidget, RowsAndFontFollowTheSize)
{
    Sheet().SetRows(4);
    EXPECT_EQ(Grid->RowHeight(), 87);
    EXPECT_EQ(Grid->font().pointSize(), 58);
    Grid->resize(300, 246);
    Sheet().SetRows(6);
    EXPECT_EQ(Grid->RowHeight(), 40);
    EXPECT_EQ(Grid->font().pointSize(), 33);
    Sheet().InitNewLeg();
    EXPECT_EQ(Sheet().RowCount(), 6);
}

TEST_F(ScoreGridWidget, ThreeDigitNumbersFitANarrowColumnWhole)
{
    // As narrow as the sheets of a 1280 x 800 window are for their height:
    // at the row's font size "180" and "321" are wider than a column.
    Grid->resize(250, 356);
    Grid->ResizeSheet();
    Grid->Showdivider = false;
    const QFontMetrics rowFont(Grid->font());
    ASSERT_GT(rowFont.horizontalAdvance(QStringLiteral("180")), Grid->ColWidth());
    ASSERT_LT(rowFont.horizontalAdvance(QStringLiteral("45")), Grid->ColWidth() - 6);
    QTest::keyClicks(Input.get(), QStringLiteral("180"));
    QTest::keyClick(Input.get(), Qt::Key_Return);
    QTest::keyClicks(Input.get(), QStringLiteral("45"));
    QTest::keyClick(Input.get(), Qt::Key_Return);

    const QImage picture = Picture();
    struct Case {
        int Col, Row;
        QColor Colour;
        bool Shrunk;
    };
    const QColor blue(0, 0, 255);
    const QColor black(0, 0, 0);
    for (const Case& c : {Case{0, 0, blue, true}, Case{1, 0, black, true}, Case{0, 1, QColor(255, 0, 0), false},
                          Case{1, 1, black, true}}) {
        SCOPED_TRACE(c.Col * 10 + c.Row);
        const QString text = Sheet().Cell(c.Col, c.Row);
        EXPECT_EQ(Grid->CellFont(c.Col, text).pointSize() < Grid->font().pointSize(), c.Shrunk) << text.toStdString();
        // The whole number is drawn: ink in the cell, none at its left edge
        // where a cut number would start.
        const QRect cell = CellInPicture(c.Col, c.Row).adjusted(0, 12, 0, 0);
        EXPECT_GT(PixelsNear(picture, cell, c.Colour), 20);
        EXPECT_EQ(PixelsNear(picture, QRect(cell.left(), cell.top(), 2, cell.height()), c.Colour), 0);
    }
    // A wider sheet draws them at the row's size again, and a narrow one
    // shrinks them again.
    Grid->resize(500, 356);
    Grid->ResizeSheet();
    EXPECT_EQ(Grid->CellFont(0, QStringLiteral("180")).pointSize(), Grid->font().pointSize());
    Grid->resize(250, 356);
    Grid->ResizeSheet();
    EXPECT_LT(Grid->CellFont(0, QStringLiteral("180")).pointSize(), Grid->font().pointSize());
}

TEST_F(ScoreGridWidget, RowsShowTheirDartsAndTheNameOfTheirThrower)
{
    Grid->resize(810, 356);
    Sheet().SetMatchType(TMatchType::mtDoubles);
    Sheet().SetPairPlayer1(41);
    Sheet().SetPairPlayer2(42);
    Grid->Dividercolor = 0xFF00FF;  // magenta
    Grid->Namecolour = 0x00FF00;    // green
    Grid->Showdivider = false;
    std::map<int, int> throwers;
    Grid->SetOnBeforePaint([&throwers](TScoreGrid&, int APlayer, int ARow, QString& AText) {
        throwers[ARow] = APlayer;
        if (ARow == 1)
            AText = QStringLiteral("WWWW");
    });
    const QImage picture = Picture();
    EXPECT_EQ(throwers[0], 41);
    EXPECT_EQ(throwers[1], 42);
    EXPECT_EQ(throwers[2], 41);

    const QColor green(0, 255, 0);
    const QRect left0 = CellInPicture(0, 0).adjusted(0, 0, -Grid->ColWidth() / 2, 0);
    const QRect left1 = CellInPicture(0, 1).adjusted(0, 0, -Grid->ColWidth() / 2, 0);
    EXPECT_EQ(PixelsNear(picture, left0, green), 0);
    EXPECT_GT(PixelsNear(picture, left1, green), 20);
    // The small darts counter in the top-left corner of every score cell.
    const QColor magenta(255, 0, 255);
    for (int row : {0, 3}) {
        const QRect corner = CellInPicture(0, row);
        EXPECT_GT(PixelsNear(picture, QRect(corner.topLeft(), QSize(30, 20)), magenta), 3) << row;
    }
}

TEST_F(ScoreGridWidget, AScoreColourLikeTheSheetTurnsRed)
{
    Grid->Scorecolor = 0xFFFFFF;
    Sheet().InsertScore(60, 3, -1, false);
    const QImage picture = Picture();
    EXPECT_EQ(Grid->Scorecolor, 0x0000FF);
    EXPECT_GT(PixelsNear(picture, CellInPicture(0, 0).adjusted(20, 0, 0, 0), QColor(255, 0, 0)), 20);
}

TEST_F(ScoreGridWidget, ANewLegShowsTheEmptySheetAtOnce)
{
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(Sheet().InsertScore(60, 3, -1, false));
    EXPECT_EQ(Sheet().RowCount(), 7);
    EXPECT_GT(Grid->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(Grid->verticalScrollBar()->value(), Grid->verticalScrollBar()->maximum());

    Sheet().InitNewLeg();
    EXPECT_EQ(Sheet().RowCount(), 5);
    EXPECT_EQ(Grid->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(Grid->verticalScrollBar()->value(), 0);
    const QImage picture = Picture();
    EXPECT_EQ(PixelsNear(picture, CellInPicture(0, 0).adjusted(20, 0, 0, 0), QColor(255, 0, 0)), 0);
}
