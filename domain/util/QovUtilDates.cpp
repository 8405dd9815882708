#include "domain/util/QovUtil.h"

#include <optional>

namespace qov {

// The date texts of the XML files.

using namespace Qt::StringLiterals;

namespace {

// Digits of a text by 1-based character positions; nullopt when they are not
// a whole number.
std::optional<int> numberAt(const QString& AText, int AFrom, int ALength)
{
    bool ok = false;
    const int value = AText.mid(AFrom - 1, ALength).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString TQovUtil::DateTimeToXML(const QDateTime& ADateTime)
{
    return ADateTime.toString(u"yyyy-MM-dd'T'HH:mm:ss"_s);
}

QDateTime TQovUtil::XMLDateTimeFromString(const QString& ADate, bool ADateOnly)
{
    const auto year = numberAt(ADate, 1, 4);
    const auto month = numberAt(ADate, 6, 2);
    const auto day = numberAt(ADate, 9, 2);
    if (!year || !month || !day)
        return {};
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return {};
    if (ADateOnly || ADate.size() <= 16)
        return QDateTime(date, QTime(0, 0));
    const auto hours = numberAt(ADate, 12, 2);
    const auto minutes = numberAt(ADate, 15, 2);
    if (!hours || !minutes)
        return {};
    const QTime time(*hours, *minutes, numberAt(ADate, 18, 2).value_or(0), numberAt(ADate, 21, 3).value_or(0));
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

}  // namespace qov
