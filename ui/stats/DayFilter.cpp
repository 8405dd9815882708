/*
 * Fills the day box with the match days and turns the chosen item back into a date by its stored
 * number.
 */
#include "ui/stats/DayFilter.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "storage/records/QovMatchlog.h"

#include <QComboBox>

namespace qov {

void FillDayFilter(QComboBox& ACombo, DbConnection& AConnection)
{
    TQovItemList dates;
    if (const Result<void> listed = TQovMatchlog::FillMatchDates(dates, AConnection); !listed)
        ShowError(listed.error());
    for (const TQovListItem& day : dates)
        ACombo.addItem(day.Text, day.Object);
    ACombo.setCurrentIndex(0);
}

QDate SelectedDay(const QComboBox& ACombo)
{
    const int day = ACombo.currentData().toInt();
    // Day 2 is 1 January 1900; missing data reads as 0.
    return day > 0 ? QDate(1899, 12, 30).addDays(day) : QDate();
}

}  // namespace qov
