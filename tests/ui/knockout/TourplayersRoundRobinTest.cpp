#include "domain/util/EntryIds.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/knockout/TourplayersWindow.h"
#include "ui/widgets/TitleWidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <set>

using namespace qov;

namespace {

// Stands for the tournament window: takes the entries sent to its round
// robin or pentathlon sheet, and answers that the round robin is full once
// it holds Room entries.
class TEntryReceiver : public QWidget {
public:
    struct TSent {
        int Msg;
        qint64 WParam;
        qint64 Entry;
    };
    std::vector<TSent> Sent;
    // High enough that the small registers of these tests do not fill it; a test lowers it to
    // provoke a refusal.
    int Room = 1000;
    QPointer<TfrmTourplayers> Players;

protected:
    // Handles the window messages itself and passes other events on to QWidget. The refusal is
    // sent while the players window is still offering its entry, which lets that window keep the
    // line and stop a fill.
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != WinMessageEvent::eventType())
            return QWidget::event(AEvent);
        const auto& message = static_cast<WinMessageEvent&>(*AEvent);
        // A refused entry is not recorded, so Sent holds accepted ones alone. With Room 5 the
        // sixth entry is turned down. The limit does not apply to pentathlon entries.
        if (message.Msg == msg::drawwindow::AddRoundRobinEntry && int(Sent.size()) >= Room) {
            SendMessage(Players, msg::tourplayers::RoundRobinFull);
            return true;
        }
        Sent.push_back({message.Msg, message.WParam, message.LParam});
        return true;
    }
};

// A register of 30 men (Ann Lee and Bob Hart first), the pairs "Reds" and
// "Blues", and round robin 7 whose lines hold Bob and the pair "Blues".
class TourplayersRoundRobinTest : public ScoreWindowTest {
protected:
    void SetUp() override
    {
        ScoreWindowTest::SetUp();
        Exec(QStringLiteral("UPDATE Players SET Team=1 WHERE Id IN (?,?)"), {Ann, Bob});
        // The player type alternates between 1 and 0, so a list narrowed to one type would fall
        // short of the counts expected below.
        for (int i = 3; i <= 30; ++i)
            AddPlayer(QStringLiteral("Player"), QStringLiteral("No%1").arg(i), i % 2, 1);
        Reds = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Reds')"), {Ann, 3});
        Blues = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Blues')"),
                       {Bob, 4});
        // Round robin 7 holds a player id and a pair id in the same column, so it serves the
        // singles tests and the pairs test alike.
        for (const int entry : {Bob, Blues})
            Exec(QStringLiteral("INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (7,1,?,1)"), {entry});
    }

    TfrmTourplayers& Open(int AEntrytype)
    {
        OpenRRPlayersWindow(Players, &Receiver, 7, AEntrytype, Db());
        Receiver.Players = Players;
        return *Players;
    }

    QString Count() const { return Players->findChild<QLabel*>(QStringLiteral("labPl"))->text(); }
    bool Lists(int AId) const
    {
        const std::vector<int> lines = Players->LineIds();
        return std::ranges::find(lines, AId) != lines.end();
    }

    TEntryReceiver Receiver;
    QPointer<TfrmTourplayers> Players;
    int Reds = 0;
    int Blues = 0;
};

}  // namespace

TEST_F(TourplayersRoundRobinTest, TheWindowOpensAlongTheRightEdgeOfTheTournamentWindow)
{
    // Inside the screen, so that the window stays where it opens.
    Receiver.setGeometry(40, 60, 700, 480);
    Receiver.show();
    const TfrmTourplayers& window = Open(0);
    // The right edges meet: with the receiver at x 40 and 700 wide, the window's left edge lies at
    // 740 less its own width, level with the receiver's top at 60.
    const QPoint corner = Receiver.mapToGlobal(QPoint(Receiver.width() - window.width(), 0));
    EXPECT_EQ(window.pos(), corner) << "not at the screen's top left over the menu and the groups";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Drag and drop player to group"));
    EXPECT_GE(window.width(), TitleWidth(window)) << "the title shows whole";
}

TEST_F(TourplayersRoundRobinTest, SinglesOfEveryTypeGoToTheGroupsAndTheRoundRobinsOwnAreLeftOut)
{
    TfrmTourplayers& window = Open(0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Drag and drop player to group"));
    auto* all = window.findChild<QPushButton*>(QStringLiteral("cmdAll"));
    EXPECT_EQ(all->text(), QStringLiteral("Add to RR"));
    EXPECT_EQ(all->toolTip(), QStringLiteral("Add players by random into the loaded Round Robin"));
    // 30 players less Bob, who is already in round robin 7.
    EXPECT_EQ(window.LineIds().size(), 29u) << "every type, no bye, Bob left out";
    EXPECT_FALSE(Lists(Bob));
    EXPECT_FALSE(Lists(ByeId));
    EXPECT_EQ(Count(), QStringLiteral("29 player(s)"));

    ASSERT_TRUE(window.SelectLine(0));
    const int first = window.LineIds().front();
    window.InsertSelected();
    ASSERT_EQ(Receiver.Sent.size(), 1u);
    EXPECT_EQ(Receiver.Sent[0].Msg, msg::drawwindow::AddRoundRobinEntry);
    // An entry inserted by hand carries 0 here, whereas a random fill carries the pointer of its
    // window.
    EXPECT_EQ(Receiver.Sent[0].WParam, 0);
    EXPECT_EQ(Receiver.Sent[0].Entry, first);
    EXPECT_FALSE(Lists(first));

    // A full round robin keeps the entry offered.
    Receiver.Room = 1;
    ASSERT_TRUE(window.SelectLine(0));
    const int refused = window.LineIds().front();
    window.InsertSelected();
    EXPECT_TRUE(Lists(refused));
    EXPECT_EQ(Receiver.Sent.size(), 1u);
}

TEST_F(TourplayersRoundRobinTest, ARandomFillStopsWhenTheRoundRobinIsFull)
{
    TfrmTourplayers& window = Open(0);
    Receiver.Room = 5;
    window.AddAllAtRandom();
    ASSERT_EQ(Receiver.Sent.size(), 5u);
    std::set<qint64> entries;
    for (const TEntryReceiver::TSent& sent : Receiver.Sent) {
        EXPECT_EQ(sent.WParam, PointerParam(&window)) << "the fill names its window";
        EXPECT_FALSE(Lists(int(sent.Entry)));
        entries.insert(sent.Entry);
    }
    // A set drops duplicates, so five distinct entries mean that the fill sent nobody twice.
    EXPECT_EQ(entries.size(), 5u);
    // 29 lines less the 5 accepted leave 24; the sixth entry was offered, refused and kept.
    EXPECT_EQ(window.LineIds().size(), 24u) << "the refused entry stays listed";
}

TEST_F(TourplayersRoundRobinTest, PairsListTheirByeButNeverSendIt)
{
    TfrmTourplayers& window = Open(1);
    EXPECT_EQ(window.Mode(), 11);
    // Blues is already in the round robin, so Reds is the one real pair. The bye has a line but is
    // not counted, hence "1 pair(s)" for two lines.
    EXPECT_EQ(window.LineIds(), (std::vector<int>{ByeId, Reds}));
    EXPECT_EQ(Count(), QStringLiteral("1 pair(s)"));
    ASSERT_TRUE(window.SelectLine(0));
    // With the bye line selected, neither inserting nor deleting has any effect: nothing is sent
    // and the line stays.
    window.InsertSelected();
    window.DeleteSelected();
    EXPECT_TRUE(Receiver.Sent.empty());
    EXPECT_TRUE(Lists(ByeId));

    // A drop on a standings grid removes the dragged line.
    ASSERT_TRUE(window.SelectLine(1));
    SendMessage(&window, msg::tourplayers::DroppedOnStandings);
    EXPECT_EQ(window.LineIds(), std::vector<int>{ByeId});
}

TEST_F(TourplayersRoundRobinTest, APentathlonSheetGetsAtMostTwentyPlayersOfAFill)
{
    Players = new TfrmTourplayers(Db(), &Receiver);
    Receiver.Players = Players;
    Players->InitForPentathlon(&Receiver);
    EXPECT_EQ(Players->Mode(), 5);
    // Bob is listed again, since the lines of a round robin do not matter for a pentathlon.
    EXPECT_EQ(Players->LineIds().size(), 30u) << "every player, none left out, no bye";
    Players->AddAllAtRandom();
    // The receiver sets no limit for these entries, so the stop at 20 comes from the players
    // window; 30 less 20 leaves the 10 lines checked below.
    ASSERT_EQ(Receiver.Sent.size(), 20u);
    for (const TEntryReceiver::TSent& sent : Receiver.Sent)
        EXPECT_EQ(sent.Msg, msg::drawwindow::AddPentathlonPlayer);
    EXPECT_EQ(Players->LineIds().size(), 10u);

    // A named filter lists nobody for a pentathlon.
    Exec(QStringLiteral("INSERT INTO Tourfilter (Name) VALUES ('Club')"));
    // Puts every player into the filter, so the empty list at the end cannot come from a filter
    // without members.
    Exec(QStringLiteral("UPDATE Players SET Tourfilter=1"));
    SendMessage(Players, msg::registerwindow::PlayersChanged);
    QComboBox& filters = Players->Tourfilters();
    ASSERT_GT(filters.count(), 1);
    filters.setCurrentIndex(1);
    Players->Refresh();
    EXPECT_TRUE(Players->LineIds().empty());
    delete Players.data();
}
