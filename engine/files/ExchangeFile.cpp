#include "engine/files/ExchangeFile.h"

#include "domain/util/NameText.h"
#include "domain/util/SheetCells.h"
#include "platform/FileRead.h"
#include "platform/TextEncoding.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <array>

namespace qov {

namespace {

// The date the classic programs count from; it stands for "no date".
QDate DateZero()
{
    return {1899, 12, 30};
}

// The locale's short date format with every day, month and year field
// widened to dd, MM and yyyy (some locales write "M/d/yy").
QString ExchangeDateFormat()
{
    // Made again only when the short format of the default locale changed:
    // a file of thousands of lines reads a date on each.
    thread_local QString shortFormat;
    thread_local QString format;
    const QString current = QLocale().dateFormat(QLocale::ShortFormat);
    if (current == shortFormat && !format.isEmpty())
        return format;
    static const QRegularExpression day(QStringLiteral("d+"));
    static const QRegularExpression month(QStringLiteral("M+"));
    static const QRegularExpression year(QStringLiteral("y+"));
    shortFormat = current;
    format = current;
    format.replace(day, QStringLiteral("dd"));
    format.replace(month, QStringLiteral("MM"));
    format.replace(year, QStringLiteral("yyyy"));
    return format;
}

// The date of a text spelt as AFormat (ExchangeDateFormat) shows one, each
// field in ASCII digits of its full width and each other character as the
// format has it, as the locale reads it (invalid where it names no day);
// none for a text of another shape, which the locale reads. A file of
// thousands of lines reads a date on each.
std::optional<QDate> DateOfFormatShape(QStringView AText, QStringView AFormat)
{
    if (AText.size() != AFormat.size())
        return std::nullopt;
    // Day, month and year: their values and their digits.
    std::array<int, 3> values{};
    std::array<int, 3> digits{};
    for (qsizetype at = 0; at < AFormat.size(); ++at) {
        const char16_t field = AFormat[at].unicode();
        const char16_t code = AText[at].unicode();
        const qsizetype part = QStringView(u"dMy").indexOf(QChar(field));
        if (part < 0) {
            if (code != field || QChar::isLetterOrNumber(field) || field == u'\'')
                return std::nullopt;
            continue;
        }
        if (code < u'0' || code > u'9')
            return std::nullopt;
        values[part] = values[part] * 10 + (code - u'0');
        ++digits[part];
    }
    if (digits != std::array<int, 3>{2, 2, 4})
        return std::nullopt;
    return QDate(values[2], values[1], values[0]);
}

}  // namespace

Result<QByteArray> ReadRegisterFile(const QString& AFilename)
{
    if (const QString problem = NonFileProblem(AFilename); !problem.isEmpty())
        return Failure{problem};
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("The file %1 cannot be read: %2").arg(AFilename, file.errorString())};
    std::optional<QByteArray> bytes = ReadAtMost(file, MaxRegisterFileBytes);
    if (!bytes)
        return Failure{QStringLiteral("The file %1 is larger than %2 bytes and is not read.")
                           .arg(AFilename)
                           .arg(MaxRegisterFileBytes)};
    return std::move(*bytes);
}

Result<QStringList> LoadExchangeLines(const QString& AFilename)
{
    const Result<QByteArray> bytes = ReadRegisterFile(AFilename);
    if (!bytes)
        return Failure{bytes.error()};
    QString text = DecodeText(bytes.value(), AnsiEncoding);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return QStringList();
    return text.split(u'\n');
}

QString NotTextLinesRefusal(const QString& AFilename, const QStringList& ALines)
{
    for (qsizetype index = 0; index < ALines.size(); ++index)
        if (const QString fault = NotTextFault(ALines.at(index)); !fault.isEmpty())
            return QStringLiteral("The file %1 was not imported: line %2 %3.").arg(AFilename).arg(index + 1).arg(fault);
    return {};
}

Result<void> SaveExchangeLines(const QString& AFilename, const QStringList& ALines)
{
    // A save file would put a file in the place of what stands there.
    if (const QString problem = NonFileProblem(AFilename); !problem.isEmpty())
        return Failure{problem};
    QString text;
    for (const QString& line : ALines)
        text += line + QStringLiteral("\r\n");
    QSaveFile file(AFilename);
    const QByteArray bytes = "\xEF\xBB\xBF" + text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure{QStringLiteral("Cannot write %1 !").arg(AFilename)};
    return {};
}

QStringList SplitExchangeLine(const QString& ALine)
{
    QStringList fields = ALine.split(u';');
    if (fields.size() > 1 && fields.last().isEmpty())
        fields.removeLast();
    if (fields.size() == 1 && fields.first().isEmpty())
        return {};
    return fields;
}

QString ExchangeFieldText(const QString& AText)
{
    return FormulaGuardedText(QString(AText).replace(u';', u','));
}

QString ExchangeFieldFromText(const QString& AField)
{
    return FormulaUnguardedText(AField);
}

QString ExchangeDateText(const QDate& ADate)
{
    return ADate.isValid() ? QLocale().toString(ADate, ExchangeDateFormat()) : QString();
}

std::optional<QDate> ExchangeDateFromText(const QString& AText)
{
    const QString format = ExchangeDateFormat();
    const QString text = AText.trimmed();
    const std::optional<QDate> shaped = DateOfFormatShape(text, format);
    const QDate date = shaped ? *shaped : QLocale().toDate(text, format);
    if (!date.isValid())
        return std::nullopt;
    return date == DateZero() ? QDate() : date;
}

QString RefusedLineText(int ALine, const QString& AWhy)
{
    return QStringLiteral("Line %1 was not imported: %2").arg(ALine).arg(AWhy);
}

QString RenamedTeamsText(int ARenamed)
{
    if (ARenamed <= 0)
        return {};
    return QStringLiteral("Teams renamed to the spelling of the file: %1").arg(ARenamed);
}

QString ShortNameFromTeamName(const QString& ATeamName)
{
    // A name of printable ASCII, as most are, has a character in each unit:
    // its short name is made without the general case mapping and the
    // reading of characters.
    if (std::ranges::all_of(ATeamName, [](QChar AChar) { return AChar.unicode() >= 0x20 && AChar.unicode() <= 0x7e; })) {
        QString ascii;
        for (qsizetype at = 0; at < ATeamName.size() && ascii.size() < 3; ++at)
            if (const char16_t code = ATeamName[at].unicode(); code != u' ' && code != u'-' && code != u'.')
                ascii += QChar(code >= u'a' && code <= u'z' ? code - (u'a' - u'A') : code);
        return ascii;
    }
    QString shortName = ATeamName.toUpper();
    shortName.removeIf([](QChar ACh) { return ACh == u' ' || ACh == u'-' || ACh == u'.'; });
    return CutAtCharacter(shortName, 3);
}

}  // namespace qov
