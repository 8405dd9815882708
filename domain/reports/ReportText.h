#pragma once

#include <QString>

namespace qov {

// A text as the report surfaces print it: without "No Team", and in upper
// case when the report asks for it.
QString ReportText(const QString& AText, bool AUppercase);

}  // namespace qov
