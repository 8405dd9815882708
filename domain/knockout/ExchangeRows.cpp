#include "domain/knockout/ExchangeRows.h"

#include <cmath>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QString kStoredDateTime = u"yyyy-MM-dd HH:mm:ss"_s;

}  // namespace

QString StoredDateText(const QString& AText)
{
    const QString text = AText.trimmed();
    if (text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':'
        && text[16] == u':') {
        const auto number = [&text](qsizetype AFrom, qsizetype ALength) {
            int value = 0;
            for (qsizetype i = AFrom; i < AFrom + ALength; ++i) {
                if (text[i] < u'0' || text[i] > u'9')
                    return -1;
                value = value * 10 + (text[i].unicode() - u'0');
            }
            return value;
        };
        if (QDate(number(0, 4), number(5, 2), number(8, 2)).isValid()
            && QTime(number(11, 2), number(14, 2), number(17, 2)).isValid())
            return text;
    }
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid()) {
        const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
        if (date.isValid())
            moment = QDateTime(date, QTime(0, 0));
    }
    return moment.isValid() ? moment.toString(kStoredDateTime) : QString();
}

void ExchangeRow::Refuse(const QString& AWhat) const
{
    FFault.Set(u"Table %1, row %2: %3"_s.arg(FTable).arg(FRow + 1).arg(AWhat));
}

const QVariant& ExchangeRow::Cell(const QString& AColumn, ExchangeColumns::Column& AFound) const
{
    AFound = FColumns.Find(AColumn, FAsked++);
    return Cell(AFound);
}

const QVariant& ExchangeRow::Cell(const ExchangeColumns::Column& AColumn) const
{
    static const QVariant none;
    if (FStore) {
        const DbCell* cell = StoredCell(AColumn);
        if (!cell)
            return none;
        if (cell->kind == DbCell::Kind::Other)
            return FStore->Other(*cell);
        FNumber = FStore->Value(*cell);
        return FNumber;
    }
    return AColumn.Index >= 0 && AColumn.Index < FValues->size() ? (*FValues)[AColumn.Index] : none;
}

const DbCell* ExchangeRow::StoredCell(const ExchangeColumns::Column& AColumn) const
{
    return FStore && AColumn.Index >= 0 && AColumn.Index < FStore->Width() ? &FCells[AColumn.Index] : nullptr;
}

int ExchangeRow::Bounded(const QString& AColumn, qint64 ANumber, int AMin, int AMax) const
{
    if (ANumber < AMin || ANumber > AMax) {
        Refuse(u"%1 is %2, not a number from %3 to %4."_s.arg(AColumn).arg(ANumber).arg(AMin).arg(AMax));
        return AMin;
    }
    return static_cast<int>(ANumber);
}

QVariant ExchangeRow::Value(const QString& AColumn) const
{
    ExchangeColumns::Column column;
    return Cell(AColumn, column);
}

int ExchangeRow::Int(const QString& AColumn, int AMin, int AMax, std::optional<int> ADefault) const
{
    const ExchangeColumns::Column column = FColumns.Find(AColumn, FAsked++);
    // A whole number of a store is read in its cell.
    if (const DbCell* cell = StoredCell(column); cell && cell->kind == DbCell::Kind::Integer)
        return Bounded(AColumn, cell->integer, AMin, AMax);
    const QVariant& value = Cell(column);
    const int type = value.typeId();
    if (type != QMetaType::LongLong && value.isNull()) {
        if (!ADefault)
            Refuse(u"%1 is missing."_s.arg(AColumn));
        return ADefault.value_or(0);
    }
    bool whole = false;
    qint64 number = 0;
    switch (type) {
    case QMetaType::LongLong:
        // How the engine gives a whole number: read in place.
        whole = true;
        number = *static_cast<const qlonglong*>(value.constData());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        number = value.toLongLong(&whole);
        break;
    case QMetaType::Double: {
        const double real = value.toDouble();
        whole = std::isfinite(real) && std::trunc(real) == real && std::abs(real) < 1e15;
        number = whole ? static_cast<qint64>(real) : 0;
        break;
    }
    default:
        break;
    }
    if (!whole) {
        Refuse(u"%1 is \"%2\", not a whole number."_s.arg(AColumn, value.toString().left(40)));
        return AMin;
    }
    return Bounded(AColumn, number, AMin, AMax);
}

bool ExchangeRow::Flag(const QString& AColumn, bool ADefault) const
{
    if (Value(AColumn).isNull())
        return ADefault;
    return Int(AColumn, -1, 1) != 0;
}

QString ExchangeRow::Text(const QString& AColumn) const
{
    ExchangeColumns::Column column;
    const QVariant& value = Cell(AColumn, column);
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QByteArray) {
        Refuse(u"%1 holds bytes, not a text."_s.arg(AColumn));
        return {};
    }
    const QString text = value.toString();
    const int limit = column.Limit;
    if (limit > 0 && text.size() > limit) {
        Refuse(u"%1 is longer than %2 characters."_s.arg(AColumn).arg(limit));
        return {};
    }
    return text;
}

QString ExchangeRow::DateText(const QString& AColumn) const
{
    ExchangeColumns::Column column;
    const QVariant& value = Cell(AColumn, column);
    if (value.isNull())
        return {};
    const QString given = value.toString();
    if (given.trimmed().isEmpty())
        return {};
    const QString text = StoredDateText(given);
    if (text.isEmpty())
        Refuse(u"%1 is \"%2\", not a date."_s.arg(AColumn, given.left(40)));
    return text;
}

QDateTime ExchangeRow::DateTime(const QString& AColumn) const
{
    const QString text = DateText(AColumn);
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, kStoredDateTime);
}

}  // namespace qov
