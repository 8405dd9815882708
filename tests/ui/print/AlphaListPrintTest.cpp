// The alphabetical players list and the alphabetical list of a draw's
// first round saved as PDF files and read back with pdftotext.

#include "domain/print/MatchSheetPlan.h"
#include "domain/util/EntryIds.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/print/MatchPdf.h"

#include <QFile>
#include <QRegularExpression>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class AlphaListPrintTest : public RegisterTest {
protected:
    // A singles tournament of 128 places in four groups and two sessions;
    // its 64 first-round boxes hold 127 players (none paid) and one bye.
    // The last names begin with 20 initials, registered in no order.
    void Draw128()
    {
        Exec(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Matchtype,Groups,Sessions) "
             u"VALUES (1,'Open','',DATE('now'),4,0,4,2)"_s);
        const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
        const QString initials = u"ABCDEFGHIJKLMNOPRSTW"_s;
        for (int entry = 0; entry < 127; ++entry) {
            const int shuffled = (entry * 37) % 127;
            const QString last = initials.mid(shuffled * initials.size() / 128, 1) + u"name%1"_s.arg(shuffled, 3, 10, QLatin1Char('0'));
            const int id = AddPlayer(u"P"_s, last, 0, kent, shuffled + 1);
            Ids[shuffled] = id;
        }
        Exec(u"UPDATE Players SET Paid=0"_s);
        for (int place = 0; place < 127; ++place)
            Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos,Board,BTime) VALUES (1,?,?,?,?,?)"_s,
                 {place / 2, Ids[place], place % 2 == 0 ? -1 : 0, QString::number(place / 2 + 1), u"19:00"_s});
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos) VALUES (1,63,?,0)"_s, {ByeId});
    }
    std::map<int, int> Ids;
};

TEST_F(AlphaListPrintTest, The128PlaceDrawIsListedByNameWithGroupsAndPageBreaks)
{
    QOV_NEED_PDF_TOOLS();
    Draw128();
    const QString file = TempPath(u"draw-list.pdf"_s);
    ASSERT_TRUE(SaveDrawListToPDF(1, 128, file, nullptr, Db()));
    test::KeepForLooking(file, u"draw-list.pdf"_s);
    // 127 rows of 3.9 mm under 20 letters of 6 mm take three pages of one
    // column (a singles list has no second column).
    ASSERT_EQ(test::PdfPages(file), 3);
    QString all;
    for (int page = 1; page <= 3; ++page)
        all += test::PdfText(file, page);
    QStringList names;
    const QRegularExpression row(u"(\\d{4})-(\\w+),P\\s+Kent\\s+Group (\\d)"_s);
    for (auto match = row.globalMatch(all); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        names << found.captured(2);
        const int shuffled = found.captured(1).toInt() - 1;
        // 128 players in four groups: 16 first-round boxes a group.
        EXPECT_EQ(found.captured(3).toInt(), 1 + (shuffled / 2) / 16) << found.captured(0).toStdString();
    }
    ASSERT_EQ(names.size(), 127) << all.toStdString();
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted) << "in alphabetical order";
    EXPECT_TRUE(test::InOrder(all, {u"A"_s, u"Aname"_s, u"B"_s, u"Bname"_s, u"W"_s, u"Wname"_s}));
    EXPECT_TRUE(all.contains(u"Session 2"_s));
    // The player facing the bye has no later match: "BYE" for board and time.
    const QRegularExpressionMatch bye = QRegularExpression(u"Wname126.*"_s).match(all);
    ASSERT_TRUE(bye.hasMatch());
    EXPECT_TRUE(bye.captured(0).contains(QRegularExpression(u"Group 4\\s+BYE\\s+BYE\\s+Session 2"_s)))
        << bye.captured(0).toStdString();
    EXPECT_EQ(all.count(u"BYE"_s), 2);
    // Each new page starts with the letter it continues.
    for (int page = 2; page <= 3; ++page) {
        const QStringList words = test::PdfText(file, page).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
        const qsizetype first = words.indexOf(QRegularExpression(u"\\d{4}-.*"_s));
        ASSERT_GT(first, 0);
        EXPECT_EQ(words[first - 1], words[first].mid(5, 1)) << page;
    }
}

// A list without rows leaves no file (nothing for the upload to send).
TEST_F(AlphaListPrintTest, AnEmptyDrawOrRegisterWritesNoFile)
{
    Exec(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Matchtype,Groups,Sessions) "
         u"VALUES (1,'Open','',DATE('now'),4,0,4,2)"_s);
    const QString draw = TempPath(u"empty-draw.pdf"_s);
    EXPECT_TRUE(SaveDrawListToPDF(1, 128, draw, nullptr, Db()));
    EXPECT_FALSE(QFile::exists(draw));
    const QString players = TempPath(u"empty-players.pdf"_s);
    EXPECT_TRUE(SavePlayerListToPDF(u"Players"_s, players, 1, false, false, false, nullptr, Db()));
    EXPECT_FALSE(QFile::exists(players));
}

TEST_F(AlphaListPrintTest, ThePlayersListMarksPaymentAndNamesSuffixes)
{
    QOV_NEED_PDF_TOOLS();
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    AddPlayer(u"Al"_s, u"Brown"_s, 0, kent, 7);
    const int paid = AddPlayer(u"Bo"_s, u"Adams"_s, 0, kent, 12);
    const int suffix = AddPlayer(u"Cy"_s, u"Adams"_s, 0, kent, 3);
    AddPlayer(u"Di"_s, u"Woman"_s, 1, kent, 4);
    Exec(u"UPDATE Players SET Paid=0"_s);
    Exec(u"UPDATE Players SET Paid=1 WHERE Id=?"_s, {paid});
    Exec(u"UPDATE Players SET Suf='Jr' WHERE Id=?"_s, {suffix});
    const QString file = TempPath(u"players.pdf"_s);
    ASSERT_TRUE(SavePlayerListToPDF(u"Players"_s, file, 0, false, true, false, nullptr, Db()));
    test::KeepForLooking(file, u"players.pdf"_s);
    const QString text = test::PdfText(file);
    EXPECT_EQ(test::PdfPages(file), 1);
    EXPECT_TRUE(test::InOrder(text, {u"A"_s, u"X"_s, u"0012-Adams, Bo"_s, u"Adams (Jr), Cy"_s, u"B"_s,
                                     u"0007-Brown, Al"_s, u"Kent"_s}))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"Woman"_s)) << "another player type";
    const QString unpaid = TempPath(u"unpaid.pdf"_s);
    ASSERT_TRUE(SavePlayerListToPDF(u"Players"_s, unpaid, 0, true, false, true, nullptr, Db()));
    const QString open = test::PdfText(unpaid);
    EXPECT_TRUE(test::InOrder(open, {u"Adams (Jr), Cy"_s, u"0007-Brown, Al"_s})) << "by entry number";
    EXPECT_FALSE(open.contains(u"Bo"_s)) << "only who has not paid";
}

}  // namespace
