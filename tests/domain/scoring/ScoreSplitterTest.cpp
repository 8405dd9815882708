/*
 * Checks how the text of a leg, in which scores and remaining points alternate, is turned into
 * visits and counters for the side and its partners. The singles, pairs, triples and pentathlon
 * splits read the text from Data().Score and write their counters back into the splitter, so a
 * text has to be set before each split. CountLeg takes the text as an argument instead and must
 * reach the same counters without touching the stored texts. The remaining tests cover the static
 * helpers that count rows, separate scores from rests and remove empty cells.
 */
#include "domain/scoring/ScoreRules.h"
#include "domain/stats/ScoreSplitter.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

class ScoreSplitter : public qov::test::TestEnvironment {
protected:
    // Sets the text anew each time, because Splitscore rewrites Data().Score in its own form.
    QString Split(const QString& AText, bool AFillTons = true, bool AClear = true)
    {
        Splitter.Data().Score = AText;
        return Splitter.Splitscore(AFillTons, AClear);
    }

    // 177 is the lowest value counted in Max177; SetMaxvalue changes it later.
    TQovScoresplitter Splitter{177};
};

TEST_F(ScoreSplitter, ASinglesLegIsSplitIntoItsVisitsAndCounted)
{
    // Entries at even positions are scores and those at odd positions the points left, so ten
    // entries give five visits. Tons are 100 and 120, the 140 is counted apart, and TonsSum adds
    // all three to 360.
    const QString visits = Split(QStringLiteral("60;441;100;341;140;201;81;120;120;0;"));
    EXPECT_EQ(visits, QStringLiteral("60\r\n100\r\n140\r\n81\r\n120\r\n"));
    EXPECT_EQ(Splitter.Rows(), 5);
    const TQovMatchdata& data = Splitter.Data();
    EXPECT_EQ(data.Points, 501);
    EXPECT_EQ(data.Tons, 2);
    EXPECT_EQ(data.TonPlus, 1);
    EXPECT_EQ(data.Max, 0);
    EXPECT_EQ(data.Max177, 0);
    EXPECT_EQ(data.TonsSum, 360);
    EXPECT_EQ(data.Outshot, 120);
    // The stored text keeps scores and rests but now has one entry per line, whatever separators
    // came in.
    EXPECT_EQ(data.Score, QStringLiteral("60\r\n441\r\n100\r\n341\r\n140\r\n201\r\n81\r\n120\r\n120\r\n0\r\n"));
    // Visits 0, 2, 4 to the first partner, 1, 3 to the second.
    EXPECT_EQ(Splitter.Player1().Tons, 1);
    EXPECT_EQ(Splitter.Player1().TonPlus, 1);
    EXPECT_EQ(Splitter.Player1().TonsSum, 260);
    EXPECT_EQ(Splitter.Player1().Outshot, 120);
    EXPECT_EQ(Splitter.Player2().Tons, 1);
    EXPECT_EQ(Splitter.Player2().TonsSum, 100);
    EXPECT_EQ(Splitter.Player2().Outshot, 0);
    EXPECT_EQ(Splitter.Player1().Points + Splitter.Player2().Points, 0) << "singles keep points on the side only";
    EXPECT_EQ(Splitter.Player1().Score, data.Score);
}

TEST_F(ScoreSplitter, SeparatorsSuffixesAndOddEntries)
{
    struct Case {
        const char* text;
        const char* visits;
        int countRows;
    };
    // Text after "@" is no visit, yet CountRows still counts it as a row: 3 against 2 visits. An
    // empty score drops out together with its rest, while a score that is not a number stays as a
    // visit of 0. A missing last rest does no harm.
    const Case cases[] = {
        {"60;441;45;396;", "60\r\n45\r\n", 2},
        {"60,441,45,396,", "60\r\n45\r\n", 2},
        {"60;441;45;396;@3 darts", "60\r\n45\r\n", 3},
        {"60;441;45;396;@3 darts;x", "60\r\n45\r\n", 3},
        {"170;0;", "170\r\n", 1},
        {"60;441;;396;45;351;", "60\r\n45\r\n", 2},
        {"x;441;45;396;", "0\r\n45\r\n", 2},
        {"60;441;45", "60\r\n45\r\n", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(QString::fromLatin1(c.text)), QString::fromLatin1(c.visits)) << c.text;
        EXPECT_EQ(Splitter.VisitList(), QString::fromLatin1(c.visits).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            << c.text;
        EXPECT_EQ(TQovScoresplitter::CountRows(QString::fromLatin1(c.text)), c.countRows) << c.text;
    }
    EXPECT_EQ(Split(QStringLiteral("170;0;")), QStringLiteral("170\r\n"));
    EXPECT_EQ(Splitter.Data().Outshot, 170);
    EXPECT_EQ(TQovScoresplitter::CountRows(QString()), 0);
}

TEST_F(ScoreSplitter, AnEmptyTextChangesNothing)
{
    Split(QStringLiteral("180;321;"));
    EXPECT_EQ(Splitter.Rows(), 1);
    // Split asks for clearing, but an empty text returns before that: only the rows and the visit
    // list are emptied, while the counters keep the values of the leg before.
    EXPECT_EQ(Split(QString()), QString());
    EXPECT_EQ(Splitter.Rows(), 0);
    EXPECT_TRUE(Splitter.VisitList().isEmpty()) << "no visits are left from the text split before";
    EXPECT_EQ(Splitter.Data().Max, 1);
    // Splitscore takes the last visit as Outshot without looking at the rest, here 180 with 321
    // left.
    EXPECT_EQ(Splitter.Data().Outshot, 180);
}

TEST_F(ScoreSplitter, CountsAddUpOverLegsUnlessCleared)
{
    Split(QStringLiteral("180;321;100;221;"), true, true);
    Split(QStringLiteral("140;361;"), true, false);
    EXPECT_EQ(Splitter.Data().Max, 1);
    EXPECT_EQ(Splitter.Data().Tons, 1);
    EXPECT_EQ(Splitter.Data().TonPlus, 1);
    // 180 and 100 from the first leg and 140 from the second make 420.
    EXPECT_EQ(Splitter.Data().Points, 420);
    Split(QStringLiteral("140;361;"), true, true);
    EXPECT_EQ(Splitter.Data().Points, 140);
    EXPECT_EQ(Splitter.Data().Max, 0);
    // Without counting, only the visit list and the checkout.
    Split(QStringLiteral("100;401;40;361;"), false, true);
    // The 140 is left from the split before, although AClear was true: without counting, the
    // points are neither added nor cleared.
    EXPECT_EQ(Splitter.Data().Points, 140);
    EXPECT_EQ(Splitter.Data().Outshot, 40);
}

TEST_F(ScoreSplitter, NearMaximumsFollowTheLowestValue)
{
    Splitter.SetMaxvalue(169);
    Split(QStringLiteral("171;330;180;150;"));
    // With 169 as the lowest value the 171 counts twice, as TonPlus and as Max177, while the 180
    // counts only in Max. TotalMax adds Max177 and Max, 1 + 1.
    EXPECT_EQ(Splitter.Data().TonPlus, 1);
    EXPECT_EQ(Splitter.Data().Max177, 1);
    EXPECT_EQ(Splitter.Data().Max, 1);
    EXPECT_EQ(Splitter.Data().TotalMax(), 2);
    Splitter.SetMaxvalue(177);
    // The same leg with the bound at 177: the 171 is now below it and remains a plain TonPlus.
    Split(QStringLiteral("171;330;180;150;"));
    EXPECT_EQ(Splitter.Data().TonPlus, 1);
    EXPECT_EQ(Splitter.Data().Max177, 0);
}

TEST_F(ScoreSplitter, TotalsTexts)
{
    struct Case {
        const char* text;
        const char* totals;
    };
    // The number counts every visit from 100 up, and the part after the plus sign repeats the
    // maximums. In the second row five tons and one 180 give 6, of which 1 is a maximum. Without
    // such a visit the text is empty.
    const Case cases[] = {
        {"100;401;110;291;120;171;140;31;150;0;", "5"},
        {"100;401;100;301;100;201;100;101;101;0;180;0;", "6+1"},
        {"60;441;45;396;", ""},
    };
    for (const Case& c : cases) {
        Split(QString::fromLatin1(c.text));
        EXPECT_EQ(Splitter.Data().TotalsText(), QString::fromLatin1(c.totals)) << c.text;
    }
}

TEST_F(ScoreSplitter, PartnersOfPairsAndTriples)
{
    // A pair's leg of 17 darts: six visits, the second partner finishing
    // with two darts.
    Splitter.Data().Score = QStringLiteral("100;401;60;341;100;241;60;181;140;41;41;0;");
    // The darts argument is the total of the leg. Five full visits use 15 of the 17, which leaves
    // two for the finish: the first partner has three visits of three darts, the second 3 + 3 + 2
    // = 8.
    Splitter.SplitPairsScore(17, true, true, true);
    EXPECT_EQ(Splitter.Player1().Darts, 9);
    EXPECT_EQ(Splitter.Player2().Darts, 8);
    EXPECT_EQ(Splitter.Player1().Points, 340);
    EXPECT_EQ(Splitter.Player2().Points, 161);
    EXPECT_EQ(Splitter.Player2().Outshot, 41);
    // Unlike the singles split, this one leaves the side's TonsSum at 0, although three visits
    // scored 100 or more.
    EXPECT_EQ(Splitter.Data().TonsSum, 0);

    // Triples in turn; a 180 at visit 5 is the third partner's.
    Splitter.Data().Score = QStringLiteral("60;441;60;381;60;321;60;261;60;201;180;21;5;16;10;6;6;0;");
    Splitter.SplitTriplesscore(25, true, true, true);
    EXPECT_EQ(Splitter.Player3().Max, 1);
    EXPECT_EQ(Splitter.Player1().Max, 0);
    // Visits 0, 3 and 6 belong to the first partner, and the next two partners follow one and two
    // visits later.
    EXPECT_EQ(Splitter.Player1().Points, 60 + 60 + 5);
    EXPECT_EQ(Splitter.Player2().Points, 60 + 60 + 10);
    EXPECT_EQ(Splitter.Player3().Points, 60 + 180 + 6);
    EXPECT_EQ(Splitter.Player3().Outshot, 6);
    // 25 darts: the finishing visit took one.
    EXPECT_EQ(Splitter.Player3().Darts, 7);
    // A partner gets the text of the whole leg, not just of the visits thrown by that partner.
    EXPECT_EQ(Splitter.Player3().Score, Splitter.Data().Score);
    const int who[] = {0, 1, 2, 0, 1, 2, 0};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(WhoThrowsTriples(row), who[row]);
}

// Counting a leg gives every counter that the split of its kind gives, from
// a clean start, and leaves the texts alone.
TEST_F(ScoreSplitter, CountingALegCountsAsTheSplitWithoutMakingTexts)
{
    using Kind = TQovScoresplitter::SplitKind;
    struct Case {
        Kind kind;
        const char* text;
        int darts;
        bool won;
    };
    const Case cases[] = {
        {Kind::Singles, "60;441;100;341;140;201;81;120;120;0;", 15, true},
        {Kind::Singles, "180,321,177,144,\r\n100;44;", 9, false},
        {Kind::Singles, "60;441;45;396;@3 darts;x", 6, false},
        {Kind::Singles, "", 0, false},
        {Kind::Pairs, "100;401;60;341;100;241;60;181;140;41;41;0;", 17, true},
        {Kind::Pairs, "100;401;60;341;", 6, false},
        {Kind::Triples, "60;441;60;381;60;321;60;261;60;201;180;21;5;16;10;6;6;0;", 25, true},
        {Kind::Triples, "x;501;;;26;475;", 6, false},
        // Blanks of Unicode around an entry are trimmed, any other letter
        // makes it no visit, whichever form the text comes in.
        {Kind::Singles, "\u00a0100;401;\u2003140\u2003;261;\u00e9;261;1\u00a08;261;180;81;", 0, false},
        {Kind::Pairs, "60;441;\u00a0-;441;\u20ac;441;", 9, false},
    };
    // Compares the counters only. Score is left out because CountLeg makes no texts, so the two
    // sides differ there by design.
    const auto same = [](const TQovMatchdata& ACounted, const TQovMatchdata& ASplit, const char* AText) {
        EXPECT_EQ(ACounted.Points, ASplit.Points) << AText;
        EXPECT_EQ(ACounted.Tons, ASplit.Tons) << AText;
        EXPECT_EQ(ACounted.TonPlus, ASplit.TonPlus) << AText;
        EXPECT_EQ(ACounted.Max, ASplit.Max) << AText;
        EXPECT_EQ(ACounted.Max177, ASplit.Max177) << AText;
        EXPECT_EQ(ACounted.TonsSum, ASplit.TonsSum) << AText;
        EXPECT_EQ(ACounted.Outshot, ASplit.Outshot) << AText;
        EXPECT_EQ(ACounted.Darts, ASplit.Darts) << AText;
    };
    for (const Case& c : cases) {
        // The table holds UTF-8 bytes. This makes the UTF-16 form for the split and the first
        // count, while the raw bytes are used again further down.
        const QString text = QString::fromUtf8(c.text);
        // The split on a fresh splitter is the yardstick for the three ways of counting below. All
        // of them use 150, so that the same visits count in Max177.
        TQovScoresplitter split(150);
        split.Data().Score = text;
        switch (c.kind) {
        case Kind::Singles:
            split.Splitscore(true, true);
            break;
        case Kind::Pairs:
            split.SplitPairsScore(c.darts, c.won, true, true);
            break;
        default:
            split.SplitTriplesscore(c.darts, c.won, true, true);
            break;
        }
        TQovScoresplitter counted(150);
        // What an earlier leg left is counted over.
        counted.CountLeg(Kind::Singles, u"180;321;180;141;", 6, false);
        // A marker that would be lost if CountLeg wrote to the stored text as the splits do.
        counted.Data().Score = QStringLiteral("kept");
        counted.CountLeg(c.kind, text, c.darts, c.won);
        EXPECT_EQ(counted.Rows(), split.Rows()) << c.text;
        same(counted.Data(), split.Data(), c.text);
        same(counted.Player1(), split.Player1(), c.text);
        same(counted.Player2(), split.Player2(), c.text);
        same(counted.Player3(), split.Player3(), c.text);
        EXPECT_EQ(counted.Data().Score, QStringLiteral("kept"));
        EXPECT_TRUE(counted.Player1().Score.isEmpty());
        // The text as the engine stores it, in UTF-8 bytes, counts alike.
        TQovScoresplitter bytes(150);
        // The earlier leg is of another kind than most cases, so leftovers in the partners would
        // show up in the comparisons.
        bytes.CountLeg(Kind::Triples, QUtf8StringView("180;321;180;141;"), 6, true);
        bytes.CountLeg(c.kind, QUtf8StringView(c.text), c.darts, c.won);
        EXPECT_EQ(bytes.Rows(), split.Rows()) << c.text;
        same(bytes.Data(), split.Data(), c.text);
        same(bytes.Player1(), split.Player1(), c.text);
        same(bytes.Player2(), split.Player2(), c.text);
        same(bytes.Player3(), split.Player3(), c.text);
        // Counted without its partners, the side counts alike and no partner
        // keeps anything of an earlier leg.
        TQovScoresplitter side(150);
        side.CountLeg(Kind::Triples, u"180;321;180;141;", 6, true);
        side.CountLeg(c.kind, text, c.darts, c.won, TQovScoresplitter::PartnerCounts::Skipped);
        EXPECT_EQ(side.Rows(), split.Rows()) << c.text;
        same(side.Data(), split.Data(), c.text);
        // A newly made TQovMatchdata serves as the expected value, so skipped partners have to be
        // back at their starting counters, not merely unchanged.
        for (const TQovMatchdata* partner : {&side.Player1(), &side.Player2(), &side.Player3()})
            same(*partner, TQovMatchdata(), c.text);
    }
}

TEST_F(ScoreSplitter, PentathlonPointsAndTheQuickLegBonus)
{
    Splitter.Data().Score = QStringLiteral("180;321;180;141;141;0;");
    // The first argument is the start of the leg. Three visits, the fewest that can finish 501,
    // earn the highest bonus of 12.
    Splitter.SplitPentathlonScore(501, true);
    EXPECT_EQ(Splitter.Data().Scorepoints, 8);
    EXPECT_EQ(Splitter.Data().Bonuspoints, 12);
    // The two 180s count for the side only; this split gives the partners nothing.
    EXPECT_EQ(Splitter.Player1().Max, 0);

    Splitter.Data().Score = QStringLiteral("180;121;121;0;");
    // Finished in just two visits, but a leg of 301 earns no bonus. The 12 from the leg before
    // must be gone too.
    Splitter.SplitPentathlonScore(301, true);
    EXPECT_EQ(Splitter.Data().Bonuspoints, 0);

    // Not finished: no bonus.
    Splitter.Data().Score = QStringLiteral("180;321;180;141;100;41;");
    Splitter.SplitPentathlonScore(501, true);
    EXPECT_EQ(Splitter.Data().Bonuspoints, 0);
    // One point less than the finished leg above, where the last visit was 141 instead of 100.
    // Score points do not depend on finishing.
    EXPECT_EQ(Splitter.Data().Scorepoints, 7);

    // 501 finished in n visits: the bonus falls with every visit after three
    // and ends after seven.
    struct Quick {
        std::vector<int> visits;
        int bonus;
    };
    // Every list adds up to 501. Three visits gave 12 above; four give 6, then one less for each
    // further visit down to 3 for seven, and eight give nothing.
    const std::vector<Quick> legs = {
        {{180, 180, 81, 60}, 6},          {{100, 100, 100, 100, 101}, 5}, {{90, 90, 90, 90, 90, 51}, 4},
        {{80, 80, 80, 80, 80, 80, 21}, 3}, {{60, 60, 60, 60, 60, 60, 60, 81}, 0},
    };
    for (const Quick& leg : legs) {
        QString text;
        int rest = 501;
        for (const int visit : leg.visits) {
            // The rest is written after each visit as in a real leg. It reaches 0 at the last one,
            // which makes the leg count as finished.
            rest -= visit;
            text += QStringLiteral("%1;%2;").arg(visit).arg(rest);
        }
        Splitter.Data().Score = text;
        Splitter.SplitPentathlonScore(501, true);
        EXPECT_EQ(Splitter.Rows(), int(leg.visits.size()));
        EXPECT_EQ(Splitter.Data().Bonuspoints, leg.bonus) << leg.visits.size() << " visits";
    }
}

TEST_F(ScoreSplitter, EntriesOfATextByPosition)
{
    // Even positions go to Score and odd ones to Rest. The result is a new object owned by the
    // caller.
    const std::unique_ptr<TQovScores> scores = TQovScoresplitter::GetSplittedScores(QStringLiteral("60;441;45;396;"));
    EXPECT_EQ(scores->Score, QStringList({QStringLiteral("60"), QStringLiteral("45")}));
    EXPECT_EQ(scores->Rest, QStringList({QStringLiteral("441"), QStringLiteral("396")}));
    EXPECT_EQ(scores->Rowcount(), 2);
    const auto commas = TQovScoresplitter::GetSplittedScores(QStringLiteral("60,441,45"));
    EXPECT_EQ(commas->Score, QStringList({QStringLiteral("60"), QStringLiteral("45")}));
    // The last visit has no rest after it, so Rest can be one entry shorter than Score and must
    // not be read by the index of a score unchecked.
    EXPECT_EQ(commas->Rest, QStringList{QStringLiteral("441")});
    commas->Clear();
    EXPECT_EQ(commas->Rowcount(), 0);
}

// Every pair of ";" is taken out wherever it stands (a lone one stays), and a
// text without one is left as it is.
TEST_F(ScoreSplitter, EmptyCellsAreTakenOutWhereverTheyStand)
{
    // Pairs are taken from the left, so of three in a row one remains and of five also one.
    // Removing a pair joins its neighbours: "6;;0;" becomes "60;", a different score. Commas are
    // not touched, even when doubled.
    const struct {
        QString Text;
        QString Kept;
    } cases[] = {
        {u""_s, u""_s},
        {u";"_s, u";"_s},
        {u"60;441;45;396;"_s, u"60;441;45;396;"_s},
        {u";;"_s, u""_s},
        {u";;60;441;"_s, u"60;441;"_s},
        {u"6;;0;"_s, u"60;"_s},
        {u"60;;441;"_s, u"60441;"_s},
        {u"180;321;;;180;"_s, u"180;321;180;"_s},
        {u"60;441;;"_s, u"60;441"_s},
        {u"60;441;45;;"_s, u"60;441;45"_s},
        {u";;;;;"_s, u";"_s},
        {u"60,441,,45"_s, u"60,441,,45"_s},
    };
    for (const auto& c : cases) {
        QString text = c.Text;
        // DropEmptyCells edits the string in place and returns true exactly when something was
        // removed, so it works on a copy and the original is there to compare with.
        EXPECT_EQ(TQovScoresplitter::DropEmptyCells(text), c.Text != c.Kept) << c.Text.toStdString();
        EXPECT_EQ(text, c.Kept) << c.Text.toStdString();
    }
}
