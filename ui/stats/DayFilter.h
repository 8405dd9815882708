#pragma once

#include <QDate>

class QComboBox;

namespace qov {

class DbConnection;

// The day filter of the statistics windows: "<select date>" and every match
// day, newest first, each with its day number (whole days since 30 December
// 1899); item 0 selected. A failure to read the days is shown.
void FillDayFilter(QComboBox& ACombo, DbConnection& AConnection);

// The day of the selected item; a null date for "<select date>".
QDate SelectedDay(const QComboBox& ACombo);

}  // namespace qov
