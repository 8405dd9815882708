/*
 * Works out which pages of a printed draw show groups, group finals and finals, and supplies the
 * page headings, winner captions and box texts. DrawPrintPlan comes first; the heading and caption
 * functions then place a page number within that plan. Both use DrawGroupsOnTwoPages to decide
 * whether a page is a whole group or one half of it, so they need the same group count and split
 * flag to agree. The box functions stand apart and need no plan.
 */
#include "domain/print/DrawSheetTexts.h"

#include "domain/knockout/DrawLabel.h"
#include "platform/DelphiFormat.h"

#include <algorithm>

namespace qov {

namespace {

// Pages 2g - 1 and 2g belong to group g, so the odd page is its first half. This holds only when
// groups take two pages.
QString HalfOfGroup(int APage)
{
    return APage % 2 == 1 ? QStringLiteral("A") : QStringLiteral("B");
}

// The group a group page shows: its own number, or with two pages a group
// the group whose half it is.
int GroupOfPage(int APage, bool ATwoPages)
{
    return ATwoPages ? (APage + 1) / 2 : APage;
}

// Four sessions are named on the group pages of the largest draws only, a
// quarter of the group pages a session.
QString FourSessionText(const TDrawPrintPlan& APlan, int APage, int AGroups)
{
    if (!APlan.GroupFinals)
        return {};
    // The quarter counts pages, not groups, and is compared with APage. With 32 groups it is 16,
    // so page 17 opens session 2 and page 49 session 4. Other group counts leave it at 0 and get
    // no session text.
    int quarter = 0;
    if (AGroups == 32)
        quarter = 16;
    else if (AGroups == 64 || AGroups == 128)
        quarter = AGroups / 4;
    if (quarter == 0)
        return {};
    const int session = APage > 3 * quarter ? 4 : APage > 2 * quarter ? 3 : APage > quarter ? 2 : 1;
    return QStringLiteral("SESSION %1").arg(session);
}

}  // namespace

TDrawPrintPlan DrawPrintPlan(TDrawType ADrawtype, int AFactor)
{
    const int places = TDDrawhelper::DrawtypeToValue(ADrawtype, TDHelpertype::hpPlayers);
    const int factor = std::max(1, AFactor);
    // These draws have no group pages and keep the default plan.
    if (places <= 16 || (places == 32 && factor >= 16))
        return {};
    TDrawPrintPlan plan;
    plan.GroupPages = places / 2 / factor;
    plan.GroupFinals = places == 2048 || (places == 1024 && factor == 8);
    // Two group finals pages come before the finals where there are any: 1024 places with factor 8
    // give 64 group pages, group finals on 65 and 66, and the finals on 67. With 128 places and
    // factor 16 there are 4 group pages and the finals follow on 5.
    plan.FinalsPage = plan.GroupPages + (plan.GroupFinals ? 3 : 1);
    return plan;
}

bool DrawGroupsOnTwoPages(const TDrawPrintPlan& APlan, int AGroups, bool ASplit)
{
    // More group pages than groups is taken as two pages for each group, for example 16 pages for
    // 8 groups.
    return ASplit && APlan.GroupPages > AGroups;
}

QString DrawPageHeading(const TDrawPrintPlan& APlan, int APage, int AGroups, int ASessions, bool ASplit,
                        bool AFourSessionLabels)
{
    if (AGroups <= 1)
        return {};
    if (APage == APlan.FinalsPage)
        return QStringLiteral("FINALS");
    if (APlan.GroupFinals && APage == APlan.FinalsPage - 2)
        return QStringLiteral("GROUP FINALS 1");
    if (APlan.GroupFinals && APage == APlan.FinalsPage - 1)
        return QStringLiteral("GROUP FINALS 2");
    if (APage < 1 || APage > APlan.GroupPages)
        return {};
    const bool twoPages = DrawGroupsOnTwoPages(APlan, AGroups, ASplit);
    const int group = GroupOfPage(APage, twoPages);
    QString session;
    // The halves are compared by group, so both pages of a split group share a session. With 8
    // split groups, page 9 is group 5 and reads "GROUP 5-A SESSION 2". An odd count puts the extra
    // group in session 2.
    if (ASessions == 2)
        session = group > AGroups / 2 ? QStringLiteral("SESSION 2") : QStringLiteral("SESSION 1");
    else if (ASessions == 4 && AFourSessionLabels)
        session = FourSessionText(APlan, APage, AGroups);
    QString heading = twoPages ? QStringLiteral("GROUP %1-%2").arg(group).arg(HalfOfGroup(APage))
                               : QStringLiteral("GROUP %1").arg(group);
    if (!session.isEmpty())
        heading += u' ' + session;
    return heading;
}

// Unlike DrawPageHeading, this tests neither for a single group nor for the page range, so any
// page that is not a finals or group finals page gets a group caption.
QString DrawWinnerCaption(const TDrawPrintPlan& APlan, int APage, int AGroups, bool ASplit)
{
    if (APage == APlan.FinalsPage)
        return QStringLiteral("CHAMPION");
    if (APlan.GroupFinals && APage == APlan.FinalsPage - 2)
        return QStringLiteral("FINALIST 1");
    if (APlan.GroupFinals && APage == APlan.FinalsPage - 1)
        return QStringLiteral("FINALIST 2");
    if (DrawGroupsOnTwoPages(APlan, AGroups, ASplit))
        return QStringLiteral("GROUP %1-%2 WINNER").arg(GroupOfPage(APage, true)).arg(HalfOfGroup(APage));
    return QStringLiteral("GROUP %1 WINNER").arg(APage);
}

std::array<QString, 4> DrawBoxNumberTexts(const TDrawLabel& ABox)
{
    // Index counts from 0, the printed number from 1. Entries not set below stay empty, so the
    // positions of the four texts never shift.
    std::array<QString, 4> texts{QString::number(ABox.Index() + 1)};
    if (ABox.Time() != u"00:00")
        texts[1] = ABox.Time();
    const QString& board = ABox.Board();
    if (!board.isEmpty() && board != u"0" && board != u"-") {
        texts[2] = QStringLiteral("Board");
        texts[3] = board;
    }
    return texts;
}

TDrawBoxNumberCells DrawBoxNumberCells(const QRect& ABox)
{
    const int half = ABox.height() / 2;
    const int line = half / 2;
    const int left = ABox.left();
    const int width = ABox.width() / 6;
    const int middle = ABox.top() + half;
    return {QRect(left, ABox.top(), width, ABox.height()),
            {QRect(left, ABox.top(), width, line), QRect(left, middle - line, width, line),
             QRect(left, middle, width, line), QRect(left, middle + half - line, width, line)}};
}

// An average of zero or less gives an empty text instead of a printed zero.
QString DrawAverageText(double AAverage)
{
    return AAverage > 0 ? Format(QStringLiteral("%2.2n"), {AAverage}) : QString();
}

}  // namespace qov
