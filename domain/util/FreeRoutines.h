#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;

namespace qov {

// Small routines shared by the record classes and many windows: entry
// numbers, the quoting of texts for SQL, the database password,
// spreadsheet cell names, text and file clean-ups and bit packing. New XML
// documents are made in XmlDocument.h.

// Whether ATable can stand in a statement as it is: a bare name of letters,
// digits and "_" that starts with a letter, as every table of the files is
// named; nothing else a caller hands in reaches the SQL.
bool IsPlainTableName(const QString& ATable);

// The one quoting routine of the program: every apostrophe doubled, for use
// inside an SQL string literal.
QString EscapeApostrophes(const QString& AText);

// The pattern of a LIKE that matches every text starting with AText as
// typed: its "%", "_" and backslash are escaped with a backslash, so the
// statement must end the LIKE with LikeEscapeClause. The pattern is bound,
// never pasted into the statement.
QString LikePrefixPattern(const QString& AText);
inline constexpr char16_t LikeEscapeClause[] = u" ESCAPE '\\'";

// The password text of the program's database files.
QString GetDatabasePassword();

// A1 reference of a cell (column and row counted from 0), in both names of a
// range.
struct TCellRange {
    QString First;
    QString Last;
};
void ExcelCellName(int AColumn, int ARow, TCellRange& ARange);

// 0 whole number, 1 decimal number, 2 text, 3 date ("13.07.2015"), with the
// user's separators or the given ones.
int TextValueKind(const QString& AText);
int TextValueKind(const QString& AText, QChar AThousandSeparator, QChar ADecimalSeparator);

int CountChar(QChar AChar, const QString& AText);
// The text without carriage returns; line feeds stay.
QString RemoveCarriageReturns(const QString& AText);

// When the file starts with a 0 byte: rewrites it with its non-zero bytes,
// lines ending in CR LF. Other files stay as they are.
void StripNullBytesInFile(const QString& AFilename);

// The character sets offered for exported HTML pages.
void FillCharsetList(QStringList& AList);

// Lists own their objects (std::unique_ptr items); freeing them is clearing
// the list.
template <class TList>
void FreeListObjects(TList& AList)
{
    AList.clear();
}

int YearOfDate(const QDate& ADate);

// Four bytes in one integer, a highest.
int PackBytes(int A, int B, int C, int D);
// Two 16-bit words in one integer, a high.
int PackWords(int A, int B);

// The text as a whole number, 0 when it is none.
int StrToIntOrZero(const QString& AText);

// The format of a match as a sentence: "Best of 5 legs." without sets,
// "Best of 3 sets, 5 legs." with them; empty without legs.
QString BestOfText(int ALegs, int ASets);
// The first character of AFirst, "." and ASecond: "J.Smith".
QString InitialDotName(const QString& AFirst, const QString& ASecond);

// One text kept in a list.
class TQovStringdata {
public:
    const QString& Data() const { return FData; }
    void SetData(const QString& AValue) { FData = AValue; }

private:
    QString FData;
};

}  // namespace qov
