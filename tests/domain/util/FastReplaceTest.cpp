/*
 * Checks a text replacement that uses skip tables, first on chosen cases, then on a long source,
 * then against a plain scan. ReplaceByScanning is the reference: it tries each position in turn,
 * so a skip that jumps past an occurrence shows up as a difference between the two. Both have to
 * agree on taking matches from left to right without overlap and on which letters fold when case
 * is ignored.
 */
#include "domain/util/FastReplace.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEST(FastReplace, ReplacesAsTheScoreInputNeedsIt)
{
    struct Case {
        QString source, find, replace;
        bool caseSensitive;
        QString expected;
    };
    // Occurrences do not overlap: aaaaa holds aa at 0 and at 2, and the last a is left over, which
    // gives bba.
    const Case cases[] = {
        {u"L45"_s, u"L"_s, QString(), true, u"45"_s},
        {u"l45"_s, u"L"_s, QString(), true, u"l45"_s},
        {u"l45"_s, u"L"_s, QString(), false, u"45"_s},
        {u"aaaa"_s, u"aa"_s, u"b"_s, true, u"bb"_s},
        {u"aaaaa"_s, u"aa"_s, u"b"_s, true, u"bba"_s},
        {u"abc"_s, u"abcd"_s, u"x"_s, true, u"abc"_s},
        {u"abc"_s, u"abc"_s, QString(), true, QString()},
        {QString(), u"a"_s, u"b"_s, true, QString()},
        {u"LL1L"_s, u"L"_s, QString(), true, u"1"_s},
        {u"xAbCx"_s, u"abc"_s, u"-"_s, false, u"x-x"_s},
        {u"xAbCx"_s, u"abc"_s, u"-"_s, true, u"xAbCx"_s},
        // Letters above the ASCII range fold as well.
        {u"\u00e9t\u00e9"_s, u"\u00c9"_s, u"e"_s, false, u"ete"_s},
        {u"\u00ff!"_s, u"\u0178"_s, u"y"_s, false, u"y!"_s},
        {u"\u00ff!"_s, u"\u0178"_s, u"y"_s, true, u"\u00ff!"_s},
        // Ł shares its low byte with A: the skip must not jump past it.
        {u"\u0141ABA"_s, u"BA"_s, u"-"_s, true, u"\u0141A-"_s},
        {u"a\u0141b"_s, u"\u0141b"_s, u"z"_s, false, u"az"_s},
        // An empty find text changes nothing.
        {u"abc"_s, QString(), u"x"_s, true, u"abc"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FastReplace(c.source, c.find, c.replace, c.caseSensitive), c.expected)
            << c.source.toStdString() << " / " << c.find.toStdString();
}

TEST(FastReplace, LongerReplacementsOnALongSourceAreComplete)
{
    // The replacement itself contains the find text, so inserted text must not be searched again.
    // The result also grows from 100000 to 1050000 characters, far more than the source holds.
    const QString source = u"ab"_s.repeated(50000);
    const QString expected = u"[a-long-replacement]b"_s.repeated(50000);
    EXPECT_EQ(FastReplace(source, u"a"_s, u"[a-long-replacement]"_s, true), expected);
}

TEST(FastReplace, SkipTablesRefuseAnEmptyFindText)
{
    EXPECT_EQ(MakeSkipTable(QStringView()).error(), u"BufferLen is 0"_s);
    EXPECT_EQ(MakeSkipTableNoCase(QStringView()).error(), u"BufferLen is 0"_s);
    // An entry is the distance from a character's last place before the final position to the end.
    // In abcab, of length 5, a is last at index 3, so 4 - 3 = 1; b counts from index 1, not from
    // the final 4, so 3; z does not occur and gets the full length 5.
    const Result<TSkipTable> table = MakeSkipTable(u"abcab");
    ASSERT_TRUE(table);
    EXPECT_EQ(table.value()[u'a'], 1);
    EXPECT_EQ(table.value()[u'b'], 3);
    EXPECT_EQ(table.value()[u'c'], 2);
    EXPECT_EQ(table.value()[u'z'], 5);
    EXPECT_EQ(MakeSkipTableNoCase(u"ab").value()[u'A'], 1);
}

// The occurrences found one position after another, without a skip table.
QString ReplaceByScanning(const QString& ASource, const QString& AFind, const QString& AReplace, bool ACaseSensitive)
{
    const auto fold = [ACaseSensitive](QChar c) {
        return (!ACaseSensitive && c.unicode() < 256) ? c.toUpper() : c;
    };
    QString result;
    qsizetype i = 0;
    while (i < ASource.size()) {
        // A find text longer than the rest of the source cannot match here. AFind must not be
        // empty: it would match without moving i on, and the loop would not end.
        bool match = i + AFind.size() <= ASource.size();
        for (qsizetype k = 0; match && k < AFind.size(); ++k)
            match = fold(ASource[i + k]) == fold(AFind[k]);
        if (match) {
            result += AReplace;
            i += AFind.size();
        } else {
            result += ASource[i++];
        }
    }
    return result;
}

TEST(FastReplace, AgreesWithAPlainScanOnRandomTexts)
{
    // A small alphabet makes many near matches; Ł and ā share low bytes with
    // A and \x01.
    const QString alphabet = u"aAbB\u0141\u0101\u00e4\u00c4 "_s;
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(2024);
    const auto text = [&](int AMin, int AMax) {
        QString s;
        // The upper bound of bounded is exclusive, hence the + 1 to let AMax itself occur.
        const int length = random.bounded(AMin, AMax + 1);
        for (int k = 0; k < length; ++k)
            s += alphabet[random.bounded(int(alphabet.size()))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString source = text(0, 40);
        // At least one character, as ReplaceByScanning needs; the replacement may be empty,
        // shorter or longer than it.
        const QString find = text(1, 4);
        const QString replace = text(0, 6);
        for (bool caseSensitive : {true, false})
            ASSERT_EQ(FastReplace(source, find, replace, caseSensitive),
                      ReplaceByScanning(source, find, replace, caseSensitive))
                << source.toStdString() << " / " << find.toStdString() << " / " << caseSensitive;
    }
}

}  // namespace
