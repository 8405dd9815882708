/*
 * Removes "No Team" before upper-casing, since the case-sensitive search would miss "NO TEAM".
 */
#include "domain/reports/ReportText.h"

namespace qov {

QString ReportText(const QString& AText, bool AUppercase)
{
    QString text = AText;
    text.remove(QStringLiteral("No Team"), Qt::CaseSensitive);
    return AUppercase ? text.toUpper() : text;
}

}  // namespace qov
