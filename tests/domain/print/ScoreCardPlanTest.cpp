/*
 * Checks the two stages that lead from matches to printed score cards. ScoreCardRows turns each
 * TQovCardData into one or more rows, depending on the print option, and PlanScoreCardPages lays
 * rows out as drawing steps, page by page, in millimetres. The row tests compare rows mainly
 * through Brief; the plan tests find steps by their text or by the place of their box. Widths come
 * from kWidth, so the layouts do not depend on installed fonts.
 */
#include "domain/print/ScoreCardPlan.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TQovCardData Match(const QString& APlayer, const QString& AOpponent, int AStart)
{
    // An empty opponent makes a bye and leaves Entry2 empty too. Later is not set here; a test
    // that needs following matches fills it in.
    TQovCardData card;
    card.Player = APlayer;
    card.Opponent = AOpponent;
    card.Entry1 = u"7"_s;
    card.Entry2 = AOpponent.isEmpty() ? QString() : u"12"_s;
    card.Start = AStart;
    card.Board = u"3"_s;
    card.Time = u"19:30"_s;
    card.Format = u"Best of 5 legs"_s;
    card.Marker = u"Mark"_s;
    card.Header = u"Open 2026"_s;
    card.Footer = u"Please return card to the control desk"_s;
    card.Msg = u"Shirts with sleeves"_s;
    card.Group = 2;
    card.Session = 3;
    card.Legs1 = u"3"_s;
    card.Legs2 = u"1"_s;
    return card;
}

// A row as "player/opponent entry/entry board time start1start2 res1-res2
// marker format".
QString Brief(const TScoreCardRow& ARow)
{
    // arg() fills the lowest-numbered markers still left, so the calls must keep this order: names
    // take %1 and %2, entries %3 and %4, the seven texts %5 to %11 and the format %12. The dot for
    // an empty start shows in which of the two columns the mark stands.
    return u"%1/%2 %3/%4 %5 %6 %7%8 %9-%10 %11 %12"_s.arg(ARow.Player1, ARow.Player2)
        .arg(ARow.PlayerId1)
        .arg(ARow.PlayerId2)
        .arg(ARow.Board, ARow.Time, ARow.Start1.isEmpty() ? u"."_s : ARow.Start1,
             ARow.Start2.isEmpty() ? u"."_s : ARow.Start2, ARow.Res1, ARow.Res2, ARow.Marker)
        .arg(ARow.GameFormat);
}

// Half a character height per character: enough to tell long from short.
const TTextWidth kWidth = [](const QString& AText, double AHeight, bool) { return AText.size() * AHeight * 0.5; };

// The texts whose boxes have their middle in the area.
std::vector<const TTeamSheetStep*> TextsIn(const std::vector<TTeamSheetStep>& ASteps, const QRectF& AArea)
{
    // The pointers lead into ASteps, so they hold as long as that vector lives unchanged.
    std::vector<const TTeamSheetStep*> found;
    for (const TTeamSheetStep& step : ASteps)
        if ((step.Kind == TSheetStepKind::Text || step.Kind == TSheetStepKind::Block)
            && AArea.contains(step.Box.center()))
            found.push_back(&step);
    return found;
}

const TTeamSheetStep* TextOf(const std::vector<TTeamSheetStep>& ASteps, const QString& AText)
{
    for (const TTeamSheetStep& step : ASteps)
        if (step.Kind != TSheetStepKind::Frame && step.Text == AText)
            return &step;
    return nullptr;
}

}  // namespace

TEST(ScoreCardRows, OneCardCarriesTheMatchAsTheTableHoldsIt)
{
    // Start 2 puts the X in the second player's column, shown as .X. The header is turned into
    // capitals, and the message goes above the footer.
    const std::vector<TScoreCardRow> rows = ScoreCardRows({Match(u"Ann Smith"_s, u"Bob Jones"_s, 2)},
                                                          TQovCardPrintOptions::cpoNormal, TScoreCardKind::Singles);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Brief(rows[0]), u"Ann Smith/Bob Jones 7/12 3 19:30 .X 3-1 Mark Best of 5 legs"_s);
    EXPECT_EQ(rows[0].Header, u"OPEN 2026"_s);
    EXPECT_EQ(rows[0].Footer, u"Shirts with sleeves\r\nPlease return card to the control desk"_s);
    EXPECT_EQ(rows[0].Group, 2);
    EXPECT_EQ(rows[0].Session, 3);
}

TEST(ScoreCardRows, MessageFooterBoardAndTimeAsTheyArePrinted)
{
    struct Case {
        QString Msg;
        QString Footer;
        QString Board;
        QString Time;
        QString PrintedFooter;
        QString PrintedBoard;
        QString PrintedTime;
    };
    // Board 0 and time 00:00 print blank, but the whole text has to match: 0A and 00:00:00 are
    // kept. The line break comes in when message and footer are both present, so one alone leaves
    // no blank line.
    const Case cases[] = {
        {u"Msg"_s, u"Foot"_s, u"0"_s, u"00:00"_s, u"Msg\r\nFoot"_s, QString(), QString()},
        {u"Msg"_s, QString(), u"12"_s, u"10:00"_s, u"Msg"_s, u"12"_s, u"10:00"_s},
        {QString(), u"Foot"_s, u"0A"_s, u"00:00:00"_s, u"Foot"_s, u"0A"_s, u"00:00:00"_s},
        {QString(), QString(), QString(), QString(), QString(), QString(), QString()},
    };
    for (const Case& test : cases) {
        TQovCardData card = Match(u"A"_s, u"B"_s, 0);
        card.Msg = test.Msg;
        card.Footer = test.Footer;
        card.Board = test.Board;
        card.Time = test.Time;
        for (const TQovCardPrintOptions option : {TQovCardPrintOptions::cpoNormal, TQovCardPrintOptions::cpoTwo}) {
            for (const TScoreCardRow& row : ScoreCardRows({card}, option, TScoreCardKind::Singles)) {
                EXPECT_EQ(row.Footer, test.PrintedFooter);
                EXPECT_EQ(row.Board, test.PrintedBoard);
                EXPECT_EQ(row.Time, test.PrintedTime);
            }
        }
    }
}

// Pairs cards keep their result boxes empty and show the session itself.
TEST(ScoreCardRows, PairsCardsHaveEmptyResultsAndTheirOwnSession)
{
    // front() refers into a vector that is gone after this statement, so the row is copied and not
    // bound to a reference.
    const TScoreCardRow pairs =
        ScoreCardRows({Match(u"A\r\nB"_s, u"C\r\nD"_s, 1)}, TQovCardPrintOptions::cpoNormal, TScoreCardKind::Pairs)
            .front();
    EXPECT_EQ(Brief(pairs), u"A\r\nB/C\r\nD 7/12 3 19:30 X. - Mark Best of 5 legs"_s);
    EXPECT_EQ(pairs.Session, 3);
    TQovCardData none = Match(u"A\r\nB"_s, u"C\r\nD"_s, 0);
    none.Session = 0;
    EXPECT_EQ(ScoreCardRows({none}, TQovCardPrintOptions::cpoNormal, TScoreCardKind::Pairs).front().Session, 0);
}

TEST(ScoreCardRows, TwoCardsAMatchAreAlike)
{
    const std::vector<TQovCardData> matches{Match(u"A"_s, u"B"_s, 1), Match(u"C"_s, u"D"_s, 0),
                                            Match(u"E"_s, u"F"_s, 2)};
    for (const TQovCardPrintOptions option : {TQovCardPrintOptions::cpoTwo, TQovCardPrintOptions::cpoTwoPlusTwo}) {
        const std::vector<TScoreCardRow> rows = ScoreCardRows(matches, option, TScoreCardKind::Singles);
        ASSERT_EQ(rows.size(), 6u);
        // The two cards of a match are neighbours, at 2n and 2n + 1, and the matches keep their
        // order.
        for (std::size_t pair = 0; pair < 3; ++pair) {
            EXPECT_EQ(Brief(rows[2 * pair]), Brief(rows[2 * pair + 1]));
            EXPECT_EQ(rows[2 * pair].Player1, matches[pair].Player);
        }
    }
}

// Four cards a player: the match and the next three, each player on top of
// his own four; the match's start, marker and result stay on its own card,
// seen from the player on top.
TEST(ScoreCardRows, FourCardsAPlayerFollowThePlayerThroughTheDraw)
{
    TQovCardData semi = Match(u"Ann"_s, u"Bob"_s, 1);
    // With one later match filled in, the second card has a board, time and format, and the last
    // two leave these blank.
    semi.Later[0] = {u"1"_s, u"21:00"_s, u"Best of 7 legs"_s};
    const std::vector<TScoreCardRow> rows =
        ScoreCardRows({semi}, TQovCardPrintOptions::cpoFour, TScoreCardKind::Singles);
    std::vector<QString> briefs;
    for (const TScoreCardRow& row : rows)
        briefs.push_back(Brief(row));
    // Bob's cards turn the match round: entries 12/7, the X in the second place because Ann
    // starts, and 3-1 read as 1-3. Later cards have no opponent yet, so the name is empty and the
    // entry 0.
    const std::vector<QString> expected{
        u"Ann/Bob 7/12 3 19:30 X. 3-1 Mark Best of 5 legs"_s,
        u"Ann/ 7/0 1 21:00 .. -  Best of 7 legs"_s,
        u"Ann/ 7/0   .. -  "_s,
        u"Ann/ 7/0   .. -  "_s,
        u"Bob/Ann 12/7 3 19:30 .X 1-3 Mark Best of 5 legs"_s,
        u"Bob/ 12/0 1 21:00 .. -  Best of 7 legs"_s,
        u"Bob/ 12/0   .. -  "_s,
        u"Bob/ 12/0   .. -  "_s,
    };
    EXPECT_EQ(briefs, expected);
    for (const TScoreCardRow& row : rows)
        EXPECT_EQ(row.Footer, u"Shirts with sleeves\r\nPlease return card to the control desk"_s);

    // A bye has no opponent: the player's four only.
    EXPECT_EQ(
        ScoreCardRows({Match(u"Ann"_s, QString(), 0)}, TQovCardPrintOptions::cpoFour, TScoreCardKind::Singles).size(),
        4u);
}

TEST(ScoreCardPlan, FourCardsAPageDownFromTheTopMargin)
{
    std::vector<TScoreCardRow> rows(5);
    for (std::size_t card = 0; card < rows.size(); ++card)
        rows[card].Header = u"CARD %1"_s.arg(card);
    const auto pages = PlanScoreCardPages(rows, TScoreCardKind::Singles, kWidth);
    ASSERT_EQ(pages.size(), 2u);
    // The index gives page card / 4 and place card % 4: card 3 starts at 10 + 3 * 69 = 217 mm, and
    // card 4 is back at 10 mm on the second page.
    for (std::size_t card = 0; card < rows.size(); ++card) {
        const TTeamSheetStep* header = TextOf(pages[card / 4], rows[card].Header);
        ASSERT_NE(header, nullptr) << card;
        EXPECT_NEAR(header->Box.top(), 10 + 0.6 + (card % 4) * 69, 1e-9);
        EXPECT_NEAR(header->Box.left(), 11, 1e-9);
    }
    EXPECT_TRUE(PlanScoreCardPages({}, TScoreCardKind::Singles, kWidth).empty());
}

// Every value stands in its box: the board on the left, the entry numbers
// with four digits in red, the start mark and the result in their boxes,
// and nothing for zero values.
TEST(ScoreCardPlan, EachValueStandsInItsBox)
{
    TScoreCardRow row;
    row.Player1 = u"Ann Smith, Kent"_s;
    row.Player2 = u"Bob Jones"_s;
    row.PlayerId1 = 7;
    row.PlayerId2 = 0;
    row.Board = u"3"_s;
    row.Group = 0;
    row.Session = 2;
    row.Start2 = u"X"_s;
    row.Res1 = u"3"_s;
    row.Res2 = u"1"_s;
    // The empty row in front moves the tested one to the second place, so the offset between cards
    // counts too. It has no values that the searches by text could find first.
    const std::vector<TTeamSheetStep> steps =
        PlanScoreCardPages({TScoreCardRow(), row}, TScoreCardKind::Singles, kWidth).front();
    // The second card starts 69 mm down.
    const double top = 10 + 69;
    // Takes an area measured from the card's own corner and returns its texts in the order they
    // were planned, leaving out empty ones.
    const auto in = [&](double ALeft, double ATop, double AWidth, double AHeight) {
        QStringList texts;
        for (const TTeamSheetStep* step : TextsIn(steps, QRectF(10 + ALeft, top + ATop, AWidth, AHeight)))
            if (!step->Text.isEmpty())
                texts << step->Text;
        return texts;
    };
    EXPECT_EQ(in(0, 6.2, 25, 7.5), (QStringList{u"BOARD"_s, u"3"_s}));
    // Group 0 leaves its heading alone in the box, as entry 0 does for the second player.
    EXPECT_EQ(in(0, 21.2, 25, 7.5), QStringList{u"GROUP"_s});
    EXPECT_EQ(in(0, 28.7, 25, 7.5), (QStringList{u"SESSION"_s, u"2"_s}));
    EXPECT_EQ(in(25, 6.2, 22, 15), (QStringList{u"PLAYER"_s, u"0007"_s}));
    EXPECT_EQ(in(25, 21.2, 22, 15), QStringList{u"PLAYER"_s});
    EXPECT_EQ(in(48, 6, 108, 12.5), QStringList{u"Ann Smith, Kent"_s});
    EXPECT_EQ(in(156, 6.2, 14, 15), QStringList{u"START"_s});
    // START and RESULT are printed above the first player's value, so the second player's area
    // holds the bare value.
    EXPECT_EQ(in(156, 21.2, 14, 15), QStringList{u"X"_s});
    EXPECT_EQ(in(170, 6.2, 20, 15), (QStringList{u"RESULT"_s, u"3"_s}));
    EXPECT_EQ(in(170, 21.2, 20, 15), QStringList{u"1"_s});
    EXPECT_EQ(TextOf(steps, u"0007"_s)->Colour, QColor(Qt::red));
    EXPECT_EQ(TextOf(steps, u"X"_s)->Colour, QColor(Qt::red));
    // The result 1 is looked up because 3 is also the board number. A colour left unset is an
    // invalid QColor.
    EXPECT_FALSE(TextOf(steps, u"1"_s)->Colour.isValid()) << "the result is black";
    EXPECT_EQ(TextOf(steps, u"BOARD"_s)->Family, u"Arial"_s);
}

// A name too long for its box is made smaller, then cut, so that it never
// runs into the start box; the footer shrinks to hold a long message.
TEST(ScoreCardPlan, LongNamesAndMessagesStayInsideTheCard)
{
    TScoreCardRow row;
    // At half a height per character, 120 letters would need a height of 1.8 mm or less even with
    // 108 mm to fill.
    row.Player1 = QString(120, u'W');
    row.Player2 = QString(25, u'N') + u"\r\n"_s + QString(25, u'M');
    row.Footer = QString(400, u'f') + u"\r\nfooter"_s;
    for (const TScoreCardKind kind : {TScoreCardKind::Singles, TScoreCardKind::Pairs}) {
        const std::vector<TTeamSheetStep> steps = PlanScoreCardPages({row}, kind, kWidth).front();
        for (const TTeamSheetStep& step : steps) {
            // Wrapped text is broken into lines when drawn, so its full length says nothing about
            // running over.
            if (step.Kind == TSheetStepKind::Frame || step.Text.isEmpty() || step.Wrap)
                continue;
            // replace() changes the string it is called on and step is const, hence the copy. Each
            // line of a pair is measured by itself.
            for (const QString& line : QString(step.Text).replace(u"\r\n"_s, u"\n"_s).split(u'\n'))
                EXPECT_LE(kWidth(line, step.TextHeight, step.Bold), step.Box.width() + 1e-9) << line.toStdString();
        }
        const TTeamSheetStep* footer = TextOf(steps, row.Footer);
        ASSERT_NE(footer, nullptr);
        // 11 pixels at 96 dpi are 2.91 mm, at which 400 letters would be 582 mm long. Finding the
        // step by the complete footer shows that nothing was cut off.
        EXPECT_LT(footer->TextHeight, 11 * 25.4 / 96);
        const TTeamSheetStep* second = TextOf(steps, row.Player2);
        ASSERT_NE(second, nullptr) << "both lines of a pair fit at a smaller size";
        // Two lines spaced at 1.2 times their height must fit into 12 mm, which allows 5 mm at
        // most.
        EXPECT_LE(2 * second->TextHeight * 1.2, 12 + 1e-9);
    }
}
