#include "ui/shell/ListViewWindow.h"

#include "platform/WindowMessages.h"

#include "storage/db/ProgramFolders.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WorkbookReader.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

using namespace qov;

namespace {

class ListViewWindowTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        FList = new TfrmListView;
        FList->SetMatchRow(0, 1, QStringLiteral("L16"), QStringLiteral("Smith"), QStringLiteral("Jones"), {2, 1},
                           QStringLiteral("3"), QStringLiteral("19:30"));
        FList->SetMatchRow(1, 2, QStringLiteral("L16"), QStringLiteral("Brown"), QStringLiteral("bye"), {0, 0},
                           QString(), QString());
        FList->SetMatchRow(2, 3, QStringLiteral("QF"), QStringLiteral("*"), QStringLiteral("Taylor"), {0, 0},
                           QString(), QString());
    }

    void TearDown() override
    {
        delete FList.data();
        TestEnvironment::TearDown();
    }

    // The options the grid draws a cell with.
    QStyleOptionViewItem CellLook(int ARow, int AColumn) const
    {
        QStyleOptionViewItem option;
        option.initFrom(FList->strGrid);
        option.text = FList->strGrid->item(ARow, AColumn)->text();
        ApplyListViewCellLook(option, ARow, AColumn);
        return option;
    }

    QPointer<TfrmListView> FList;
};

TEST_F(ListViewWindowTest, ResultCellCarriesTheLeftCountInTheHighHalf)
{
    EXPECT_EQ(FList->windowTitle(), QStringLiteral("List View"));
    ASSERT_EQ(FList->strGrid->columnCount(), 7);
    EXPECT_EQ(FList->strGrid->horizontalHeaderItem(2)->text(), QStringLiteral("Player"));
    EXPECT_EQ(FList->strGrid->columnWidth(2), 173);
    EXPECT_EQ(FList->strGrid->item(0, 4)->text(), QStringLiteral("2-1"));
    EXPECT_EQ(FList->strGrid->item(0, 4)->data(Qt::UserRole).toInt(), (2 << 16) | 1);
    EXPECT_EQ(FList->RowResult(0), (TLegsResult{2, 1}));
    EXPECT_EQ(FList->RowResult(9), TLegsResult{});
}

TEST_F(ListViewWindowTest, PlayedResultsByesAndOddRowsHaveTheirLook)
{
    const QStyleOptionViewItem played = CellLook(0, 4);
    EXPECT_EQ(played.backgroundBrush.color(), QColor(Qt::yellow));
    EXPECT_TRUE(played.font.bold());
    EXPECT_EQ(played.palette.color(QPalette::Text), QColor(0, 0, 0x80));
    EXPECT_EQ(played.displayAlignment, Qt::AlignCenter);

    const QStyleOptionViewItem notPlayed = CellLook(2, 4);
    EXPECT_NE(notPlayed.backgroundBrush.color(), QColor(Qt::yellow));

    const QStyleOptionViewItem bye = CellLook(1, 3);
    EXPECT_TRUE(bye.font.bold());
    EXPECT_EQ(bye.palette.color(QPalette::Text), QColor(Qt::red));
    // The odd rows of the grid, counted with its header as row 0, are shaded:
    // the first, third, ... match.
    const QColor shade(0xE8, 0xF8, 0xF4);
    EXPECT_EQ(CellLook(0, 2).backgroundBrush.color(), shade);
    EXPECT_EQ(bye.backgroundBrush.style(), Qt::NoBrush);
    EXPECT_EQ(CellLook(2, 2).backgroundBrush.color(), shade);
    EXPECT_NE(CellLook(1, 3).displayAlignment, Qt::AlignCenter);
    EXPECT_EQ(CellLook(2, 6).displayAlignment, Qt::AlignCenter);
}

TEST_F(ListViewWindowTest, AClosedDrawWindowIsReportedAndTheListCloses)
{
    auto draw = std::make_unique<QWidget>();
    SendMessage(FList, msg::listview::Init, 17, PointerParam(draw.get()));
    EXPECT_EQ(FList->TournamentId(), 17);
    EXPECT_EQ(FList->DrawWindow(), draw.get());
    FList->show();

    // A row with a missing player: nothing happens.
    FList->strGridClickCell(2, 4);
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_TRUE(FList->isVisible());

    draw.reset();
    FList->strGridClickCell(0, 4);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("Drawsheet not found, form probably closed!\r\nClosing list view...")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FList.isNull());
}

TEST_F(ListViewWindowTest, PrintAndSpreadsheetAreOffered)
{
    EXPECT_TRUE(FList->cmdPrint->isEnabled());
    EXPECT_TRUE(FList->cmdXl->isEnabled());
    EXPECT_TRUE(FList->cmdSaveJPG->isEnabled());
    EXPECT_EQ(FList->cmdClose->toolTip(), QStringLiteral("Close tournament form"));

    FList->Print();
    TfrmPreview* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<TfrmPreview*>(widget); shown && shown->isVisible())
            preview = shown;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Preview().PageCount(), 1);
    preview->close();
}

TEST_F(ListViewWindowTest, TheWorkbookHoldsNumbersAsNumbersAndResultsAsText)
{
    const QString program = TempPath(QStringLiteral("program"));
    QDir().mkpath(program);
    SetProgramFolder(program);
    Script().Choose(1);
    FList->SendToExcel();
    const test::ReadBook book = test::ReadWorkbook(QDir(program).filePath(QStringLiteral("export/ListView1.xlsx")),
                                                   TempPath(QStringLiteral("book")));
    SetProgramFolder(QString());
    ASSERT_EQ(book.Sheets, QStringList{QStringLiteral("Tolvane Excel Export")});
    const auto& cells = book.Cells[0];
    const auto& styles = book.Styles[0];
    EXPECT_EQ(cells.at(QStringLiteral("C2")), QStringLiteral("Smith"));
    EXPECT_EQ(cells.at(QStringLiteral("A2")), QStringLiteral("1"));
    EXPECT_EQ(book.NumberFormats[std::size_t(styles.at(QStringLiteral("A2")))], QStringLiteral("0"));
    EXPECT_EQ(cells.at(QStringLiteral("E2")), QStringLiteral("2-1")) << "a result stays text, never 0";
    EXPECT_EQ(cells.at(QStringLiteral("F2")), QStringLiteral("3"));
}

}  // namespace
