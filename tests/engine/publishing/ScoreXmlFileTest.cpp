// The reader of the score XML file and the messages that replay it.

#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/WindowMessages.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

using namespace qov;
using namespace Qt::StringLiterals;

namespace qov {

void PrintTo(const TReplayMessage& AMessage, std::ostream* AOut)
{
    *AOut << "WM_USER+" << AMessage.Msg - WM_USER << '(' << AMessage.WParam << ',' << AMessage.LParam
          << (AMessage.ServeQueue ? ", served)" : ")");
}

}  // namespace qov

namespace {

class ScoreXmlFileTest : public test::TestEnvironment {
protected:
    static QString Fixture(const char* AName) { return test::FixturePath(u"scorexml/"_s + QLatin1String(AName)); }

    // A file of one leg in the given encoding, with ASide standing for the
    // leg's LEFT element.
    static QByteArray OneLeg(const QByteArray& AFormat, const QByteArray& ASide)
    {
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
    ASSERT_EQ(format.Legs, 3);
    ASSERT_EQ(body.Legs.size(), 3u);

    const TScoreXmlLeg& second = body.Legs[1];
    EXPECT_EQ(second.Num, 2);
    EXPECT_EQ(second.Setnum, 0);
    EXPECT_EQ(second.Left.Start, 1);
    EXPECT_EQ(second.Left.Codarts, 2);
    EXPECT_EQ(second.Left.Darts, 11);
    EXPECT_EQ(second.Left.Pointsinleg, 501);
    EXPECT_EQ(second.Left.Legs, 2);
    EXPECT_EQ(second.Left.Player, u"\u00D8ystein \u00C6r\u00F8"_s);
    EXPECT_EQ(second.Left.Team, u"\u20ACuro Darts"_s);
    EXPECT_EQ(second.Left.Scores, QVector<int>({180, 180, 100, 41}));
    EXPECT_EQ(second.Right.Codarts, 0);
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
    const Case cases[] = {
        {"ISO-8859-15", "\xA4uro \xD8", u"\u20ACuro \u00D8"},
        {"iso-8859-15", "\xBD\xBE", u"\u0153\u0178"},
        {"windows-1252", "\x80uro \xD8", u"\u20ACuro \u00D8"},
        {"ISO-8859-1", "\xA4 \xD8", u"\u00A4 \u00D8"},
        {"UTF-8", "\xE2\x82\xACuro \xC3\x98", u"\u20ACuro \u00D8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Encoding);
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
    const Result<TScoreXmlBody> read = ReadScoreXml(OneLeg(
        format, "<LEFT pointsinleg=\"301\" darts=\"6\" codarts=\"3\" start=\"1\"><SCORE>180</SCORE><X/>"
                "<SCORE>121</SCORE></LEFT>"));
    ASSERT_TRUE(read) << read.error().toStdString();
    const TScoreXmlBody& body = read.value();
    EXPECT_EQ(body.Format.StartFrom, 301);
    EXPECT_EQ(body.Format.ThrowFirst, 1);
    EXPECT_TRUE(body.Format.PlayerLeft.isEmpty());
    ASSERT_EQ(body.Legs.size(), 1u);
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
    const Result<TScoreXmlBody> none = ReadScoreXml(OneLeg("<FORMAT>" + counts + "<LEGS>0</LEGS></FORMAT>", left));
    ASSERT_TRUE(none) << none.error().toStdString();
    EXPECT_TRUE(none.value().Legs.empty());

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
    file.write(QByteArray(MaxScoreXmlBytes, ' '));
    file.close();
    const Result<TScoreXmlBody> tooLarge = LoadBODY(large);
    ASSERT_FALSE(tooLarge);
    EXPECT_TRUE(tooLarge.error().contains(u"larger than 4194304 bytes"_s)) << tooLarge.error().toStdString();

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
    first.Left.Codarts = 2;
    first.Left.Scores = {180, 180, 141};
    first.Right.Scores = {60, 60};
    // The right side throws first; the left side wins with the same number
    // of visits.
    TScoreXmlLeg second;
    second.Left.Start = second.Right.Start = 1;
    second.Left.Codarts = 3;
    second.Left.Scores = {140, 121};
    second.Right.Scores = {26, 26};
    body.Legs = {first, second};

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

}  // namespace
