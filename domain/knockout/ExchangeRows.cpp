/*
 * Reads checked values out of one table row, whether it lies in a row store, a list of values or a
 * table reader. CellAt hides that source behind TExchangeCell, and Int, Flag, Text and DateText
 * turn the cell into a C++ value. A value that fails its check is reported through Refuse, yet the
 * getter still returns something, such as the minimum or an empty text, so a caller has to look at
 * the fault before relying on results. Cells of kind Other point at a value instead of owning it.
 */
#include "domain/knockout/ExchangeRows.h"

#include "domain/util/NameText.h"
#include "platform/TextPoints.h"

#include <cmath>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QString kStoredDateTime = u"yyyy-MM-dd HH:mm:ss"_s;

}  // namespace

// Brings a date text to the kStoredDateTime form, or returns an empty text if it cannot be read as
// a date. A text already in that form skips the general parser; a date alone gets the time
// 00:00:00.
QString StoredDateText(const QString& AText)
{
    const QString text = AText.trimmed();
    // The size test comes first, so the fixed positions after it lie inside the text.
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

namespace {

// A value of a table row: a whole number read in place, as the engine gives
// it; every other kind through the value.
TExchangeCell CellOf(const QVariant& AValue)
{
    TExchangeCell cell;
    if (AValue.typeId() == QMetaType::LongLong) {
        cell.Type = TExchangeCell::Kind::Whole;
        // Reading the storage directly is valid only because typeId has just confirmed the type.
        cell.Whole = *static_cast<const qlonglong*>(AValue.constData());
    } else if (!AValue.isNull()) {
        cell.Type = TExchangeCell::Kind::Other;
        // The cell keeps a pointer to the caller's value, which must outlive it.
        cell.Value = &AValue;
    }
    return cell;
}

// A value as a text: a whole number in digits.
QString TextOf(const TExchangeCell& ACell)
{
    switch (ACell.Type) {
    case TExchangeCell::Kind::Null:
        break;
    case TExchangeCell::Kind::Whole:
        return QString::number(ACell.Whole);
    case TExchangeCell::Kind::Text:
        return QString::fromUtf8(ACell.Utf8);
    case TExchangeCell::Kind::Other:
        return ACell.Value->toString();
    }
    return {};
}

}  // namespace

// An index outside the row gives a null cell, so a row with fewer values than columns reads as
// having nulls at its end.
TExchangeCell ExchangeTableReader::Cell(qsizetype AIndex) const
{
    const QVariantList& values = FTable.Rows[FRow];
    return AIndex >= 0 && AIndex < values.size() ? CellOf(values[AIndex]) : TExchangeCell();
}

QString TExchangeRowName::Text() const
{
    return Id ? u"the row of Id %1"_s.arg(*Id) : u"row %1 (no Id)"_s.arg(Place);
}

// The first fault stays and later ones are dropped; the row name and message are built just when
// they will be kept.
void ExchangeRow::Refuse(const QString& AWhat) const
{
    if (!FFault.Found())
        FFault.Set(u"Table %1, %2: %3"_s.arg(FTableName, Name().Text(), AWhat));
}

// Names the row by its Id if that is a whole number, otherwise by its place counted from 1. It
// reads the cell itself because Int could call Refuse, which calls this method again.
TExchangeRowName ExchangeRow::Name() const
{
    TExchangeRowName name{std::nullopt, FRow + 1};
    const TExchangeCell id = CellAt(FColumns.IdIndex());
    if (id.Type == TExchangeCell::Kind::Whole) {
        name.Id = id.Whole;
    } else if (id.Type == TExchangeCell::Kind::Other) {
        switch (id.Value->typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            bool whole = false;
            const qint64 value = id.Value->toLongLong(&whole);
            if (whole)
                name.Id = value;
            break;
        }
        default:
            break;
        }
    }
    return name;
}

TExchangeCell ExchangeRow::Cell(const QString& AColumn, ExchangeColumns::Column& AFound) const
{
    // FAsked grows with each lookup, so Flag moves it by two when the cell holds a value, since
    // Int looks the column up again.
    AFound = FColumns.Find(AColumn, FAsked++);
    return CellAt(AFound.Index);
}

// The store takes precedence, then the value list; the table reader is asked just when neither is
// set, and must then be present.
TExchangeCell ExchangeRow::CellAt(qsizetype AIndex) const
{
    if (AIndex < 0)
        return {};
    if (FStore) {
        if (AIndex >= FStore->Width())
            return {};
        const DbCell& stored = FCells[AIndex];
        TExchangeCell cell;
        switch (stored.kind) {
        case DbCell::Kind::Null:
            break;
        case DbCell::Kind::Integer:
            cell.Type = TExchangeCell::Kind::Whole;
            cell.Whole = stored.integer;
            break;
        case DbCell::Kind::Real:
            // The cell needs a QVariant to point at, so the number is kept in FReal. The next real
            // cell read from this row overwrites it: use one cell before fetching another.
            FReal = stored.real;
            cell.Type = TExchangeCell::Kind::Other;
            cell.Value = &FReal;
            break;
        case DbCell::Kind::Other:
            return CellOf(FStore->Other(stored));
        }
        return cell;
    }
    if (!FValues)
        return FRows->Cell(AIndex);
    return AIndex < FValues->size() ? CellOf((*FValues)[AIndex]) : TExchangeCell();
}

// Returns a copy of the cell without recording a fault; a null cell gives an invalid QVariant.
QVariant ExchangeRow::Value(const QString& AColumn) const
{
    ExchangeColumns::Column column;
    const TExchangeCell cell = Cell(AColumn, column);
    switch (cell.Type) {
    case TExchangeCell::Kind::Null:
        break;
    case TExchangeCell::Kind::Whole:
        return qlonglong(cell.Whole);
    case TExchangeCell::Kind::Text:
        return QString::fromUtf8(cell.Utf8);
    case TExchangeCell::Kind::Other:
        return *cell.Value;
    }
    return {};
}

// A null cell gives the default, which is not held against the range, or a fault and 0 if there is
// none. A value that is not whole or lies outside AMin to AMax records a fault and returns AMin.
int ExchangeRow::Int(const QString& AColumn, int AMin, int AMax, std::optional<int> ADefault) const
{
    ExchangeColumns::Column column;
    const TExchangeCell cell = Cell(AColumn, column);
    if (cell.Type == TExchangeCell::Kind::Null) {
        if (!ADefault)
            Refuse(u"%1 is missing."_s.arg(AColumn));
        return ADefault.value_or(0);
    }
    bool whole = cell.Type == TExchangeCell::Kind::Whole;
    qint64 number = cell.Whole;
    if (cell.Type == TExchangeCell::Kind::Other) {
        const QVariant& value = *cell.Value;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            number = value.toLongLong(&whole);
            break;
        case QMetaType::Double: {
            const double real = value.toDouble();
            // Accepts 3.0 but not 3.5, infinity or NaN. The bound keeps the cast within qint64 and
            // in the range where a double holds whole numbers exactly.
            whole = std::isfinite(real) && std::trunc(real) == real && std::abs(real) < 1e15;
            number = whole ? static_cast<qint64>(real) : 0;
            break;
        }
        // Other types leave whole false, so even the text "12" is refused.
        default:
            break;
        }
    }
    if (!whole) {
        Refuse(u"%1 is \"%2\", not a whole number."_s.arg(AColumn, TextOf(cell).left(40)));
        return AMin;
    }
    // Compared in 64 bits, before the cast narrows the number to int; 4294967297 would otherwise
    // turn into 1.
    if (number < AMin || number > AMax) {
        Refuse(u"%1 is %2, not a number from %3 to %4."_s.arg(AColumn).arg(number).arg(AMin).arg(AMax));
        return AMin;
    }
    return static_cast<int>(number);
}

bool ExchangeRow::Flag(const QString& AColumn, bool ADefault) const
{
    ExchangeColumns::Column column;
    if (Cell(AColumn, column).Type == TExchangeCell::Kind::Null)
        return ADefault;
    // Both -1 and 1 mean true. A refused value also reads as true, because Int then returns its
    // minimum, -1.
    return Int(AColumn, -1, 1) != 0;
}

QString ExchangeRow::Text(const QString& AColumn) const
{
    ExchangeColumns::Column column;
    const TExchangeCell cell = Cell(AColumn, column);
    if (cell.Type == TExchangeCell::Kind::Null)
        return {};
    // A text whose bytes are not UTF-8 would be read with replacement
    // characters, and two such names would become one.
    if (cell.Type == TExchangeCell::Kind::Text
        && !IsUtf8(std::string_view(cell.Utf8.data(), std::size_t(cell.Utf8.size())))) {
        Refuse(u"%1 is not a text in UTF-8."_s.arg(AColumn));
        return {};
    }
    if (cell.Type == TExchangeCell::Kind::Other && cell.Value->typeId() == QMetaType::QByteArray) {
        const QByteArray& bytes = *static_cast<const QByteArray*>(cell.Value->constData());
        // Bytes are refused either way; this test merely picks the message.
        if (IsUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size()))))
            Refuse(u"%1 holds bytes, not a text."_s.arg(AColumn));
        else
            Refuse(u"%1 is not a text in UTF-8."_s.arg(AColumn));
        return {};
    }
    const QString text = TextOf(cell);
    // A zero character would be dropped from a name, so that it met another.
    if (const QString fault = NotTextFault(text); !fault.isEmpty()) {
        Refuse(u"%1 %2."_s.arg(AColumn, fault));
        return {};
    }
    // A limit of 0 or less means none. size counts UTF-16 units, so a character outside the basic
    // plane counts as two.
    const int limit = column.Limit;
    if (limit > 0 && text.size() > limit) {
        Refuse(u"%1 is longer than %2 characters."_s.arg(AColumn).arg(limit));
        return {};
    }
    return text;
}

// An empty result stands for a null or blank cell as well as for a refused text; just the latter
// records a fault.
QString ExchangeRow::DateText(const QString& AColumn) const
{
    ExchangeColumns::Column column;
    const TExchangeCell cell = Cell(AColumn, column);
    if (cell.Type == TExchangeCell::Kind::Null)
        return {};
    const QString given = TextOf(cell);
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
    // Parses with the format that StoredDateText writes, so the two must change together.
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, kStoredDateTime);
}

}  // namespace qov
