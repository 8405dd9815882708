// The reader of the score XML file and the messages that replay it.

#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/TextEncoding.h"
#include "platform/WindowMessages.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace qov {

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// the message type and outside the unnamed one. Without it a failed comparison of two plans could
// show the messages as raw bytes. A visit of 180 that serves the queue prints its offset from
// WM_USER and then (180,0, served).
void PrintTo(const TReplayMessage& AMessage, std::ostream* AOut)
{
    *AOut << "WM_USER+" << AMessage.Msg - WM_USER << '(' << AMessage.WParam << ',' << AMessage.LParam
          << (AMessage.ServeQueue ? ", served)" : ")");
}

}  // namespace qov

namespace {

// Supplies the tests that read XML with fixture files and with a small document built in memory,
// so that a test spells out just the part it is about.
class ScoreXmlFileTest : public test::TestEnvironment {
protected:
    static QString Fixture(const char* AName) { return test::FixturePath(u"scorexml/"_s + QLatin1String(AName)); }

    // A file of one leg in the given encoding, with ASide standing for the
    // leg's LEFT element.
    static QByteArray OneLeg(const QByteArray& AFormat, const QByteArray& ASide)
    {
        // FORMAT is put behind LEGS, so a reader that needed the leg count before it met the legs
        // would fail on this document. The right side is fixed at one visit of 45.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><BODY>"
               "<LEGS><LEG num=\"1\">"
            + ASide + "<RIGHT start=\"0\" codarts=\"0\" darts=\"3\" pointsinleg=\"45\"><SCORE>45</SCORE></RIGHT>"
                      "</LEG></LEGS>"
            + AFormat + "</BODY>";
    }
};

TEST_F(ScoreXmlFileTest, ReadsEveryFieldOfAMatchWithItsIso885915Names)
{
    const Result<TScoreXmlBody> read = LoadBODY(Fixture("match.xml"));
    ASSERT_TRUE(read) << read.error().toStdString();
    const TScoreXmlBody& body = read.value();
    const TScoreXmlFormat& format = body.Format;
    // The expected names are written as escapes, so the test doesn't depend on how this source
    // file is encoded.
    EXPECT_EQ(format.PlayerLeft, u"\u00D8ystein \u00C6r\u00F8"_s);
    EXPECT_EQ(format.PlayerRight, u"Bob Hart"_s);
    EXPECT_EQ(format.BoLegs, 5);
    EXPECT_EQ(format.BoSets, 0);
    EXPECT_EQ(format.Date, u"2015-07-13T20:15:00"_s);
    EXPECT_EQ(format.GameType, u"SINGLES"_s);
    EXPECT_EQ(format.MatchType, u"LEGS"_s);
    EXPECT_EQ(format.MatchTypeX, u"SINGLES"_s);
    EXPECT_EQ(format.PlayerType, u"MENS"_s);
    EXPECT_EQ(format.StartFrom, 501);
    EXPECT_EQ(format.ThrowFirst, 0);
    // These two are ASSERT because the code below indexes the second leg, which would be out of
    // bounds in a shorter list.
    ASSERT_EQ(format.Legs, 3);
    ASSERT_EQ(body.Legs.size(), 3u);

    const TScoreXmlLeg& second = body.Legs[1];
    EXPECT_EQ(second.Num, 2);
    EXPECT_EQ(second.Setnum, 0);
    EXPECT_EQ(second.Left.Start, 1);
    // The numbers of this side agree with each other: 180, 180, 100 and 41 make 501, and three
    // full visits plus two darts make 11.
    EXPECT_EQ(second.Left.Codarts, 2);
    EXPECT_EQ(second.Left.Darts, 11);
    EXPECT_EQ(second.Left.Pointsinleg, 501);
    EXPECT_EQ(second.Left.Legs, 2);
    EXPECT_EQ(second.Left.Player, u"\u00D8ystein \u00C6r\u00F8"_s);
    // The euro sign tells ISO-8859-15 from ISO-8859-1, which has the general currency sign at the
    // same byte.
    EXPECT_EQ(second.Left.Team, u"\u20ACuro Darts"_s);
    EXPECT_EQ(second.Left.Scores, QVector<int>({180, 180, 100, 41}));
    EXPECT_EQ(second.Right.Codarts, 0);
    // The ampersand is escaped in XML and must arrive as the plain character.
    EXPECT_EQ(second.Right.Team, u"Hart & Sons"_s);
    EXPECT_EQ(second.Right.Scores, QVector<int>({100, 100, 100, 100}));
}

TEST_F(ScoreXmlFileTest, ReadsTheNamesInTheEncodingTheFileDeclares)
{
    struct Case {
        const char* Encoding;
        QByteArray Name;
        const char16_t* Read;
    };
    // The same byte A4 stands in the first and fourth rows and must be read as two different
    // characters, so the declaration has to decide. The second row also has its encoding in lower
    // case, since such names are matched without regard to case.
    const Case cases[] = {
        {"ISO-8859-15", "\xA4uro \xD8", u"\u20ACuro \u00D8"},
        {"iso-8859-15", "\xBD\xBE", u"\u0153\u0178"},
        {"windows-1252", "\x80uro \xD8", u"\u20ACuro \u00D8"},
        {"ISO-8859-1", "\xA4 \xD8", u"\u00A4 \u00D8"},
        {"UTF-8", "\xE2\x82\xACuro \xC3\x98", u"\u20ACuro \u00D8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Encoding);
        // The document is put together as bytes, because a QString would already have decided the
        // encoding that is under test. It has no LEGS list at all, which is accepted when FORMAT
        // gives 0 legs.
        const Result<TScoreXmlBody> read = ReadScoreXml(
            "<?xml version=\"1.0\" encoding=\"" + QByteArray(c.Encoding) + "\"?><BODY><FORMAT><PLAYERLEFT>" + c.Name
            + "</PLAYERLEFT><BOLEGS>3</BOLEGS><BOSETS>0</BOSETS><STARTFROM>501</STARTFROM><THROWFIRST>0</THROWFIRST>"
              "<LEGS>0</LEGS></FORMAT></BODY>");
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read.value().Format.PlayerLeft, QString::fromUtf16(c.Read));
    }
}

TEST_F(ScoreXmlFileTest, FindsElementsAndAttributesByNameAndLeavesOutWhatTheEditorOmits)
{
    // The editor's writer leaves out setnum, legs, sets, player and team;
    // the order of elements and attributes is free and unknown ones are
    // passed over.
    const QByteArray format = "<FORMAT><LEGS>1</LEGS><THROWFIRST>1</THROWFIRST><NOTE><B>x</B></NOTE>"
                              "<STARTFROM> 301 </STARTFROM><BOSETS>0</BOSETS><BOLEGS>3</BOLEGS></FORMAT>";
    // The attributes stand in reverse order and an unknown element sits between the two scores,
    // which must still be read as 180 and 121.
    const Result<TScoreXmlBody> read = ReadScoreXml(OneLeg(
        format, "<LEFT pointsinleg=\"301\" darts=\"6\" codarts=\"3\" start=\"1\"><SCORE>180</SCORE><X/>"
                "<SCORE>121</SCORE></LEFT>"));
    ASSERT_TRUE(read) << read.error().toStdString();
    const TScoreXmlBody& body = read.value();
    // The number has blanks around it in the file, and these are trimmed before it is converted.
    EXPECT_EQ(body.Format.StartFrom, 301);
    EXPECT_EQ(body.Format.ThrowFirst, 1);
    EXPECT_TRUE(body.Format.PlayerLeft.isEmpty());
    ASSERT_EQ(body.Legs.size(), 1u);
    // An absent setnum reads as 0, and absent names read as empty, without an error. This differs
    // from start, whose absence makes a file faulty.
    EXPECT_EQ(body.Legs[0].Setnum, 0);
    EXPECT_EQ(body.Legs[0].Left.Start, 1);
    EXPECT_EQ(body.Legs[0].Left.Legs, 0);
    EXPECT_TRUE(body.Legs[0].Left.Player.isEmpty());
    EXPECT_EQ(body.Legs[0].Left.Scores, QVector<int>({180, 121}));
}

TEST_F(ScoreXmlFileTest, KeepsAsManyLegsAsTheFormatGives)
{
    const QByteArray left = "<LEFT start=\"0\" codarts=\"0\" darts=\"3\" pointsinleg=\"60\"><SCORE>60</SCORE></LEFT>";
    const QByteArray counts = "<BOLEGS>3</BOLEGS><BOSETS>0</BOSETS><STARTFROM>501</STARTFROM><THROWFIRST>0</THROWFIRST>";
    // The file holds one leg but FORMAT gives 0, and the count wins: the surplus leg is dropped
    // without complaint.
    const Result<TScoreXmlBody> none = ReadScoreXml(OneLeg("<FORMAT>" + counts + "<LEGS>0</LEGS></FORMAT>", left));
    ASSERT_TRUE(none) << none.error().toStdString();
    EXPECT_TRUE(none.value().Legs.empty());

    // The opposite case can't be settled that way, since a leg would have to be invented, so it is
    // refused with both numbers named.
    const Result<TScoreXmlBody> more = ReadScoreXml(OneLeg("<FORMAT>" + counts + "<LEGS>2</LEGS></FORMAT>", left));
    ASSERT_FALSE(more);
    EXPECT_EQ(more.error(), u"FORMAT gives 2 legs, but the file holds 1"_s);
}

TEST_F(ScoreXmlFileTest, RefusesAFaultyFileAndSaysWhatIsWrong)
{
    struct Case {
        const char* File;
        const char* Reason;
    };
    // Legs and scores are counted from 1 in these texts, so SCORE 3 is the third visit. The first
    // reason stops after the opening bracket, because the position and wording that follow come
    // from the XML parser.
    const Case cases[] = {
        {"not_xml.xml", "it is not well-formed XML (line "},
        {"wrong_root.xml", "its document element is MATCH, not BODY"},
        {"no_format.xml", "it has no FORMAT"},
        {"missing_startfrom.xml", "FORMAT has no STARTFROM"},
        {"missing_start.xml", "LEG 1 LEFT attribute start is missing"},
        {"score_out_of_range.xml", "LEG 1 LEFT SCORE 3 is 181, outside 0 to 180"},
        {"codarts_out_of_range.xml", "LEG 1 LEFT attribute codarts is 4, outside 0 to 3"},
        {"score_not_a_number.xml", "LEG 1 RIGHT SCORE 1 is not a whole number (\"sixty\")"},
        {"legs_beyond_file.xml", "FORMAT gives 2 legs, but the file holds 1"},
        {"unknown_encoding.xml", "its encoding KOI8-R is not one the program reads"},
        {"doctype.xml", "it declares a document type, which a score file never does"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const QString file = Fixture(c.File);
        const Result<TScoreXmlBody> read = LoadBODY(file);
        ASSERT_FALSE(read);
        // The path and the lead-in are the same for each fault, so they are checked apart from the
        // reason.
        EXPECT_TRUE(read.error().startsWith(u"The file "_s + file + u" is not a score file: "_s))
            << read.error().toStdString();
        EXPECT_TRUE(read.error().contains(QLatin1String(c.Reason))) << read.error().toStdString();
    }
}

TEST_F(ScoreXmlFileTest, RefusesAFileTooLargeOrMissing)
{
    const QString large = TempPath(u"large.xml"_s);
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QFile match(Fixture("match.xml"));
    ASSERT_TRUE(match.open(QIODevice::ReadOnly));
    file.write(match.readAll());
    // A valid match is followed by blanks, which XML allows after the document element. The
    // content is therefore fine and the size alone, just over the limit by the length of the
    // match, can be the cause of the refusal.
    file.write(QByteArray(MaxScoreXmlBytes, ' '));
    // Closing writes out what is still buffered, so the reader sees the full size.
    file.close();
    const Result<TScoreXmlBody> tooLarge = LoadBODY(large);
    ASSERT_FALSE(tooLarge);
    EXPECT_TRUE(tooLarge.error().contains(u"larger than 4194304 bytes"_s)) << tooLarge.error().toStdString();

    // A file that can't be opened gets a text of its own and isn't called a faulty score file.
    const Result<TScoreXmlBody> missing = LoadBODY(TempPath(u"none.xml"_s));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().startsWith(u"The file "_s + TempPath(u"none.xml"_s) + u" cannot be opened"_s))
        << missing.error().toStdString();
}

TEST(ScoreReplayPlanTest, SendsTheVisitsOfEachLegInThrowingOrder)
{
    using namespace msg::scorewindow;
    TScoreXmlBody body;
    body.Format.Legs = 2;
    // The left side throws first and wins on its third visit with two darts.
    TScoreXmlLeg first;
    // Codarts is set on the winning side only, and the plan takes its checkout message from there.
    first.Left.Codarts = 2;
    first.Left.Scores = {180, 180, 141};
    first.Right.Scores = {60, 60};
    // The right side throws first; the left side wins with the same number
    // of visits.
    TScoreXmlLeg second;
    // Both sides carry the same Start, which names the leg's first thrower: 0 for left and 1 for
    // right.
    second.Left.Start = second.Right.Start = 1;
    second.Left.Codarts = 3;
    // These scores make 261, not 501. The plan orders the visits and doesn't add them up; that
    // check belongs to ScoreReplayFault.
    second.Left.Scores = {140, 121};
    second.Right.Scores = {26, 26};
    body.Legs = {first, second};

    // Three messages prepare the window and one names the match's starter. Each leg then sends its
    // winner's darts, its starter and the visits in turn, beginning with the starter. The flag is
    // set on the visits of the side that throws first: 180, 180 and 141 in the first leg, and both
    // 26s in the second. Import mode is ended last, after the final visit.
    const std::vector<TReplayMessage> expected{
        {Command, scSound, 0},          {Command, scCheckoutDarts, -1}, {Command, scImporting, 1},
        {Command, scMatchStarter, 0},   {Command, scCheckoutDarts, 2},  {Command, scLegStarter, 0},
        {EnterVisit, 180, 0, true},     {EnterVisit, 60, 0},            {EnterVisit, 180, 0, true},
        {EnterVisit, 60, 0},            {EnterVisit, 141, 0, true},     {Command, scCheckoutDarts, 3},
        {Command, scLegStarter, 1},     {EnterVisit, 26, 0, true},      {EnterVisit, 140, 0},
        {EnterVisit, 26, 0, true},      {EnterVisit, 121, 0},           {Command, scImporting, 0},
    };
    EXPECT_EQ(ScoreReplayMessages(body), expected);

    // Without legs the window is only switched into import mode and back.
    const std::vector<TReplayMessage> empty{
        {Command, scSound, 0}, {Command, scCheckoutDarts, -1}, {Command, scImporting, 1}, {Command, scImporting, 0}};
    EXPECT_EQ(ScoreReplayMessages(TScoreXmlBody{}), empty);
}

// A two-leg match in legs with a name the code page lacks and markup in a
// team name; the second leg has a side without visits.
TScoreXmlBody TwoLegs()
{
    // Format.Legs is left at its default although two legs are added. The writer has to count the
    // list itself, which the expected text shows by giving 2.
    TScoreXmlBody body;
    TScoreXmlFormat& format = body.Format;
    // The two letters beyond ISO-8859-15 have the code points 321 and 378, the numbers that appear
    // as character references in the written file.
    format.PlayerLeft = u"\u00D8ystein \u0141\u00F3d\u017A"_s;
    format.PlayerRight = u"Bob Hart"_s;
    format.BoLegs = 3;
    format.Date = u"2015-07-13T20:15:00"_s;
    format.GameType = u"SINGLES"_s;
    format.MatchType = u"LEGS"_s;
    format.MatchTypeX = u"SINGLES"_s;
    format.PlayerType = u"MENS"_s;
    format.StartFrom = 101;
    TScoreXmlLeg first;
    first.Num = 1;
    // The values follow the order of the written attributes: start, codarts, darts, pointsinleg,
    // legs, sets, player, team, and then the scores. Left wins with 60 and 41 for 101, in three
    // darts and then two, hence 5 darts.
    first.Left = {0, 2, 5, 101, 1, 0, format.PlayerLeft, u"\u00C6 & <Co>"_s, {60, 41}};
    first.Right = {0, 0, 3, 20, 0, 0, u"Bob Hart"_s, QString(), {20}};
    TScoreXmlLeg second;
    second.Num = 2;
    // Right opens this leg and finishes 101 in its first visit, so left never throws. Its legs
    // value stays at the 1 won before.
    second.Left = {1, 0, 0, 0, 1, 0, format.PlayerLeft, QString(), {}};
    second.Right = {1, 2, 2, 101, 1, 0, u"Bob Hart"_s, QString(), {101}};
    body.Legs = {first, second};
    return body;
}

TEST_F(ScoreXmlFileTest, WritesTheElementsInTheirOrderInIso885915AndReadsThemBack)
{
    const TScoreXmlBody body = TwoLegs();
    const QByteArray bytes = ScoreXmlBytes(body);
    // The text is compared in full, so order, indentation, line ends and escapes are all fixed by
    // it. A side without visits is written as a single closed element, and an absent team as an
    // empty attribute.
    const QString expected =
        u"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
        "<BODY>\r\n"
        "  <FORMAT>\r\n"
        "    <PLAYERLEFT>\u00D8ystein &#321;\u00F3d&#378;</PLAYERLEFT>\r\n"
        "    <PLAYERRIGHT>Bob Hart</PLAYERRIGHT>\r\n"
        "    <BOLEGS>3</BOLEGS>\r\n"
        "    <BOSETS>0</BOSETS>\r\n"
        "    <DATE>2015-07-13T20:15:00</DATE>\r\n"
        "    <GAMETYPE>SINGLES</GAMETYPE>\r\n"
        "    <MATCHTYPE>LEGS</MATCHTYPE>\r\n"
        "    <MATCHTYPEX>SINGLES</MATCHTYPEX>\r\n"
        "    <PLAYERTYPE>MENS</PLAYERTYPE>\r\n"
        "    <STARTFROM>101</STARTFROM>\r\n"
        "    <THROWFIRST>0</THROWFIRST>\r\n"
        "    <LEGS>2</LEGS>\r\n"
        "  </FORMAT>\r\n"
        "  <LEGS>\r\n"
        "    <LEG num=\"1\" setnum=\"0\">\r\n"
        "      <LEFT start=\"0\" codarts=\"2\" darts=\"5\" pointsinleg=\"101\" legs=\"1\" sets=\"0\" "
        "player=\"\u00D8ystein &#321;\u00F3d&#378;\" team=\"\u00C6 &amp; &lt;Co&gt;\">\r\n"
        "        <SCORE>60</SCORE>\r\n"
        "        <SCORE>41</SCORE>\r\n"
        "      </LEFT>\r\n"
        "      <RIGHT start=\"0\" codarts=\"0\" darts=\"3\" pointsinleg=\"20\" legs=\"0\" sets=\"0\" "
        "player=\"Bob Hart\" team=\"\">\r\n"
        "        <SCORE>20</SCORE>\r\n"
        "      </RIGHT>\r\n"
        "    </LEG>\r\n"
        "    <LEG num=\"2\" setnum=\"0\">\r\n"
        "      <LEFT start=\"1\" codarts=\"0\" darts=\"0\" pointsinleg=\"0\" legs=\"1\" sets=\"0\" "
        "player=\"\u00D8ystein &#321;\u00F3d&#378;\" team=\"\"/>\r\n"
        "      <RIGHT start=\"1\" codarts=\"2\" darts=\"2\" pointsinleg=\"101\" legs=\"1\" sets=\"0\" "
        "player=\"Bob Hart\" team=\"\">\r\n"
        "        <SCORE>101</SCORE>\r\n"
        "      </RIGHT>\r\n"
        "    </LEG>\r\n"
        "  </LEGS>\r\n"
        "</BODY>\r\n"_s;
    // The bytes are decoded first so that the expectation can be written as text. This alone
    // couldn't tell whether a letter was written directly in the right code page, which the next
    // check looks at in the raw bytes.
    EXPECT_EQ(ToUnicode(bytes, TextEncoding::Iso8859_15), expected);
    EXPECT_TRUE(bytes.contains("\xD8ystein")) << "the code page's own letters are written as bytes of it";

    // Reading back proves that the character references and the escaped markup return as the
    // original letters, so no name is lost to the narrower encoding.
    const Result<TScoreXmlBody> read = ReadScoreXml(bytes);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value().Format.PlayerLeft, body.Format.PlayerLeft);
    ASSERT_EQ(read.value().Legs.size(), 2u);
    EXPECT_EQ(read.value().Legs[0].Left.Team, u"\u00C6 & <Co>"_s);
    EXPECT_EQ(read.value().Legs[0].Left.Scores, (QVector<int>{60, 41}));
    EXPECT_TRUE(read.value().Legs[1].Left.Scores.isEmpty());
    EXPECT_EQ(read.value().Legs[1].Right.Codarts, 2);
}

TEST_F(ScoreXmlFileTest, TheEditorsFileLeavesOutSetsLegsAndNamesOfTheSides)
{
    // Same match, but with the smaller set of fields. The result still has the four attributes
    // that the reader insists on or checks, without the ones it fills with defaults.
    const QString text = ToUnicode(ScoreXmlBytes(TwoLegs(), TScoreXmlFields::EditorGrid), TextEncoding::Iso8859_15);
    EXPECT_TRUE(text.contains(u"<LEG num=\"1\">\r\n"_s));
    EXPECT_TRUE(text.contains(u"<LEFT start=\"0\" codarts=\"2\" darts=\"5\" pointsinleg=\"101\">\r\n"_s));
    EXPECT_FALSE(text.contains(u"setnum"_s));
    EXPECT_FALSE(text.contains(u"player="_s));
    // An empty match keeps an empty LEGS.
    TScoreXmlBody empty = TwoLegs();
    // The legs are cleared and the format is kept, so the count in FORMAT has to drop to 0 with
    // the list.
    empty.Legs.clear();
    const QString none = ToUnicode(ScoreXmlBytes(empty), TextEncoding::Iso8859_15);
    EXPECT_TRUE(none.contains(u"<LEGS>0</LEGS>\r\n  </FORMAT>\r\n  <LEGS/>\r\n</BODY>"_s));
    // The closed LEGS element has to be readable again, not just writable.
    ASSERT_TRUE(ReadScoreXml(FromUnicode(none, TextEncoding::Iso8859_15)));
}

TEST_F(ScoreXmlFileTest, AFileWhoseLegsAScoreWindowCouldNotTakeIsNamedAtItsFault)
{
    // The unchanged match has no fault, which is what the cases rest on: each one alters it, so
    // the fault reported comes from that alteration.
    EXPECT_EQ(ScoreReplayFault(TwoLegs()), QString());
    struct Case {
        const char* Name;
        // Change works on a fresh copy of the match. Where a new start value would upset the other
        // leg too, it also repairs that leg, so that one fault remains.
        std::function<void(TScoreXmlBody&)> Change;
        const char* Fault;
    };
    // The first two rows need no repair elsewhere. A score of 179 can't be thrown with three
    // darts, while 140 can but takes 101 to -39.
    const Case cases[] = {
        {"illegal score", [](TScoreXmlBody& B) { B.Legs[0].Right.Scores = {179}; },
         "LEG 1 RIGHT SCORE 1 (179) is not a legal score"},
        {"bust below 0", [](TScoreXmlBody& B) { B.Legs[0].Right.Scores = {140}; },
         "LEG 1 RIGHT SCORE 1 (140) leaves -39"},
        {"leaves 1",
         [](TScoreXmlBody& B) {
             // 60 and 40 bring 101 down to 1, from which no double can finish.
             B.Legs[0].Left.Scores = {60, 40};
         },
         "LEG 1 LEFT SCORE 2 (40) leaves 1"},
        {"no legal outshot",
         [](TScoreXmlBody& B) {
             // Starting from 159, the first leg is kept valid by 118 and 41. The second leg then
             // tries 159 in one visit, a score that can be thrown but not as a finish on a double.
             B.Format.StartFrom = 159;
             B.Legs[1].Right.Scores = {159};
             B.Legs[0].Left.Scores = {118, 41};
         },
         "LEG 2 RIGHT SCORE 1 (159) is not a legal outshot"},
        {"visit after the checkout",
         [](TScoreXmlBody& B) {
             // 60 and 41 already reach 0, so even a visit of 0 is one too many.
             B.Legs[0].Left.Scores = {60, 41, 0};
         },
         "LEG 1 LEFT SCORE 3 (0) follows the checkout"},
        {"no winner",
         [](TScoreXmlBody& B) {
             // From 110 the left side stops at 10 and the right at 90, so neither finishes. The
             // second leg is given 110 so that it stays a proper win.
             B.Legs[0].Left.Scores = {60, 40};
             B.Format.StartFrom = 110;
             B.Legs[1].Right.Scores = {110};
         },
         "LEG 1 has no winner"},
        {"two winners",
         [](TScoreXmlBody& B) {
             // Right wins this leg already. Left gets a complete checkout with darts of its own,
             // so that the second winner is the fault and not a missing dart count.
             B.Legs[1].Left.Scores = {101};
             B.Legs[1].Left.Codarts = 2;
         },
         "LEG 2 is won by both sides"},
        {"winner without darts", [](TScoreXmlBody& B) { B.Legs[0].Left.Codarts = 0; },
         "LEG 1 LEFT checks out without the darts of its finishing visit"},
        {"141 in one dart",
         [](TScoreXmlBody& B) {
             // Both legs move to 141. The first claims it in one dart, the second in three, which
             // is possible, so the fault is found in the first.
             B.Format.StartFrom = 141;
             B.Legs[0].Left.Scores = {141};
             B.Legs[0].Left.Codarts = 1;
             // Left throws first and wins with its first visit, so right can't have had a turn.
             // Leaving its visit in would break the turn order as well.
             B.Legs[0].Right.Scores = {};
             B.Legs[1].Right.Scores = {141};
             B.Legs[1].Right.Codarts = 3;
         },
         "LEG 1 LEFT SCORE 1 (141) is a checkout of at least 3 darts, not 1"},
        {"101 in one dart", [](TScoreXmlBody& B) { B.Legs[1].Right.Codarts = 1; },
         "LEG 2 RIGHT SCORE 1 (101) is a checkout of at least 2 darts, not 1"},
        {"41 in one dart", [](TScoreXmlBody& B) { B.Legs[0].Left.Codarts = 1; },
         "LEG 1 LEFT SCORE 2 (41) is a checkout of at least 2 darts, not 1"},
        {"out of turn",
         [](TScoreXmlBody& B) {
             // When the side that throws first wins, the other has one visit fewer. Left wins here
             // on its second visit, so right may have one and not two.
             B.Legs[0].Right.Scores = {20, 20};
         },
         "LEG 1 holds 2 visits of the side that throws first and 2 of the other"},
        {"second thrower won early",
         [](TScoreXmlBody& B) {
             // Right opens and wins at once, so left should have none. Equal numbers fit only a
             // leg won by the side that throws second.
             B.Legs[1].Left.Scores = {20, 20};
         },
         "LEG 2 holds 1 visits of the side that throws first and 2 of the other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new match is built for each case, so that no change carries over into the next.
        TScoreXmlBody body = TwoLegs();
        c.Change(body);
        // The whole text is compared, which pins the leg, side, visit and number named in it.
        EXPECT_EQ(ScoreReplayFault(body), QString::fromUtf8(c.Fault));
    }
}

}  // namespace
