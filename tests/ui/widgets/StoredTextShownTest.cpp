// A stored text (a player's name, a match's title) shows exactly as it was
// typed in every place that shows it: never as markup, never with its "&"
// taken for the mark of a shortcut key.

#include "domain/knockout/DrawLabel.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/records/QovSetupGame.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "tests/ui/support/ShownTexts.h"
#include "ui/knockout/BoxDialogs.h"
#include "ui/print/PreviewWindow.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/SortAllWindow.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/MatchEditorWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/shell/ListViewWindow.h"
#include "ui/stats/MatchDetailsWindow.h"
#include "ui/stats/MatchLogWindow.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QDateTime>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

using namespace qov;
using namespace qov::test;
using namespace Qt::StringLiterals;

namespace {

// A name with what Qt could take for markup ("<b>"), for the mark of a
// shortcut key ("&"), and letters beyond ASCII.
const QString kStoredName = u"Zo\u00EB \"Zed\" \u00D8'Brien-\u0141u;&<b>"_s;

// A title with the name and what Qt could take for the place of the mark of
// unsaved changes: once alone, and twice in a row.
const QString kStoredTitle = kStoredName + u" [*] [*][*]"_s;

// What the title bar of a window shows, and its title as the window reads it
// back where it takes it for a heading or a match title.
struct TTitleSeen {
    QString Shown;
    std::optional<QString> ReadBack;
};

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

    QString StoredTitle(int AMatchId)
    {
        return Db().ScalarValue(u"SELECT Title FROM Matchlog WHERE Id=?"_s, {AMatchId}).toString();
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

TEST_F(StoredTextShownTest, WindowTitlesShowTheTitleAsTypedAndGiveItBackAsStored)
{
    Exec(u"UPDATE Matchlog SET Title=? WHERE Id=7"_s, {kStoredTitle});
    TRoundRobinData roundRobin;
    roundRobin.Title = kStoredTitle;
    roundRobin.Groups = 1;
    roundRobin.Players = 4;
    const int roundRobinId = TRoundRobinData::GetNewRoundRobinId(Db(), roundRobin).value();
    const QString listTitle = kStoredTitle + u" * Singles"_s;
    const std::vector<std::tuple<const char*, QString, std::function<TTitleSeen()>>> windows{
        {"the score window, and the match title of its restart", kStoredTitle,
         [this] {
             TQovSetupGame setup;
             setup.GameFormat = 501;
             setup.PlayerLeft = 11;
             setup.PlayerRight = 22;
             setup.BestOfLegs = 3;
             setup.Matchtitle = kStoredTitle;
             Script().Choose(0);  // the left side starts
             QPointer<TfrmMain> window = OpenClassicScoreWindow(setup, nullptr, Db());
             if (!window)
                 return TTitleSeen{};
             const int first = window->strScore1->Sheet().MatchID();
             Script().Choose(0);                           // "Restart match?" Yes
             Script().Dialog([](QDialog&) { return 1; });  // at the same start score
             Script().Choose(0);                           // the left side starts
             window->mnuRestart->trigger();
             const int restarted = window->strScore1->Sheet().MatchID();
             EXPECT_NE(restarted, first);
             EXPECT_EQ(StoredTitle(first), kStoredTitle);
             TTitleSeen seen{ShownWindowTitle(*window), StoredTitle(restarted)};
             delete window.data();
             return seen;
         }},
        {"the match viewer", kStoredTitle,
         [this] {
             QPointer<TfrmShow> viewer = OpenShowMatch(1, 7, nullptr, Db());
             TTitleSeen seen{ShownWindowTitle(*viewer), std::nullopt};
             delete viewer.data();
             return seen;
         }},
        {"a tournament's list view, and the heading of its printout", listTitle,
         [this] {
             Exec(u"INSERT INTO Tournament (Id,Name,Description,Drawtype,Groups) VALUES (4,?,'Singles',1,1)"_s,
                  {kStoredTitle});
             TfrmListView list;
             SendMessage(&list, msg::listview::Init, 4, 0);
             list.Reload(Db());
             list.SetMatchRow(0, 1, u"L16"_s, kStoredName, u"Bob Ray"_s, {}, QString(), QString());
             list.show();
             TTitleSeen seen{ShownWindowTitle(list), QString()};
             list.Print();
             // The heading: the text of the page that ends as the title.
             if (const auto* preview = list.findChild<TfrmPreview*>())
                 for (const TRecordedText& text : RecordPreviewPage(preview->Preview(), 0))
                     if (text.Text.endsWith(u" * Singles"_s))
                         seen.ReadBack = text.Text;
             return seen;
         }},
        {"a round robin's ranking", kStoredTitle,
         [this, roundRobinId] {
             TfrmSortAll ranking(Db(), roundRobinId);
             ranking.show();
             return TTitleSeen{ShownWindowTitle(ranking), std::nullopt};
         }},
        {"a round robin's ranking in a child window's frame", kStoredTitle,
         [this, roundRobinId] {
             QMdiArea area;
             area.resize(1000, 600);
             QWidget& frame = ShowAsChild(*new TfrmSortAll(Db(), roundRobinId), &area);
             frame.resize(900, 400);
             return TTitleSeen{ShownWindowTitle(frame), std::nullopt};
         }},
    };
    for (const auto& [place, title, open] : windows) {
        SCOPED_TRACE(place);
        const TTitleSeen seen = open();
        EXPECT_EQ(seen.Shown, title);
        if (seen.ReadBack) {
            EXPECT_EQ(*seen.ReadBack, title);
        }
    }
}

}  // namespace
