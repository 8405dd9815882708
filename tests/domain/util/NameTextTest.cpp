#include "domain/util/NameText.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(NameText, KeepsOnlyWhatAStoredNameMayHold)
{
    struct Case {
        QString Text;
        QString Expected;
    };
    const std::vector<Case> cases{
        {u"  Ann Lee  "_s, u"Ann Lee"_s},
        {u"\uFEFFAnn Lee"_s, u"Ann Lee"_s},
        {u"Ann\tLee\r\n"_s, u"Ann Lee"_s},
        {u"Ann\u0000\u0007\u001B Lee\u007F\u0085"_s, u"Ann Lee"_s},
        {u"Ann\uFFFE\uFFFF\uFDD0 Lee"_s, u"Ann Lee"_s},
        {u"\u202EeeL nnA\u202C \u2066Bo\u2069\u202A\u202B\u202D"_s, u"eeL nnA Bo"_s},
        {QString(u"Ann "_s + QChar(0xD800) + u"Lee"_s), u"Ann Lee"_s},
        {QString::fromUcs4(U"Zo\U0001F3AF\U0001FFFF\u00EB"), QString::fromUcs4(U"Zo\U0001F3AF\u00EB")},
        {u"Jean-Paul O'Neil-Dupont"_s, u"Jean-Paul O'Neil-Dupont"_s},
        // One apostrophe, whatever sign stood for it.
        {u"O\u00B4Hara"_s, u"O'Hara"_s},
        {u"O\u2019Malley\u2019s Arrows"_s, u"O'Malley's Arrows"_s},
        {u"\u2018Big\u2019 D`Arcy O\u02BCNeil"_s, u"'Big' D'Arcy O'Neil"_s},
        {u"Chlo\u00E9 D'Angelo"_s, u"Chlo\u00E9 D'Angelo"_s},
        {u"\u0001\u0002"_s, QString()},
        // Nothing that shows nothing: zero widths, marks, the soft hyphen.
        {u"Zed\u200B Look"_s, u"Zed Look"_s},
        {u"\u200FZed\u00AD Lo\u061Cok\u200E\u200C\u200D\u2060\u2063"_s, u"Zed Look"_s},
        {QString::fromUcs4(U"Zed\U000E0041 Look\U000E007F\U0001D173"), u"Zed Look"_s},
        {u"\u200B\u00AD"_s, QString()},
        // One form for a letter with its accent: the composed one.
        {u"Jose\u0301 Ruiz"_s, u"Jos\u00E9 Ruiz"_s},
        {u"Jos\u00E9 Ruiz"_s, u"Jos\u00E9 Ruiz"_s},
        {u"Zoe\u0308 A\u030Angstro\u0308m"_s, u"Zo\u00EB \u00C5ngstr\u00F6m"_s},
        // The blank fillers go as the format characters go.
        {u"\u3164 Lee"_s, u"Lee"_s},
        {u"Ann\u115F\u1160 Lee\uFFA0\u2800"_s, u"Ann Lee"_s},
        {u"\u3164"_s, QString()},
        {u"\u115F\u1160\uFFA0\u2800 \u3164"_s, QString()},
        // Marks with nothing to sit on show nothing.
        {u"\u0301\u0308\u20DD"_s, QString()},
        {u" \u0301 \u0302 "_s, QString()},
        {u"\u034F\uFE00\uFE0F"_s, QString()},
        {QString::fromUcs4(U"\u034F\U000E0100\u3164"), QString()},
        // Marks on letters stay.
        {u"\u00C5sa \u2764\uFE0F"_s, u"\u00C5sa \u2764\uFE0F"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanedName(c.Text), c.Expected) << c.Text.toStdString();
}
