// The score input's key filter and the conversion of its text into a visit,
// as a table of key sequences and the visit each gives.

#include "domain/scoring/VisitInput.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

// The keys ("\r" Enter, "\b" Backspace) typed into a box that takes a passed
// key as an edit would; each entered visit as "<value>" or "L<value>", each
// refused text as its message.
struct TypedVisit {
    // The text in the box after the last key; entering a visit does not clear it.
    QString Box;
    QStringList Calls;
    QStringList Messages;
};

// Plays the part of the edit box: each key goes through VisitInputKey, whose outcome may replace
// the text, ask for the visit to be entered, or pass on a key to type. AStart stands for text
// already in the box, which no filter has seen.
TypedVisit TypeIntoBox(const QString& AKeys, const QString& AStart = QString())
{
    TypedVisit typed{AStart, {}, {}};
    for (const QChar key : AKeys) {
        const TVisitKey outcome = VisitInputKey(typed.Box, key);
        // The replacement comes before the entering. With "45 " the blank turns the box into "0",
        // and that 0 is what gets entered, not the 45.
        if (outcome.Text)
            typed.Box = *outcome.Text;
        // Enter on an empty box gives neither a visit nor a message.
        if (outcome.Enter && !typed.Box.isEmpty()) {
            const Result<TVisitEntry> entry = ReadVisitInput(typed.Box);
            if (entry)
                typed.Calls << (entry.value().PointsLeft ? QStringLiteral("L") : QString())
                        + QString::number(entry.value().Value);
            else
                typed.Messages << entry.error();
        }
        // A swallowed key comes back as null and Enter as a control character; both lie below 32
        // and add nothing to the box. chop does nothing to an empty string.
        if (outcome.Key.unicode() == KeyBackspace)
            typed.Box.chop(1);
        else if (outcome.Key.unicode() >= 32)
            typed.Box += outcome.Key;
    }
    return typed;
}

TEST(VisitInput, KeySequencesAndTheVisitsTheyEnter)
{
    // A second 0 after a lone 0 turns the box into "L", so "005" becomes "L5", while the 0 of
    // "450" is an ordinary digit. An L after digits or after another L is dropped. "l60" keeps its
    // small letter in the box but is read as "L60". 999 gets through, as no range is checked at
    // this stage.
    const struct {
        const char* keys;
        const char* calls;   // "," between calls
        const char* boxAfter;
        const char* message;
    } cases[] = {
        {"60\r", "60", "60", ""},
        {"\r", "", "", ""},
        {"00", "", "L", ""},
        {"005\r", "L5", "L5", ""},
        {"450", "", "450", ""},
        {"12L", "", "12", ""},
        {"L60\r", "L60", "L60", ""},
        {"l60\r", "L60", "l60", ""},
        {"LL6\r", "L6", "L6", ""},
        {"6a0+-.x\r", "60", "60", ""},
        {"140\b\b2\r", "12", "12", ""},
        {" ", "0", "0", ""},
        {"45 ", "0", "0", ""},
        {"999\r", "999", "999", ""},
        {"L\r", "", "L", " is not a valid score !"},
        {"L\b\r", "", "", ""},
    };
    for (const auto& c : cases) {
        const TypedVisit typed = TypeIntoBox(QString::fromLatin1(c.keys));
        EXPECT_EQ(typed.Calls.join(u','), QString::fromLatin1(c.calls)) << c.keys;
        EXPECT_EQ(typed.Box, QString::fromLatin1(c.boxAfter)) << c.keys;
        EXPECT_EQ(typed.Messages.join(u'|'), QString::fromLatin1(c.message)) << c.keys;
    }
}

TEST(VisitInput, TextThatIsNoNumberIsRefusedWithItsMessage)
{
    // Pasted text passes no key filter: the conversion alone decides.
    const struct {
        // The message quotes the text without its mark: "L6x" is reported as "6x". Blanks in front
        // of a number are accepted, blanks behind it are not, and a sign is read as part of the
        // number.
        const char* text;
        const char* message;
        const char* calls;
    } cases[] = {
        {"L6x", "6x is not a valid score !", ""},
        {"1 2", "1 2 is not a valid score !", ""},
        {"99999999999", "99999999999 is not a valid score !", ""},
        {"12 ", "12  is not a valid score !", ""},
        {"  42", "", "42"},
        {"+7", "", "7"},
        {"L-5", "", "L-5"},
    };
    for (const auto& c : cases) {
        // Enter is the only key sent, so the given text reaches ReadVisitInput unchanged.
        const TypedVisit typed = TypeIntoBox(QStringLiteral("\r"), QString::fromLatin1(c.text));
        EXPECT_EQ(typed.Calls.join(u','), QString::fromLatin1(c.calls)) << c.text;
        EXPECT_EQ(typed.Messages.join(u'|'), QString::fromLatin1(c.message)) << c.text;
        EXPECT_EQ(typed.Box, QString::fromLatin1(c.text));
    }
}

TEST(VisitInput, EnterIsHeldBackAndSpaceConsumed)
{
    const TVisitKey enter = VisitInputKey(QStringLiteral("60"), QChar(KeyEnter));
    EXPECT_TRUE(enter.Enter);
    EXPECT_EQ(enter.Key, QChar(KeyEnter)) << "the hook consumes it once the visit is entered";
    // Space enters a score of 0 whatever the box holds. Its key is nulled, or a blank would be
    // typed behind the new "0".
    const TVisitKey space = VisitInputKey(QStringLiteral("45"), QChar(KeySpace));
    EXPECT_TRUE(space.Enter);
    EXPECT_TRUE(space.Key.isNull());
    EXPECT_EQ(space.Text, QStringLiteral("0"));
}

TEST(PointsLeftEntry, PutsOneMarkInFrontOfTheDigits)
{
    EXPECT_EQ(PointsLeftEntry(QStringLiteral("40")), QStringLiteral("L40"));
    EXPECT_EQ(PointsLeftEntry(QStringLiteral("L40")), QStringLiteral("L40"));
    // Marks are removed wherever they stand and in either case before the one in front is added,
    // so applying it again changes nothing.
    EXPECT_EQ(PointsLeftEntry(QStringLiteral("l4L0")), QStringLiteral("L40"));
}

}  // namespace
