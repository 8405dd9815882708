/*
 * Builds the SQLite text for declared columns: their definitions for CREATE TABLE and ALTER TABLE,
 * quoted names, and the trigger that stands in for a "now" default. A caller collects descriptors
 * with DeclareField and asks each for its clause; both clause forms come from one switch on the
 * type code, so a type changes in one place. Nothing here runs SQL, the functions only return
 * text.
 */
#include "storage/db/QovField.h"

#include "domain/util/FreeRoutines.h"

namespace qov {

namespace {

// The notice printed on match cards: the default of qftMemoNotice.
constexpr QLatin1StringView kControlDeskNotice(
    "Please make sure that you report to the Control Desk 10 minutes prior to your match start time. "
    "Failure to report on time will result in your ELIMINATION from the tournament. Winners must return "
    "with this card to the Control Desk and losers MUST stay and mark the next game. The competition clock "
    "will be on display and this is the time that must be adhered to at ALL TIMES. There are no microphones "
    "in use so it is YOUR responsibility to arrive on time.");

// The local time of the insertion as the files keep dates.
constexpr QLatin1StringView kNowExpression("datetime('now','localtime')");

// A DEFAULT clause in table DDL takes no bound parameters, so the text has to be written into the
// statement as a quoted literal.
QString sqlLiteral(const QString& AText)
{
    return QLatin1Char('\'') + EscapeApostrophes(AText) + QLatin1Char('\'');
}

}  // namespace

TQovField::TQovField(int AFieldtype, const QString& AName, int ALength, const QString& ADefaultText)
    : FFieldtype(AFieldtype), FLength(ALength), FName(AName), FDefaultText(ADefaultText)
{
}

QString TQovField::CreateClause() const
{
    return clause(false);
}

QString TQovField::AlterClause() const
{
    return clause(true);
}

// Text columns compare without regard to case, flags hold -1 (true) and 0
// (false), dates are text "YYYY-MM-DD HH:MM:SS".
QString TQovField::clause(bool AForAlter) const
{
    QString type;
    switch (FFieldtype) {
    case qftLong:
        // The length serves as the default value here: a length of 5 gives "INTEGER DEFAULT 5".
        // The text types don't write their length into the clause at all.
        type = QStringLiteral("INTEGER DEFAULT ") + QString::number(FLength);
        break;
    case qftText:
        type = QStringLiteral("TEXT COLLATE NOCASE");
        // An empty default text adds no DEFAULT, so an insert that omits the column stores NULL,
        // not an empty string.
        if (!AForAlter && !FDefaultText.isEmpty())
            type += QStringLiteral(" DEFAULT ") + sqlLiteral(FDefaultText);
        break;
    case qftDateTime:
        type = QStringLiteral("TEXT");
        break;
    case qftDateTimeNow:
        // SQLite accepts a function call as a default only inside parentheses, so they must stay
        // around the expression.
        type = AForAlter ? QStringLiteral("TEXT") : QStringLiteral("TEXT DEFAULT (") + kNowExpression + u')';
        break;
    case qftBitFalse:
        type = QStringLiteral("INTEGER DEFAULT 0");
        break;
    case qftBitTrue:
        type = QStringLiteral("INTEGER DEFAULT -1");
        break;
    case qftFloat:
        type = QStringLiteral("REAL DEFAULT 0");
        break;
    case qftLongBinary:
        type = QStringLiteral("BLOB");
        break;
    case qftMemo:
        type = QStringLiteral("TEXT DEFAULT NULL");
        break;
    case qftMemoNotice:
        // The notice is a constant literal, which ALTER TABLE accepts too, so both forms carry it
        // and the rows already in the table show the notice once the column is added.
        type = QStringLiteral("TEXT DEFAULT ") + sqlLiteral(kControlDeskNotice);
        break;
    default:
        // An unknown type code still gives a usable text column, but its default text is not
        // written.
        type = QStringLiteral("TEXT COLLATE NOCASE");
        break;
    }
    return QuoteIdentifier(FName) + u' ' + type;
}

void DeclareField(TQovFieldList& AFieldlist, int AFieldtype, const QString& AName, int ALength,
                  const QString& ADefaultText)
{
    AFieldlist.emplace_back(AFieldtype, AName, ALength, ADefaultText);
}

// The pointer refers to an element of the vector. A later DeclareField on the same list may move
// the elements, so look the field up again after appending.
TQovField* FindField(TQovFieldList& AFieldlist, const QString& AName)
{
    for (TQovField& field : AFieldlist) {
        if (field.Name().compare(AName, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString QuoteIdentifier(const QString& AName)
{
    QString quoted = AName;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// For table Games and column Started the trigger is named "dfltGamesStarted", and IF NOT EXISTS
// makes a repeated run harmless. Unlike a real DEFAULT it also fills a column that the insert set
// to NULL explicitly. The row is found by rowid, so the table must have one.
QString NowTrigger(const QString& ATable, const QString& AColumn)
{
    const QString table = QuoteIdentifier(ATable);
    const QString column = QuoteIdentifier(AColumn);
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + QuoteIdentifier(QStringLiteral("dflt") + ATable + AColumn)
           + QStringLiteral(" AFTER INSERT ON ") + table + QStringLiteral(" FOR EACH ROW WHEN NEW.") + column
           + QStringLiteral(" IS NULL BEGIN UPDATE ") + table + QStringLiteral(" SET ") + column + u'='
           + kNowExpression + QStringLiteral(" WHERE rowid=NEW.rowid; END");
}

}  // namespace qov
