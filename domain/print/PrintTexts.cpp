/*
 * Builds the footer, header and title strings of the printouts, and splits a stored score-sheet
 * text into the two columns of a grid.
 */
#include "domain/print/PrintTexts.h"

#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QLocale>

namespace qov {

QString BuildPrintFooter()
{
    const TQovVersioninfo info;
    return GetWebSiteAddress() + QStringLiteral(" - Tolvane v.") + info.Version;
}

QString HeaderDateStamp()
{
    const QLocale locale;
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = CurrentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat);
}

QString FooterPageStamp(int APage, const QDate& ADate)
{
    return QStringLiteral("Page %1 - %2").arg(APage).arg(QLocale().toString(ADate, QStringLiteral("dddd dd.MM.yyyy")));
}

QString CleanFileTitle(const QString& ATitle)
{
    return TQovUtil::RemoveFromText(ATitle, QStringLiteral("*, vs , v ,-,&,+, ,/,\\,:,;,',\u00B4,(,),.,`,,,"));
}

QString CleanMatchSheetTitle(const QString& ATitle)
{
    return TQovUtil::RemoveFromText(ATitle, QStringLiteral(" vs , v ,-,&,+, ,:,1,2,3,4,5,6,7,8,9,0,;,/,."));
}

QString CleanGroupPrintTitle(const QString& ATitle)
{
    return TQovUtil::RemoveFromText(ATitle, QStringLiteral(" ,',&"));
}

void SplitScoresheetText(TFakeGrid& AGrid, const QString& AText)
{
    AGrid.ColCount = 2;
    AGrid.RowCount = 1;
    AGrid.Score.clear();
    AGrid.Rest.clear();
    int number = 0;
    for (const QString& cell : AText.split(u';')) {
        if (!cell.isEmpty())
            (number % 2 == 0 ? AGrid.Score : AGrid.Rest).push_back(cell);
        // Empty cells count too, or later ones would change columns: "60;441;;381" gives Score 60
        // and Rest 441, 381.
        ++number;
    }
    // The rows follow Rest alone, so a last score without points left adds none, and an empty text
    // gives 0.
    AGrid.RowCount = int(AGrid.Rest.size());
}

}  // namespace qov
