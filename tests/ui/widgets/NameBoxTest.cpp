/*
 * Checks how a line edit with a length limit treats text that is inserted, typed or set by the
 * program, and what it shows once the limit is reached.
 */
#include "ui/widgets/NameBox.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

// A name's box counts the name as the register keeps it, and cuts only
// between whole characters.
TEST(NameBoxTest, ABoxCountsTheNameAsKeptAndCutsOnlyWholeCharacters)
{
    QString tags;
    // 300 tag characters take 600 UTF-16 units, far over the limit of 50, yet the first case
    // expects them all to stay.
    for (int tag = 0; tag < 300; ++tag)
        tags += QString::fromUcs4(U"\U000E0061");
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const struct {
        const char* What;
        QString Inserted;
        QString Shown;
    } cases[] = {
        {"a name of invisible tags", u"Ann "_s + emoji + tags, u"Ann "_s + emoji + tags},
        {"an emoji across the limit", QString(49, u'l') + emoji, QString(49, u'l')},
        {"a letter and its mark across the limit", QString(49, u'l') + u"e\u0301"_s, QString(49, u'l')},
        {"one beyond the limit", QString(51, u'l'), QString(50, u'l')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QLineEdit box;
        LimitNameBox(box, 50);
        box.insert(c.Inserted);
        EXPECT_EQ(box.text(), c.Shown);
    }

    QLineEdit box;
    LimitNameBox(box, 10);
    QTest::keyClicks(&box, u"Abcdefghijk"_s);
    EXPECT_EQ(box.text(), u"Abcdefghij"_s) << "a key beyond the limit";
    // The zero-width space is dropped and takes no place: Z, o, ë, the space and Ray-Sm make the
    // ten.
    box.setText(u"Zo\u00EB\u200B Ray-Smith "_s + QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(box.text(), u"Zo\u00EB Ray-Sm"_s) << "a text the program sets";
}

}  // namespace
