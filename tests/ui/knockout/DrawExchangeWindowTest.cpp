#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"
#include "tests/ui/knockout/DrawWindowFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/widgets/QovDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The tournament window with a draw of eight players open.
class DrawExchangeWindowTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        DrawSheet sheet;
        sheet.SetAdoConnection(Db());
        StoreSheetPlacements(sheet, Db());
        Id = CreateTournament(Db(), PlayedDrawSettings(0), sheet).valueOr(0);
        ASSERT_GT(Id, 0);
        for (int i = 0; i < 8; ++i)
            ASSERT_FALSE(sheet.InsertIntoFirstAvailable(Players[static_cast<std::size_t>(i)]));
        Window->RefillTournamentList();
        Window->OpenTournament(Id);
    }

    QAction& ListCommand(const QString& AText)
    {
        for (QAction* action : Window->findChildren<QAction*>()) {
            if (action->text() == AText)
                return *action;
        }
        ADD_FAILURE() << "no command " << AText.toStdString();
        return *Window->Command(u"cmdImport"_s);
    }

    qint64 Tournaments() { return Number(u"SELECT COUNT(*) FROM Tournament"_s); }

    // Triggers the command and gives the texts of the working windows on
    // screen when the command next lets the events be handled.
    static QStringList WorkingTextsDuring(QAction& ACommand)
    {
        QStringList seen{u"(events never handled)"_s};
        QTimer look;
        look.setSingleShot(true);
        QObject::connect(&look, &QTimer::timeout, [&seen] { seen = test::WorkingWindowTexts(); });
        look.start(0);
        ACommand.trigger();
        return seen;
    }

    // The name of a player as a text file writes it.
    QString Name(int APlayer)
    {
        return Text(u"SELECT Firstname || ' ' || Lastname FROM Players WHERE Id=?"_s, {APlayer});
    }

    int Id = 0;
};

}  // namespace

// "Export draw to file" proposes the cleaned title in the export folder,
// writes the file and says so; "Import draw" starts in that folder again and
// brings the file in as a new tournament of the list.
TEST_F(DrawExchangeWindowTest, TheDrawIsExportedAndImportedThroughTheToolButtons)
{
    ASSERT_TRUE(Window->Command(u"cmdExportDraw"_s)->isEnabled());
    ASSERT_TRUE(Window->Command(u"cmdImport"_s)->isEnabled());
    QDir().mkpath(TempPath(u"carried"_s));
    const QString file = TempPath(u"carried/kent.dre"_s);
    Script().Files({file});
    EXPECT_EQ(WorkingTextsDuring(*Window->Command(u"cmdExportDraw"_s)), QStringList{u"PROCESSING DATA..."_s});
    EXPECT_TRUE(test::WorkingWindowTexts().isEmpty());
    const std::vector<FileRequest> exports = Script().Requests<FileRequest>();
    ASSERT_EQ(exports.size(), 1U);
    EXPECT_TRUE(exports[0].save);
    EXPECT_TRUE(exports[0].fileName.endsWith(u"KentOpen0.dre"_s)) << exports[0].fileName.toStdString();
    EXPECT_EQ(QDir(exports[0].initialDir), QDir(GetExportFolder(false)));
    EXPECT_TRUE(Script().MessageTexts().contains(u"Export done !"_s));
    ASSERT_TRUE(QFile::exists(file));

    Script().ClearShown();
    Script().Files({file});
    EXPECT_EQ(WorkingTextsDuring(*Window->Command(u"cmdImport"_s)), QStringList{u"IMPORTING DATA..."_s});
    EXPECT_TRUE(test::WorkingWindowTexts().isEmpty());
    const std::vector<FileRequest> imports = Script().Requests<FileRequest>();
    ASSERT_EQ(imports.size(), 1U);
    EXPECT_FALSE(imports[0].save);
    EXPECT_EQ(QDir(imports[0].initialDir), QDir(TempPath(u"carried"_s)));
    EXPECT_EQ(Tournaments(), 2);
    const int imported = static_cast<int>(Number(u"SELECT MAX(Id) FROM Tournament"_s));
    const QListWidgetItem* selected = Window->findChild<QListWidget*>(u"lstTournaments"_s)->currentItem();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->data(Qt::UserRole).toInt(), imported);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND PlayerId>0"_s, {imported}),
              Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND PlayerId>0"_s, {Id}));
}

// The list's command exports the selected tournament with its own dialog.
TEST_F(DrawExchangeWindowTest, TheSelectedDrawIsExportedFromTheList)
{
    const QString file = TempPath(u"selected.dre"_s);
    Script().Files({file});
    ListCommand(u"Export selected draw to file"_s).trigger();
    const std::vector<FileRequest> requests = Script().Requests<FileRequest>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].caption, u"Export draw in Qov import file format"_s);
    EXPECT_EQ(requests[0].filter, DialogFilter(u"Qov draw export file (*.dre)|*.dre"_s));
    EXPECT_EQ(requests[0].defaultExt, u"dre"_s);
    EXPECT_EQ(requests[0].fileName, u"KentOpen0"_s + QString::number(Id) + u"00"_s);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Script().MessageTexts().contains(u"Export done !"_s));
}

// A draw of Mixed Youth is not exported, and the operator is told so.
TEST_F(DrawExchangeWindowTest, AMixedYouthDrawIsNotExported)
{
    Exec(u"UPDATE Tournament SET MatchType=2 WHERE Id=?"_s, {Id});
    const QString file = TempPath(u"youth.dre"_s);
    Script().Files({file});
    Window->Command(u"cmdExportDraw"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Export of team draws are not supportet at the moment !"_s});
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(test::WorkingWindowTexts().isEmpty());
}

// A bad file is refused with the place named; no tournament is added.
TEST_F(DrawExchangeWindowTest, ABadFileIsRefusedWithItsFaultNamed)
{
    const QString file = TempPath(u"bad.dre"_s);
    Script().Files({file});
    Window->Command(u"cmdExportDraw"_s)->trigger();
    {
        DbConnection spoil;
        spoil.SetConnectionString(QString(), file);
        ASSERT_TRUE(spoil.Open());
        ASSERT_TRUE(spoil.Execute(u"UPDATE Draw SET Matchnum=99 WHERE Id=2"_s));
    }
    Script().ClearShown();
    Script().Files({file});
    Window->Command(u"cmdImport"_s)->trigger();
    EXPECT_EQ(Tournaments(), 1);
    const QStringList messages = Script().MessageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"Table Draw, the row of Id 2: Matchnum is 99, not a number from 0 to 6."_s))
        << messages[0].toStdString();
}

// "Import draw from textfile" stores the names as players: its dialog keeps
// the match type at Singles and the byes at none, also when the operator
// picks a player type of pairs, and the draw opens with the players' names.
TEST_F(DrawExchangeWindowTest, ATextDrawIsImportedAsSinglesWithoutByes)
{
    const QString file = TempPath(u"Spring Cup.txt"_s);
    {
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Cid Fox 3-1 Dan Oak\nEve Elm v bye\nFay Ash v Guy Yew\nHal Ivy v Ian Bay\n");
    }
    Script().Files({file});
    Script().Dialog([](QDialog& ADialog) {
        auto* matchtype = ADialog.findChild<QComboBox*>(u"cmdMatchtype"_s);
        EXPECT_EQ(matchtype->currentIndex(), int(tmSingles));
        EXPECT_FALSE(matchtype->isEnabled());
        auto* byes = ADialog.findChild<QSpinBox*>(u"spBye"_s);
        EXPECT_FALSE(byes->isEnabled());
        EXPECT_EQ(byes->value(), 0);
        EXPECT_FALSE(ADialog.findChild<QPushButton*>(u"txtNumPlayers"_s)->isEnabled());
        auto* playertype = ADialog.findChild<QComboBox*>(u"cmbPlayerType"_s);
        playertype->setCurrentIndex(tpMixedPairs);
        Q_EMIT playertype->activated(tpMixedPairs);
        EXPECT_EQ(matchtype->currentIndex(), int(tmSingles));
        return int(QDialog::Accepted);
    });
    ListCommand(u"Import draw from textfile"_s).trigger();
    EXPECT_TRUE(Script().AllAnswersUsed());
    const int imported = Window->OpenTournamentId();
    ASSERT_GT(imported, Id);
    EXPECT_EQ(Number(u"SELECT MatchType FROM Tournament WHERE Id=?"_s, {imported}), tmSingles);
    EXPECT_TRUE(Main().GetDrawlabel(0)->Player1().startsWith(u"Cid Fox"_s))
        << Main().GetDrawlabel(0)->Player1().toStdString();
    EXPECT_TRUE(Main().GetDrawlabel(3)->Player2().startsWith(u"Ian Bay"_s));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND PlayerId=?"_s, {imported, ByeId}), 1);
}

// A name whose last digits are read as legs is named in what the draw
// import tells before the tournament is made.
TEST_F(DrawExchangeWindowTest, ATextDrawSaysWhereANamesDigitsWereReadAsLegs)
{
    Script().Files({TempFile(u"Autumn Cup.txt"_s,
                             "Ann0x Lee2 v Bob0 R4y\nEve Elm v bye\nFay Ash v Guy Yew\nHal Ivy v Ian Bay\n")});
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    ListCommand(u"Import draw from textfile"_s).trigger();
    EXPECT_TRUE(Script().AllAnswersUsed());
    const QStringList messages = Script().MessageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"Line 1: \"Ann0x Lee2\" is read as \"Ann0x Lee\" with 2 legs."_s))
        << messages[0].toStdString();
}

// "Import results from textfile" of the Publish menu, and a double click
// beside the boxes, set the results of a file's lines in the open draw's
// boxes and tell how many were set and which lines were skipped.
TEST_F(DrawExchangeWindowTest, TextResultsReachTheOpenDrawFromTheMenuAndADoubleClick)
{
    ASSERT_TRUE(Window->Command(u"mnuImpResults"_s)->isEnabled());
    const auto boxOf = [this](int AEntry) {
        for (int index = 0; index < 4; ++index) {
            const TDrawLabel& box = *Main().GetDrawlabel(index);
            if (box.PlayerId1() == AEntry || box.PlayerId2() == AEntry)
                return index;
        }
        return -1;
    };
    const int annBox = boxOf(Ann);
    ASSERT_GE(annBox, 0);
    const TDrawLabel& first = *Main().GetDrawlabel(annBox);
    const int opponent = first.PlayerId1() == Ann ? first.PlayerId2() : first.PlayerId1();
    Script().Files(
        {TempFile(u"round1.txt"_s, (u"Ann Lee 2-1 "_s + Name(opponent) + u"\nAnn Lee 2-0 Zed Unknown\n"_s).toUtf8())});
    Window->Command(u"mnuImpResults"_s)->trigger();
    const TDrawLabel& played = *Main().GetDrawlabel(annBox);
    EXPECT_EQ(played.PlayerId1() == Ann ? played.Legs1() : played.Legs2(), 2);
    EXPECT_EQ(played.PlayerId1() == Ann ? played.Legs2() : played.Legs1(), 1);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"1 results imported.\r\nLine 2: no player is named \"Zed Unknown\"."_s});

    Script().ClearShown();
    Script().Files({TempFile(u"round1b.txt"_s, "Bob Hart 2-0 Zed Unknown\n")});
    ASSERT_TRUE(Window->MainSheet().OnDblClick);
    Window->MainSheet().OnDblClick();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"0 results imported.\r\nLine 1: no player is named \"Zed Unknown\"."_s});
}

// Text results whose rows cannot all be written are told, and the draw is
// opened again from its stored rows, so no box shows a result that was not
// stored.
TEST_F(DrawExchangeWindowTest, TextResultsThatCannotBeStoredLeaveTheStoredDrawOnScreen)
{
    const TDrawLabel& first = *Main().GetDrawlabel(0);
    Exec(u"CREATE TRIGGER Refuse BEFORE INSERT ON Draw BEGIN SELECT RAISE(ABORT,'disk full'); END"_s);
    Script().Files({TempFile(u"round1.txt"_s,
                             (Name(first.PlayerId1()) + u" 2-1 "_s + Name(first.PlayerId2()) + u"\n"_s).toUtf8())});
    Window->Command(u"mnuImpResults"_s)->trigger();
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').contains(u"disk full"_s))
        << Script().MessageTexts().join(u'\n').toStdString();
    EXPECT_EQ(Number(u"SELECT SUM(Legswon) FROM Draw WHERE TournamentId=?"_s, {Id}), 0);
    EXPECT_EQ(Window->OpenTournamentId(), Id);
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1() + Main().GetDrawlabel(0)->Legs2(), 0);
    EXPECT_EQ(Main().GetDrawlabel(4)->PlayerId1(), EmptyPlace);
}
