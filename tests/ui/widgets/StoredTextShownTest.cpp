// A stored text (a player's name, a match's title) shows exactly as it was
// typed in every place that shows it: never as markup, never with its "&"
// taken for the mark of a shortcut key.

#include "domain/knockout/DrawLabel.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/ui/support/ShownTexts.h"
#include "ui/knockout/BoxDialogs.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/scoring/MatchEditorWindow.h"
#include "ui/stats/MatchDetailsWindow.h"
#include "ui/stats/MatchLogWindow.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QDateTime>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <vector>

using namespace qov;
using namespace qov::test;
using namespace Qt::StringLiterals;

namespace {

// A name with what Qt could take for markup ("<b>"), for the mark of a
// shortcut key ("&"), and letters beyond ASCII.
const QString kStoredName = u"Zo\u00EB \"Zed\" \u00D8'Brien-\u0141u;&<b>"_s;

// The texts of a place that show any of the name show it whole: its end,
// where markup and a shortcut mark would take characters away, stands in
// each of them as it was typed.
void ExpectShownAsStored(const QStringList& ATexts, const char* APlace)
{
    SCOPED_TRACE(APlace);
    bool whole = false;
    for (const QString& text : ATexts) {
        whole = whole || text.contains(kStoredName);
        if (text.contains(u"\u0141u"_s)) {
            EXPECT_TRUE(text.contains(u"\u0141u;&<b>"_s)) << text.toStdString();
        }
    }
    EXPECT_TRUE(whole) << ATexts.join(u" | "_s).toStdString();
}

// A stored singles match titled with the name, of one leg won in 12 darts
// by the player of that name against Bob Ray.
class StoredTextShownTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id,Name,Playertype) VALUES (11,?,0),(22,'Bob Ray',0)"_s, {kStoredName});
        Exec(u"INSERT INTO Matchlog (Id,Title,TheDate,MatchType,Gametype,Playertype,LegSetL,LegSetR) "
             u"VALUES (7,?,?,0,0,0,1,0)"_s,
             {kStoredName, QDateTime(QDate(2026, 6, 1), QTime(19, 0))});
        const QString legs = u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FMatchType,FGametype,"
                             u"FPointsleft,FDartsUsed,FTotalInLeg,FGameFormat,Gridtext) VALUES "
                             u"(7,1,0,11,0,0,0,12,501,501,'100;401;140;261;180;81;81;0;'),"
                             u"(7,1,1,22,0,0,321,9,180,501,'60;441;60;381;60;321;')"_s;
        Exec(legs);
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs) VALUES "
             u"(7,11,501,12,1,1,1,1,1),(7,22,180,9,1,0,0,0,0)"_s);
    }

    // The texts of the next dialog the dialog layer runs; it is cancelled.
    QStringList TextsOfDialog(const std::function<void()>& AAsk)
    {
        QStringList texts;
        Script().Dialog([&texts](QDialog& ADialog) {
            texts = ShownTexts(ADialog);
            return int(QDialog::Rejected);
        });
        AAsk();
        EXPECT_TRUE(Script().AllAnswersUsed());
        return texts;
    }
};

TEST_F(StoredTextShownTest, WindowsMenusAndDialogsShowTheNameAsTyped)
{
    const std::vector<std::pair<const char*, std::function<QStringList()>>> places{
        {"the match editor's title",
         [this] {
             QPointer<TfrmEdit> editor = OpenMatchEditor(7, nullptr, Db());
             const QStringList texts = ShownTexts(*editor);
             delete editor.data();
             return texts;
         }},
        {"the match details' title and grid",
         [this] {
             QMainWindow main;
             auto* area = new QMdiArea(&main);
             main.setCentralWidget(area);
             OpenMatchDetails(&main, 7, Db());
             return area->subWindowList().isEmpty() ? QStringList() : ShownTexts(*area->subWindowList().front());
         }},
        {"the match log's row menu",
         [this] {
             TfrmMatchLog window(Db());
             window.Init();
             window.PrepareRowMenu(1);
             return ShownTexts(window);
         }},
        {"the draw box's result dialog",
         [this] {
             TCustomDrawLabel box(2);
             box.SetPlayer1(kStoredName);
             box.SetPlayer2(u"Bob Ray"_s);
             box.SetBestOfLegs(5);
             QStringList upper =
                 TextsOfDialog([&box] { static_cast<void>(AskBoxResult(box, true, TBoxPosition::bpUpper, nullptr)); });
             box.SetPlayer1(u"Bob Ray"_s);
             box.SetPlayer2(kStoredName);
             return upper + TextsOfDialog([&box] {
                        static_cast<void>(AskBoxResult(box, true, TBoxPosition::bpUpper, nullptr));
                    });
         }},
        {"the draw box's menu of operations",
         [this] {
             return TextsOfDialog(
                 [] { static_cast<void>(AskBoxOperation(0, kStoredName + u" v Bob Ray"_s, kStoredName, nullptr)); });
         }},
        {"the round robin's result dialog",
         [this] {
             return TextsOfDialog(
                 [] { static_cast<void>(EnterMatchResult(false, 0, 0, 0, {5}, kStoredName, u"Bob Ray"_s)); });
         }},
        {"a grid cell's hint",
         [] {
             TQovGrid grid;
             grid.SetColCount(2);
             grid.SetRowCount(2);
             grid.SetCell(0, 1, TGridCell{.Text = u"A"_s, .Hint = kStoredName});
             grid.SetCell(1, 1, u"B"_s);
             grid.SetCellHint(1, 1, u"To delete "_s + kStoredName);
             return ShownTexts(grid);
         }},
        {"a button panel of a status bar",
         [] {
             TQovStatusBar bar;
             bar.AddPanel(200, Qt::AlignLeft, TStatusPanelStyle::Button);
             bar.SetPanelText(0, kStoredName);
             EXPECT_EQ(bar.PanelText(0), kStoredName);
             return ShownTexts(bar);
         }},
    };
    for (const auto& [place, open] : places)
        ExpectShownAsStored(open(), place);
}

}  // namespace
