/*
 * Calls the free helper functions directly, mostly with tables of inputs and expected results, and
 * compares what they return or leave behind. The helpers make display texts, check and number
 * database entries, write XML, name spreadsheet cells, pack integers and rewrite files. Tests that
 * need a file or a database take a path from TempPath, and build their own content there first.
 * Where a helper can fail, the tests also pin how: as an error, as a fallback number or by leaving
 * things as they are.
 */
#include "domain/util/FreeRoutines.h"

#include "domain/util/XmlDocument.h"
#include "platform/DbConnection.h"
#include "storage/records/EntryRecord.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class FreeRoutinesTest : public qov::test::TestEnvironment {};

TEST_F(FreeRoutinesTest, BestOfTextOfLegsAndSets)
{
    struct Case {
        int legs;
        int sets;
        const char* text;
    };
    // The text names the sets first although the legs are the first argument. 5 legs and 7 sets
    // give "Best of 7 sets, 5 legs.", which would catch swapped arguments; 3 and 3 could not. With
    // 0 sets the text speaks of legs alone.
    for (const Case& c : {Case{5, 0, "Best of 5 legs."}, Case{3, 3, "Best of 3 sets, 3 legs."},
                          Case{5, 7, "Best of 7 sets, 5 legs."}, Case{0, 3, ""}, Case{0, 0, ""}, Case{-2, 0, ""},
                          Case{5, -1, ""}})
        EXPECT_EQ(BestOfText(c.legs, c.sets), QString::fromLatin1(c.text)) << c.legs << "/" << c.sets;
}

// The first character means what a reader sees as one, not one UTF-16 unit.
TEST_F(FreeRoutinesTest, InitialDotNameTakesTheFirstCharacter)
{
    EXPECT_EQ(InitialDotName(QStringLiteral("John"), QStringLiteral("Smith")), QStringLiteral("J.Smith"));
    EXPECT_EQ(InitialDotName(QStringLiteral("Øystein"), QStringLiteral("Lie")), QStringLiteral("Ø.Lie"));
    // The dot stays even when there is no first name to shorten.
    EXPECT_EQ(InitialDotName(QString(), QStringLiteral("Lie")), QStringLiteral(".Lie"));
    // U+1F600 takes two QChars in UTF-16, so cutting after the first one would leave half a
    // surrogate pair.
    EXPECT_EQ(InitialDotName(QString::fromUcs4(U"\U0001F600x"), u"Lie"_s), QString::fromUcs4(U"\U0001F600.Lie"));
    // Here the first character is two code points, an E and a combining acute accent. Taking one
    // code point would lose the accent.
    EXPECT_EQ(InitialDotName(u"E\u0301mile"_s, u"Lie"_s), u"E\u0301.Lie"_s);
}

TEST_F(FreeRoutinesTest, OnlyABareNameIsAPlainTableName)
{
    for (const char* name : {"Players", "Teams2", "Round_robin"})
        EXPECT_TRUE(IsPlainTableName(QString::fromLatin1(name))) << name;
    // An underscore may stand inside a name, as in Round_robin, but not begin it, and neither may
    // a digit. Blanks, quotes and semicolons are refused too, so a name that passes can be put
    // into a statement unquoted.
    for (const char* name : {"Teams; DROP TABLE Players", "Teams WHERE 1=1 --", "\"Teams\"", "", "2Teams", "_x"})
        EXPECT_FALSE(IsPlainTableName(QString::fromLatin1(name))) << name;
}

TEST_F(FreeRoutinesTest, NextEntryNumberTakesTheRowsEntryOrTheNextOfItsType)
{
    const QString file = TempPath(QStringLiteral("entries.qov"));
    ASSERT_TRUE(DbConnection::CreateFile(file));
    DbConnection connection;
    connection.SetConnectionString(QStringLiteral("Data Source=") + file + QLatin1Char(';'));
    ASSERT_TRUE(connection.Open());
    ASSERT_TRUE(connection.Execute(QStringLiteral(
        "CREATE TABLE Players (Id INTEGER PRIMARY KEY AUTOINCREMENT, Entry INTEGER, Playertype INTEGER)")));
    const QString table = QStringLiteral("Players");
    // An empty table starts the count at 1. The -1 of valueOr stands for an error here, as no case
    // expects that number.
    EXPECT_EQ(NextEntryNumber(0, 0, table, connection).valueOr(-1), 1);
    // The fresh table gives these rows the ids 1, 2 and 3, on which the ids of the cases below
    // rely.
    ASSERT_TRUE(connection.Execute(QStringLiteral("INSERT INTO Players (Entry, Playertype) VALUES (5, 0), (0, 0), (9, 1)")));
    struct Case {
        int playertype;
        int id;
        int expected;
    };
    // The highest entry counts per type: type 0 holds 5 and 0, so its next is 6, while type 1
    // holds 9, so its next is 10. The 9 must not raise the number for type 0.
    const Case cases[] = {
        {0, 1, 5},   // the row's own entry
        {0, 2, 6},   // stored without entry: next of its type
        {0, 0, 6},   // a new row
        {1, 0, 10},
        {2, 0, 1},   // a type without rows
        {0, 99, 6},  // an id without a row
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextEntryNumber(c.playertype, c.id, table, connection).valueOr(-1), c.expected)
            << c.playertype << "/" << c.id;
    // A missing table counts like an empty one and gives 1, unlike a table that exists but lacks
    // the column, which is an error.
    EXPECT_EQ(NextEntryNumber(0, 0, QStringLiteral("Missing"), connection).valueOr(-1), 1);
    // A name that is no table of the schema never reaches the statement.
    EXPECT_EQ(
        NextEntryNumber(0, 0, table + QStringLiteral(" WHERE 0 UNION SELECT 41 AS Entry --"), connection).valueOr(-1),
        1);
    // A table without the column, or no open file, is an error and no number.
    ASSERT_TRUE(connection.Execute(QStringLiteral("CREATE TABLE Odd (Id INTEGER PRIMARY KEY)")));
    EXPECT_TRUE(NextEntryNumber(0, 0, QStringLiteral("Odd"), connection).error().contains(QStringLiteral("Entry")));
    connection.Close();
    EXPECT_FALSE(NextEntryNumber(0, 0, table, connection));
}

TEST_F(FreeRoutinesTest, EscapeApostrophesDoublesEveryOne)
{
    EXPECT_EQ(EscapeApostrophes(QStringLiteral("O'Neil's")), QStringLiteral("O''Neil''s"));
    // Apostrophes that are already doubled are doubled again, two becoming four. The routine is
    // therefore to be applied once per text.
    EXPECT_EQ(EscapeApostrophes(QStringLiteral("''")), QStringLiteral("''''"));
    EXPECT_EQ(EscapeApostrophes(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(EscapeApostrophes(QString()), QString());
}

TEST_F(FreeRoutinesTest, DatabasePasswordIsAStableNumberText)
{
    const QString password = GetDatabasePassword();
    bool ok = false;
    // Just the flag matters: it is true when the whole text reads as a 64-bit number.
    password.toLongLong(&ok);
    EXPECT_TRUE(ok);
    EXPECT_GE(password.size(), 10);
    // A second call must give the same text, since a password that changed between calls would not
    // open what the first one locked.
    EXPECT_EQ(password, GetDatabasePassword());
}

// The team is checked before the name, so a blank name without a team is answered with the team
// message. A single word fails last, as it cannot be split into first and last name.
TEST_F(FreeRoutinesTest, NewPlayerFromNameRefusesInItsOrder)
{
    struct Case {
        QString name;
        int team;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("John Smith"), 0, QStringLiteral("No team selected!")},
        {QString(), 0, QStringLiteral("No team selected!")},
        {QString(), 4, QStringLiteral("Blank name not allowed!")},
        {QStringLiteral("Madonna"), 4,
         QStringLiteral("First or last name missing!\r\nName must contain first and last name.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewPlayerFromName(c.name, 1, c.team).error(), c.message) << c.name.toStdString();
    // The refusals above come back as errors of the result; none of them may have been shown as a
    // message.
    EXPECT_TRUE(Script().Shown().empty());
    auto made = NewPlayerFromName(QStringLiteral("John Smith"), 2, 4);
    ASSERT_TRUE(made);
    // take() hands the player over to this pointer, so the result is not used for it afterwards.
    const std::unique_ptr<TQovPlayer> player = made.take();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Playertype(), 2);
    EXPECT_EQ(player->Team().Id(), 4);
    EXPECT_EQ(player->FirstName(), QStringLiteral("John"));
    EXPECT_EQ(player->LastName(), QStringLiteral("Smith"));
}

TEST_F(FreeRoutinesTest, NewXMLDocumentDeclaresItselfAndIndentsByTwoBlanks)
{
    const auto xml = NewXMLDocument();
    QDomDocument& document = xml->Document();
    QDomElement root = document.createElement(QStringLiteral("Matches"));
    document.appendChild(root);
    QDomElement match = document.createElement(QStringLiteral("Match"));
    match.setAttribute(QStringLiteral("Id"), 7);
    root.appendChild(match);
    QDomElement title = document.createElement(QStringLiteral("Title"));
    title.appendChild(document.createTextNode(QStringLiteral("Smith & Jones")));
    match.appendChild(title);

    // The declaration stands first although the test never adds it. Each level is indented by two
    // more blanks, an element that holds text stays on one line, and the ampersand is escaped.
    EXPECT_EQ(xml->XML(), QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"
                                         "<Matches>\n"
                                         "  <Match Id=\"7\">\n"
                                         "    <Title>Smith &amp; Jones</Title>\n"
                                         "  </Match>\n"
                                         "</Matches>\n"));
}

TEST_F(FreeRoutinesTest, SavedXMLIsIso8859_15WithReferencesForOtherCharacters)
{
    const auto xml = NewXMLDocument();
    QDomDocument& document = xml->Document();
    QDomElement player = document.createElement(QStringLiteral("Player"));
    // e with diaeresis and the euro sign are in the code page, l with stroke
    // is not.
    player.setAttribute(QStringLiteral("Name"), QString::fromUtf8("Zo\u00eb \u0141ukasz"));
    player.appendChild(document.createTextNode(QString::fromUtf8("5 \u20ac")));
    document.appendChild(player);

    const QString file = TempPath(QStringLiteral("players.xml"));
    ASSERT_TRUE(xml->SaveToFile(file));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // In ISO-8859-15 the e with diaeresis is the byte EB and the euro sign A4. The L with stroke,
    // U+0141, has no byte there and becomes the decimal reference 321.
    EXPECT_EQ(saved.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"
                                          "<Player Name=\"Zo\xeb &#321;ukasz\">5 \xa4</Player>\n"));

    // The folder is not created on the way; saving reports false.
    EXPECT_FALSE(xml->SaveToFile(TempPath(QStringLiteral("missing/folder/players.xml"))));
}

TEST_F(FreeRoutinesTest, ExcelCellNamesCountColumnsInBijectiveBase26)
{
    // There is no letter for zero, so after Z comes AA. The 26 names of one letter and 676 of two
    // fill columns 0 to 701, and 702 is the first with three. Rows also count from 0: row 9 is
    // written as 10.
    const std::tuple<int, int, const char*> cases[] = {
        {0, 0, "A1"}, {25, 0, "Z1"}, {26, 0, "AA1"}, {51, 0, "AZ1"}, {52, 0, "BA1"},
        {701, 9, "ZZ10"}, {702, 0, "AAA1"}, {2, 99, "C100"},
    };
    for (const auto& [column, row, expected] : cases) {
        TCellRange range;
        ExcelCellName(column, row, range);
        EXPECT_EQ(range.First, QString::fromLatin1(expected)) << column;
        // A single cell is a range that ends where it begins.
        EXPECT_EQ(range.Last, range.First);
    }
}

TEST_F(FreeRoutinesTest, TextValueKindTellsNumbersTextsAndDates)
{
    // Kind 0 is a whole number, 1 a number with a decimal sign, 2 a text and 3 a date. A minus
    // counts just at the front, so "1-2" is a text, as is "1.2.3" with its two decimal signs.
    const std::pair<const char*, int> cases[] = {
        {"-12", 0}, {"12", 0}, {"1-2", 2}, {"12.5", 1}, {"13.07.2015", 3}, {"abc", 2}, {"", 2},
        {"1,234.5", 1}, {"1,2,3.5", 2}, {",123.5", 2}, {"1.2.3", 2}, {"--1", 2}, {"12a", 2}, {"-1.5", 1},
        // Only the kinds of characters count; a digit need not be among them.
        {"-", 0}, {".", 1},
    };
    // The thousand separator is passed before the decimal sign.
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(TextValueKind(QString::fromLatin1(text), QLatin1Char(','), QLatin1Char('.')), kind) << text;
    // With a decimal comma the full stops of a date are thousand separators.
    EXPECT_EQ(TextValueKind(QStringLiteral("12,5"), QLatin1Char('.'), QLatin1Char(',')), 1);
    EXPECT_EQ(TextValueKind(QStringLiteral("13.07.2015"), QLatin1Char('.'), QLatin1Char(',')), 3);
}

TEST_F(FreeRoutinesTest, SmallTextRoutines)
{
    EXPECT_EQ(CountChar(QLatin1Char(';'), QStringLiteral("a;b;;c")), 3);
    EXPECT_EQ(CountChar(QLatin1Char('x'), QString()), 0);
    // A carriage return is dropped even without a line feed after it, so "b\rc" joins to "bc" and
    // gets no line break.
    EXPECT_EQ(RemoveCarriageReturns(QStringLiteral("a\r\nb\rc\n")), QStringLiteral("a\nbc\n"));
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("42")), 42);
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("-7")), -7);
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("4x")), 0);
    EXPECT_EQ(StrToIntOrZero(QString()), 0);
    // A number beyond an int gives 0 as well, not a wrapped value.
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("99999999999")), 0);
    EXPECT_EQ(YearOfDate(QDate(2015, 7, 13)), 2015);

    // The old entry must be gone afterwards: the list is replaced, not extended.
    QStringList charsets{QStringLiteral("old")};
    FillCharsetList(charsets);
    EXPECT_EQ(charsets, (QStringList{QStringLiteral("charset=iso-8859-1"), QStringLiteral("charset=windows-1250"),
                                     QStringLiteral("charset=utf-8"), QStringLiteral("charset=iso-8859-15"),
                                     QStringLiteral("charset=windows-1257")}));

    TQovStringdata data;
    data.SetData(QStringLiteral("sheet"));
    EXPECT_EQ(data.Data(), QStringLiteral("sheet"));
}

TEST_F(FreeRoutinesTest, PackingPutsTheFirstValueHighest)
{
    // The first word is shifted by 16 bits: 1 * 65536 + 2 = 65538.
    EXPECT_EQ(PackWords(1, 2), 65538);
    // Each word is cut to its low 16 bits. Without that the sign bits of -1 would spill over the
    // first word.
    EXPECT_EQ(PackWords(0, -1), 0xFFFF);
    EXPECT_EQ(PackBytes(1, 2, 3, 4), 0x01020304);
    // 0x1FF is cut to 0xFF before it moves up by 8 bits, so it cannot reach the byte above.
    EXPECT_EQ(PackBytes(0, 0, 0x1FF, 0), 0xFF00);
    EXPECT_EQ(PackBytes(0, 0, 0, -1), 0xFF);
    // A high first byte sets the sign bit, so the packed int is negative; the cast brings the
    // expected value into the same type.
    EXPECT_EQ(PackBytes(0xFF, 0, 0, 0), static_cast<int>(0xFF000000u));
}

TEST_F(FreeRoutinesTest, FreeListObjectsEmptiesAnOwningList)
{
    // The counter is static because a local struct cannot use the automatic variables of the
    // function around it.
    static int alive = 0;
    struct Counted {
        Counted() { ++alive; }
        ~Counted() { --alive; }
    };
    std::vector<std::unique_ptr<Counted>> list;
    list.push_back(std::make_unique<Counted>());
    list.push_back(std::make_unique<Counted>());
    EXPECT_EQ(alive, 2);
    // The list owns its objects, so emptying it must also destroy them, which the counter falling
    // back to 0 shows.
    FreeListObjects(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(alive, 0);
}

TEST_F(FreeRoutinesTest, StripNullBytesRewritesOnlyFilesThatStartWithZero)
{
    struct Case {
        QByteArray content;
        QByteArray expected;
    };
    // The first byte decides: a file that starts with "a" keeps its later zero byte. Otherwise the
    // zeros go and each line ends in CR LF, whether it had LF, CR LF or, like "xy", no end at all.
    // The length 11 takes in the literal's closing zero, which must not add an empty line.
    const Case cases[] = {
        {QByteArray("\0a\0b\nc\0d\r\n", 11), QByteArray("ab\r\ncd\r\n")},
        {QByteArray("\0x\0y", 4), QByteArray("xy\r\n")},
        {QByteArray("a\0b\n", 4), QByteArray("a\0b\n", 4)},
        {QByteArray(), QByteArray()},
    };
    for (const Case& c : cases) {
        const QString file = TempPath(QStringLiteral("strip.txt"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
        // Closing writes out what QFile still buffers, so that the routine finds the whole content
        // on the disk.
        out.close();
        StripNullBytesInFile(file);
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), c.expected);
    }
    // A missing file is passed over and must not be created by the attempt.
    StripNullBytesInFile(TempPath(QStringLiteral("missing.txt")));
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("missing.txt"))));
}

}  // namespace
