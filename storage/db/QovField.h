#pragma once

#include <QString>

#include <vector>

namespace qov {

// One column of a table declaration: its type code, name, length (or the
// default of a number column) and default text. The same declaration creates
// a missing table and adds the columns an older file lacks.

// The type codes of a declared column.
enum TQovFieldtype : int {
    qftLong = 0,         // INTEGER with the default Length
    qftText = 1,         // text of Length characters, DefaultText when new
    qftDateTime = 2,     // date and time
    qftDateTimeNow = 3,  // date and time, the moment of insertion by default
    qftBitFalse = 4,     // flag, false by default
    qftBitTrue = 5,      // flag, true by default
    qftFloat = 6,        // floating point, 0 by default
    qftLongBinary = 7,   // bytes of a file
    qftMemo = 8,         // long text, NULL by default
    qftMemoNotice = 9,   // long text, the control-desk notice by default
};

class TQovField {
public:
    TQovField(int AFieldtype, const QString& AName, int ALength, const QString& ADefaultText);

    int Fieldtype() const { return FFieldtype; }
    int Length() const { return FLength; }
    const QString& Name() const { return FName; }
    const QString& DefaultText() const { return FDefaultText; }
    // True once the column was created or added by the running declaration.
    bool Added() const { return FAdded; }
    void SetAdded(bool AAdded) { FAdded = AAdded; }

    // The column definition in CREATE TABLE: quoted name, type, default.
    QString CreateClause() const;
    // The column definition in ALTER TABLE ... ADD COLUMN. An added text column
    // gets no default; a date column whose default is "now" gets none either
    // (the engine takes only constant defaults there): NowTrigger keeps that
    // default for the rows inserted afterwards.
    QString AlterClause() const;
    // True when an added column needs the NowTrigger.
    bool NeedsNowTrigger() const { return FFieldtype == qftDateTimeNow; }

private:
    QString clause(bool AForAlter) const;

    int FFieldtype;
    int FLength;
    QString FName;
    QString FDefaultText;
    bool FAdded = false;
};

using TQovFieldList = std::vector<TQovField>;

// Appends a new column descriptor (Added false) to the list.
void DeclareField(TQovFieldList& AFieldlist, int AFieldtype, const QString& AName, int ALength,
                  const QString& ADefaultText);

// The descriptor of a column by name (case-insensitive), or null.
TQovField* FindField(TQovFieldList& AFieldlist, const QString& AName);

// A table or column name quoted for SQL: "Name".
QString QuoteIdentifier(const QString& AName);

// The statement that gives a column added by ALTER TABLE its "now" default
// for new rows: an insert that leaves the column empty fills it with the
// local time of the insertion.
QString NowTrigger(const QString& ATable, const QString& AColumn);

}  // namespace qov
