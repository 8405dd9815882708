// The score input's key filter and the conversion of its text into a visit,
// as a table of key sequences and the call each gives.

#include "domain/scoring/VisitInput.h"
#include "tests/support/TestEnvironment.h"

using namespace qov;

namespace {

// An input box that takes a passed key as an edit would: a character is
// appended, Backspace takes the last one off.
class FakeBox final : public TVisitInputBox {
public:
    QString Text() const override { return FText; }
    void SetText(const QString& AText) override { FText = AText; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool AValue) override
    {
        FEnabled = AValue;
        if (AValue)
            ++FEnabledAgain;
    }
    void Show() override { FVisible = true; }
    void Focus() override { ++FFocused; }

    void TakePassedKey(QChar AKey)
    {
        if (AKey.unicode() == KeyBackspace)
            FText.chop(1);
        else if (AKey.unicode() >= 32)
            FText += AKey;
    }

    QString FText;
    bool FEnabled = true;
    bool FVisible = false;
    int FEnabledAgain = 0;
    int FFocused = 0;
};

class VisitInputTest : public qov::test::TestEnvironment {
protected:
    // Types the keys ("\r" Enter, "\b" Backspace) into the box; the calls of
    // the visit entry as "<value>" or "L<value>".
    QStringList Type(const QString& AKeys, bool AAutoplay = false, std::function<bool()> APanel = {})
    {
        QStringList calls;
        TVisitInputContext context{Box, AAutoplay, std::move(APanel), [&calls](int AValue, bool APointsLeft) {
                                       calls << (APointsLeft ? QStringLiteral("L") : QString()) + QString::number(AValue);
                                   }};
        for (QChar key : AKeys) {
            VisitInputKeyPress(context, key);
            if (!key.isNull())
                Box.TakePassedKey(key);
        }
        return calls;
    }

    FakeBox Box;
};

TEST_F(VisitInputTest, KeySequencesAndTheVisitsTheyEnter)
{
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
        Box = FakeBox();
        Script().ClearShown();
        const QString keys = QString::fromLatin1(c.keys);
        EXPECT_EQ(Type(keys).join(u','), QString::fromLatin1(c.calls)) << c.keys;
        EXPECT_EQ(Box.FText, QString::fromLatin1(c.boxAfter)) << c.keys;
        EXPECT_EQ(Script().MessageTexts().join(u'|'), QString::fromLatin1(c.message)) << c.keys;
        EXPECT_TRUE(Box.FEnabled) << c.keys;
    }
}

TEST_F(VisitInputTest, TextThatIsNoNumberIsReportedAndStaysInTheBox)
{
    // Pasted text passes no key filter: the conversion alone decides.
    const struct {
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
        Box = FakeBox();
        Box.FText = QString::fromLatin1(c.text);
        Script().ClearShown();
        EXPECT_EQ(Type(QStringLiteral("\r")).join(u','), QString::fromLatin1(c.calls)) << c.text;
        EXPECT_EQ(Script().MessageTexts().join(u'|'), QString::fromLatin1(c.message)) << c.text;
        EXPECT_EQ(Box.FText, QString::fromLatin1(c.text));
        EXPECT_TRUE(Box.FEnabled);
    }
}

TEST_F(VisitInputTest, FocusAfterAnEntryDependsOnTheOpponentAndThePanel)
{
    Box.FText = QStringLiteral("60");
    Type(QStringLiteral("\r"), /*autoplay*/ true);
    EXPECT_EQ(Box.FFocused, 0);
    Type(QStringLiteral("\r"));
    EXPECT_EQ(Box.FFocused, 1);

    Box = FakeBox();
    Box.FText = QStringLiteral("L");
    bool panelShown = true;
    Type(QStringLiteral("\r"), false, [&panelShown] { return panelShown; });
    EXPECT_EQ(Box.FFocused, 0);
    EXPECT_TRUE(Box.FVisible);
    panelShown = false;
    Type(QStringLiteral("\r"), false, [&panelShown] { return panelShown; });
    EXPECT_EQ(Box.FFocused, 1);
}

TEST_F(VisitInputTest, ADisabledBoxIgnoresEnterWhileAVisitIsEntered)
{
    Box.FText = QStringLiteral("60");
    QStringList inner;
    TVisitInputContext context{Box, false, {}, [&](int AValue, bool) {
                                   // A second Enter while the first is being entered.
                                   QChar again(KeyEnter);
                                   TVisitInputContext nested{Box, false, {}, [&](int, bool) { inner << QStringLiteral("again"); }};
                                   VisitInputKeyPress(nested, again);
                                   inner << QString::number(AValue);
                               }};
    QChar enter(KeyEnter);
    VisitInputKeyPress(context, enter);
    EXPECT_EQ(inner, QStringList{QStringLiteral("60")});
    EXPECT_TRUE(enter.isNull());
    EXPECT_TRUE(Box.FEnabled);
}

TEST(PointsLeftEntry, PutsOneMarkInFrontOfTheDigits)
{
    EXPECT_EQ(PointsLeftEntry(QStringLiteral("40")), QStringLiteral("L40"));
    EXPECT_EQ(PointsLeftEntry(QStringLiteral("L40")), QStringLiteral("L40"));
    EXPECT_EQ(PointsLeftEntry(QStringLiteral("l4L0")), QStringLiteral("L40"));
}

}  // namespace
