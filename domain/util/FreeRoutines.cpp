/*
 * Stateless helpers that mostly turn one value into another: texts made fit for SQL, cell
 * positions into names, texts into value kinds, small numbers into one packed integer. Most report
 * bad input through a plain result such as 0 or an empty text, not an error. StripNullBytesInFile
 * is the exception in kind, as it rewrites a file on disk and returns silently when it can't.
 */
#include "domain/util/FreeRoutines.h"

#include "domain/util/NameText.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace qov {

bool IsPlainTableName(const QString& ATable)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return name.match(ATable).hasMatch();
}

QString EscapeApostrophes(const QString& AText)
{
    QString text = AText;
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString LikePrefixPattern(const QString& AText)
{
    QString pattern;
    pattern.reserve(AText.size() + 1);
    for (const QChar c : AText) {
        // The backslash is escaped too, or a typed one would act on the character after it. The
        // text 5%_ becomes 5\%\_% with the closing wildcard.
        if (c == u'\\' || c == u'%' || c == u'_')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

QString GetDatabasePassword()
{
    constexpr qint64 passwordNumber = 6713945208375140291LL;
    return QString::number(passwordNumber);
}

void ExcelCellName(int AColumn, int ARow, TCellRange& ARange)
{
    QString letters;
    // Letters have no zero digit, so each round takes 1 off before dividing. Column 27 starts as
    // 28: 27 % 26 = 1 gives B, 27 / 26 = 1 goes on and gives A, so the name is AB.
    for (int column = AColumn + 1; column > 0; column = (column - 1) / 26)
        letters.prepend(QLatin1Char(static_cast<char>('A' + (column - 1) % 26)));
    ARange.First = letters + QString::number(ARow + 1);
    ARange.Last = ARange.First;
}

int TextValueKind(const QString& AText)
{
    const QLocale locale = QLocale::system();
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    return TextValueKind(AText, group.isEmpty() ? QLatin1Char(',') : group.front(),
                         decimal.isEmpty() ? QLatin1Char('.') : decimal.front());
}

// One pass rules out kinds as characters turn up, and the tests after the loop choose among what
// is left. Empty text is kind 2. Kind 1 needs exactly one decimal separator.
int TextValueKind(const QString& AText, QChar AThousandSeparator, QChar ADecimalSeparator)
{
    if (AText.isEmpty())
        return 2;
    bool wholeCandidate = true;
    bool decimalCandidate = true;
    int previousThousand = -1;
    int decimals = 0;
    int hyphens = 0;
    for (int i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool hyphen = c == QLatin1Char('-');
        if (!digit && !hyphen)
            wholeCandidate = false;
        if (c == AThousandSeparator) {
            // Thousand separators may not lead or stand closer than three positions apart: with
            // comma and point, 1,234,567.8 passes and 1,2,3.5 is text.
            if (i == 0 || (previousThousand >= 0 && i - previousThousand <= 2))
                decimalCandidate = false;
            previousThousand = i;
        } else if (!digit && !hyphen && c != ADecimalSeparator) {
            decimalCandidate = false;
        }
        if (c == ADecimalSeparator)
            ++decimals;
        // A leading hyphen adds 1 and one elsewhere 3, so the test for more than 1 lets just a
        // single leading sign through: -5 gives 1, 5-3 gives 3.
        if (hyphen)
            hyphens += i == 0 ? 1 : 3;
    }
    int kind = 2;
    if (wholeCandidate)
        kind = 0;
    else if (decimalCandidate && decimals == 1)
        kind = 1;
    if (hyphens > 1 || decimals > 1)
        kind = 2;
    // Must come last: with a point as decimal separator, the two points of 13.07.2015 have just
    // made the kind 2.
    if (AText.size() == 10 && AText.at(2) == QLatin1Char('.') && AText.at(5) == QLatin1Char('.'))
        kind = 3;
    return kind;
}

int CountChar(QChar AChar, const QString& AText)
{
    return static_cast<int>(AText.count(AChar));
}

QString RemoveCarriageReturns(const QString& AText)
{
    QString text = AText;
    return text.remove(QLatin1Char('\r'));
}

void StripNullBytesInFile(const QString& AFilename)
{
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    file.close();
    // The empty test comes first because front() needs at least one byte.
    if (content.isEmpty() || content.front() != '\0')
        return;
    QByteArray kept = content;
    kept.replace('\0', QByteArray());
    const QList<QByteArray> lines = kept.split('\n');
    QByteArray text;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        // A CR already there is dropped so that the CR LF added below doesn't double it.
        if (line.endsWith('\r'))
            line.chop(1);
        // The last piece after a final line feed is no line of its own.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        text += line + "\r\n";
    }
    // The new text replaces the old file at commit(), so a failed write leaves the old content.
    QSaveFile out(AFilename);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(text);
        out.commit();
    }
}

void FillCharsetList(QStringList& AList)
{
    AList = {QStringLiteral("charset=iso-8859-1"), QStringLiteral("charset=windows-1250"),
             QStringLiteral("charset=utf-8"), QStringLiteral("charset=iso-8859-15"),
             QStringLiteral("charset=windows-1257")};
}

int YearOfDate(const QDate& ADate)
{
    return ADate.year();
}

int PackBytes(int A, int B, int C, int D)
{
    // Unsigned shifts keep a high A from overflowing a signed int, and the masks keep the excess
    // bits of B, C and D out of the bytes above. 1, 2, 3, 4 gives 16909060.
    const quint32 packed = (static_cast<quint32>(A) << 24) | ((static_cast<quint32>(B) << 16) & 0xFFFFFFu)
        | (static_cast<quint32>(C & 0xFF) << 8) | (static_cast<quint32>(D) & 0xFFu);
    return static_cast<int>(packed);
}

int PackWords(int A, int B)
{
    // The mask stops the sign bits of a negative B from overwriting the half of A. 1 and 2 give
    // 65538.
    return static_cast<int>((static_cast<quint32>(A) << 16) | (static_cast<quint32>(B) & 0xFFFFu));
}

int StrToIntOrZero(const QString& AText)
{
    bool ok = false;
    // Text outside the range of int also fails the conversion and gives 0.
    const int value = AText.toInt(&ok, 10);
    return ok ? value : 0;
}

QString BestOfText(int ALegs, int ASets)
{
    if (ALegs <= 0 || ASets < 0)
        return {};
    if (ASets == 0)
        return QStringLiteral("Best of %1 legs.").arg(ALegs);
    return QStringLiteral("Best of %1 sets, %2 legs.").arg(ASets).arg(ALegs);
}

QString InitialDotName(const QString& AFirst, const QString& ASecond)
{
    return FirstCharacters(AFirst, 1) + u'.' + ASecond;
}

}  // namespace qov
