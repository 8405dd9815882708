/*
 * Turns a category's list text into entries, finds each entry's archive path and arranges the
 * entries under headings. The category index chooses the field layout, the folder and the sort
 * order, so the same index has to go to parsing, path building and grouping. Parsing refuses the
 * whole list at the first bad date or file name, and the path function relies on that: it joins
 * the file name to a folder without testing it again. Nothing but constant tables is kept between
 * calls.
 */
#include "domain/downloads/DownloadList.h"

#include "domain/util/NameText.h"

#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace qov {

namespace {

// Empty text, other text and numbers too large for an int all give 0, so an absent field and a
// written 0 come out alike.
int IntegerOf(const QString& AText)
{
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// dd?mm?yyyy: the day in characters 1-2, the month in 4-5, the year in 7-10.
QDate DateOf(const QString& AText)
{
    const QString text = AText.trimmed();
    // Ten characters are the least that hold all three parts. The separators are not looked at and
    // what follows the tenth is ignored: "07.03.2015 19:30" gives 7 March 2015.
    if (text.size() < 10)
        return {};
    bool day = false;
    bool month = false;
    bool year = false;
    const QDate date(text.mid(6, 4).toInt(&year), text.mid(3, 2).toInt(&month), text.mid(0, 2).toInt(&day));
    // Three readable numbers can still make an invalid date, such as 31.02.2015, so the caller has
    // to ask isValid().
    return day && month && year ? date : QDate();
}

bool IsPlainFileName(const QString& AName)
{
    // The name is later appended to a folder path, so it must not be able to change that folder.
    // The backslash is tested by itself because QFileInfo takes it for a separator on Windows
    // only.
    return !AName.isEmpty() && AName != u"." && AName != u".." && !AName.contains(u'/') && !AName.contains(u'\\')
        && !AName.contains(u':') && QFileInfo(AName).fileName() == AName;
}

// Control characters, the line and paragraph separators, and what shows
// nothing of its own.
bool isHidden(char32_t ACode)
{
    const QChar::Category category = QChar::category(ACode);
    return category == QChar::Other_Control || category == QChar::Separator_Line
           || category == QChar::Separator_Paragraph || IsInvisibleCharacter(ACode);
}

}  // namespace

bool HoldsHiddenCharacter(const QString& AName)
{
    // Code points rather than QChars, so that a character above U+FFFF is judged whole and not as
    // two surrogates.
    const QList<uint> codes = AName.toUcs4();
    return std::any_of(codes.begin(), codes.end(), [](uint ACode) { return isHidden(ACode); });
}

bool HoldsStemShowingNothing(const QString& AName)
{
    const QStringList parts = AName.split(u'/', Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [](const QString& APart) {
        const qsizetype dot = APart.lastIndexOf(u'.');
        const QStringView stem = dot < 0 ? QStringView(APart) : QStringView(APart).left(dot);
        // An empty stem, as in ".zip", does not count here; a part without a dot is judged as a
        // whole.
        return !stem.isEmpty() && ShowsNothing(stem);
    });
}

QString HiddenCharactersShown(const QString& AName)
{
    QString shown;
    // Whether a mark here has nothing to sit on: at the start of a name or
    // of a folder part, after a blank or after what is shown as a code.
    bool bare = true;
    for (const char32_t code : AName.toUcs4()) {
        const bool asCode = isHidden(code) || (bare && IsCombiningMark(code));
        // Padded to four digits, then raised to capitals: 0x301 becomes "<U+0301>".
        shown += asCode ? QStringLiteral("<U+%1>").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper()
                        : QString::fromUcs4(&code, 1);
        // A mark written as a code leaves the next one bare too, so two U+0301 at the start both
        // appear as codes, while marks stacked on a letter stay as they are.
        bare = asCode || code == u'/' || QChar::category(code) == QChar::Separator_Space;
    }
    return shown;
}

const QStringList& DownloadCategoryNames()
{
    static const QStringList names{
        QStringLiteral("<select database category>"),
        QStringLiteral("International Tournaments"),
        QStringLiteral("British Inter-County Championships"),
        QStringLiteral("Super League"),
        QStringLiteral("Youth tournaments and county"),
        QStringLiteral("BICC \"Ready to go\" databases"),
        QStringLiteral("Southern Section Youth  \"ready to go\" databases"),
    };
    return names;
}

bool IsDatedDownloadCategory(int ACategory)
{
    return ACategory == 2 || ACategory == 5 || ACategory == 6;
}

QString DownloadListFile(int ACategory)
{
    static const char* const files[] = {"qovdbs.csv", "bicc.csv",    "sl.csv",
                                        "youth.csv",  "biccrtg.csv", "youthrtg.csv"};
    // The range test comes before the table is read; category 1 is at index 0.
    return ACategory >= 1 && ACategory <= DownloadCategoryCount ? QString::fromLatin1(files[ACategory - 1])
                                                                : QString();
}

Result<std::vector<TDownloadEntry>> ParseDownloadList(const QString& AText, int ACategory)
{
    std::vector<TDownloadEntry> entries;
    const bool dated = IsDatedDownloadCategory(ACategory);
    const QStringList lines = AText.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Splitting at the line feed leaves the carriage return of a CRLF ending on the line.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.contains(QStringLiteral("<START>")) || line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(u';');
        if (fields.size() < 2)
            continue;
        // Counted over the raw lines, skipped ones included, so the number matches the text as
        // received.
        const int lineNumber = static_cast<int>(i) + 1;
        TDownloadEntry entry;
        if (dated) {
            entry.Date = DateOf(fields.at(0));
            if (!entry.Date.isValid())
                return Failure{QStringLiteral("Line %1 of the list has no valid date: %2").arg(lineNumber).arg(line)};
            // Two fields are certain here, hence at(); the later ones may be missing, and value()
            // then gives an empty string, which becomes 0 or an empty text.
            entry.File = fields.at(1).trimmed();
            entry.Title = fields.value(2).trimmed();
            entry.Number = IntegerOf(fields.value(3));
            entry.Division = fields.value(4).trimmed();
            entry.Year = IntegerOf(fields.value(5));
        } else {
            entry.File = fields.at(0).trimmed();
            entry.Title = fields.at(1).trimmed();
            entry.Year = IntegerOf(fields.value(2));
            entry.Number = IntegerOf(fields.value(3));
        }
        if (!IsPlainFileName(entry.File))
            return Failure{QStringLiteral("Line %1 of the list names no plain file: %2").arg(lineNumber).arg(line)};
        // The message shows the name through HiddenCharactersShown instead of the raw line, so the
        // hidden character cannot distort the message as well.
        if (HoldsHiddenCharacter(entry.File))
            return Failure{QStringLiteral("Line %1 of the list names a file with a hidden character: %2")
                               .arg(lineNumber)
                               .arg(HiddenCharactersShown(entry.File))};
        if (HoldsStemShowingNothing(entry.File))
            return Failure{QStringLiteral("Line %1 of the list names a file whose name shows nothing: %2")
                               .arg(lineNumber)
                               .arg(HiddenCharactersShown(entry.File))};
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<QString> DownloadArchivePath(int ACategory, const TDownloadEntry& AEntry)
{
    static const char* const divisions[] = {"PD", "D1", "D2", "D3", "D4", "SN", "SS"};
    if (ACategory == 5) {
        // The number is the index into the folder table, so it is checked first: 3 gives
        // "/bicc/D2/", and the 0 of an unreadable number gives no path.
        if (AEntry.Number < 1 || AEntry.Number > 7)
            return std::nullopt;
        return QStringLiteral("/bicc/%1/").arg(QLatin1StringView(divisions[AEntry.Number - 1])) + AEntry.File;
    }
    if (ACategory == 6)
        return QStringLiteral("/Youth/") + AEntry.File;
    return QStringLiteral("/download/db/") + AEntry.File;
}

std::vector<TDownloadRow> GroupDownloadList(std::vector<TDownloadEntry> AEntries, int ACategory)
{
    const bool dated = IsDatedDownloadCategory(ACategory);
    const auto titleKey = [](const TDownloadEntry& AEntry) { return AEntry.Title.toLower(); };
    // Stable, so entries equal in all the compared keys keep the order of the list.
    std::stable_sort(AEntries.begin(), AEntries.end(), [&](const TDownloadEntry& A, const TDownloadEntry& B) {
        // The swapped sides make both keys descend: 2019 number 2, 2019 number 1, 2018 number 9.
        if (!dated)
            return std::tie(B.Year, B.Number) < std::tie(A.Year, A.Number);
        if (A.Date != B.Date)
            return ACategory == 2 ? A.Date > B.Date : A.Date < B.Date;
        if (A.Number != B.Number)
            return A.Number < B.Number;
        if (A.Year != B.Year)
            return A.Year > B.Year;
        return titleKey(A) < titleKey(B);
    });
    std::vector<TDownloadRow> rows;
    // Room for the worst case, a heading above each entry.
    rows.reserve(AEntries.size() * 2);
    int number = 0;
    QString group;
    for (TDownloadEntry& entry : AEntries) {
        const QString key = dated ? entry.Division : QString::number(entry.Year);
        // The first entry needs its heading even if its key is empty and so equals the initial
        // group. Divisions are no sort key, so one may return: A, B, A gives three headings.
        if (rows.empty() || key != group) {
            group = key;
            TDownloadRow heading;
            heading.Heading = true;
            heading.Group = key;
            rows.push_back(std::move(heading));
        }
        TDownloadRow row;
        // The count runs on across headings and does not restart in a new group.
        row.Number = ++number;
        row.Entry = std::move(entry);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace qov
