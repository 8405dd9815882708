/*
 * Puts the texts of a language file onto the program's menu actions, and writes such a file from a
 * description of the menu. Reading goes from bytes to lines to entries to actions, and the held
 * entries are replaced only when the whole file has parsed. Both directions share one format:
 * "name=text" lines, first the captions under "[Menu]", then the hints under "[Hints]", with
 * "<br>" for a line break. The menus must be set before a file is read, because Apply does nothing
 * without them.
 */
#include "engine/shell/LanguageFile.h"

#include "domain/util/NameText.h"
#include "platform/FileRead.h"
#include "platform/TextEncoding.h"
#include "storage/db/SettingsCatalogue.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>


namespace qov {

namespace {

const QString MenuSection = QStringLiteral("[Menu]");
const QString HintsSection = QStringLiteral("[Hints]");

void SetCaption(QAction& AAction, const QString& ACaption)
{
    // Qt menus show what follows a tab as the shortcut, so that part is kept: "&Open\tCtrl+O" with
    // the caption "Laden" becomes "Laden\tCtrl+O".
    const QString text = AAction.text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    AAction.setText(tab < 0 ? ACaption : ACaption + text.mid(tab));
}

// The lines of one INI section in the order of their first write; a second
// write of a name replaces its text in place, as the INI routines do.
class IniSection {
public:
    void Write(const QString& AName, const QString& AValue)
    {
        const auto found = FIndex.constFind(AName);
        if (found != FIndex.cend()) {
            FLines[*found].second = AValue;
            return;
        }
        // Must come before the line is appended: the size is then exactly the position the new
        // line will get.
        FIndex.insert(AName, FLines.size());
        FLines.emplace_back(AName, AValue);
    }

    void AppendTo(QByteArray& AText, const QString& AHeader) const
    {
        // A section without lines leaves out its header as well.
        if (FLines.empty())
            return;
        AText += AHeader.toUtf8() + "\r\n";
        for (const auto& [name, value] : FLines)
            AText += name.toUtf8() + '=' + value.toUtf8() + "\r\n";
    }

private:
    std::vector<std::pair<QString, QString>> FLines;
    // The position of each name in FLines. It stays right because lines are only appended or
    // changed in place.
    QHash<QString, qsizetype> FIndex;
};

// Gathers both sections during one walk over the menu, since an item can add to each of them while
// the file needs all captions before the first hint.
struct LanguageSections {
    IniSection Menu;
    IniSection Hints;
};

void WriteTexts(const TMenuTextItem& AItem, LanguageSections& ASections)
{
    // A caption of "-" gets no menu line, but the hint of such an item is still written below.
    // Mnemonic marks are dropped, so "&Open" is written as "Open".
    if (AItem.Caption != QLatin1String("-"))
        ASections.Menu.Write(AItem.Name, QString(AItem.Caption).remove(QLatin1Char('&')));
    // An entry has one line only, so line breaks are written as "<br>", which ParseLanguageLines
    // turns back into CR LF.
    if (!AItem.Hint.isEmpty())
        ASections.Hints.Write(AItem.Name, QString(AItem.Hint).replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
}

}  // namespace

void TQovMenudata::Clear()
{
    Name.clear();
    Hint.clear();
    Caption.clear();
}

TQovMenu::TQovMenu(const QString& AFilename) : FLangfile(AFilename) {}

Result<void> TQovMenu::ReadFile(const QString& AFilename)
{
    // An empty name counts as success and leaves the current file name and entries as they are.
    if (AFilename.isEmpty())
        return {};
    FLangfile = AFilename;
    return Load();
}

Result<void> TQovMenu::Load()
{
    QFile file(FLangfile);
    // A missing or unreadable file is no failure: the menu keeps the texts it has.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    // The size is limited while reading, so an oversized file is refused before any of it is
    // decoded.
    const std::optional<QByteArray> bytes = ReadAtMost(file, MaxLanguageFileBytes);
    if (!bytes)
        return Failure{QStringLiteral("The language file %1 is larger than %2 bytes; it is not a language file.")
                           .arg(FLangfile)
                           .arg(MaxLanguageFileBytes)};
    const QStringList lines = LanguageFileLines(*bytes);
    // An entry needs a section header above it, so a single line cannot carry one. The entries are
    // dropped, while texts already on the actions stay.
    if (lines.size() <= 1) {
        FMenuobjects.clear();
        return {};
    }
    Result<std::vector<TQovMenudata>> entries = ParseLanguageLines(lines);
    if (!entries)
        return Failure{QStringLiteral("The language file %1 is refused. %2").arg(FLangfile, entries.error())};
    // Reached only after a full parse, so a refused file leaves the earlier entries and the menu
    // unchanged.
    FMenuobjects = entries.take();
    Apply();
    return {};
}

void TQovMenu::Apply() const
{
    if (!FMenus)
        return;
    // Items are found by name in any letter case; the first of a name wins.
    QHash<QString, QAction*> actions;
    const QList<QAction*> found = FMenus->findChildren<QAction*>();
    for (QAction* action : found)
        if (!action->objectName().isEmpty() && !actions.contains(action->objectName().toLower()))
            actions.insert(action->objectName().toLower(), action);
    for (const TQovMenudata& entry : FMenuobjects) {
        QAction* action = actions.value(entry.Name.toLower(), nullptr);
        if (!action)
            continue;
        // A separator takes the hint even when it is empty, which clears its title; another action
        // keeps its text when the entry has no caption.
        if (action->isSeparator()) {
            // A separator shows its hint as its section title.
            action->setText(entry.Hint);
        } else if (!entry.Caption.isEmpty()) {
            SetCaption(*action, entry.Caption);
        }
        // Also set from an empty hint, so an entry with a caption alone clears the action's
        // earlier status tip.
        action->setStatusTip(entry.Hint);
    }
}

Result<std::vector<TQovMenudata>> ParseLanguageLines(const QStringList& ALines)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
    std::vector<TQovMenudata> entries;
    // Each name has one entry: a later line of the name writes into it.
    QHash<QString, size_t> byName;
    // While both are false, lines are skipped until "[Menu]". "[Hints]" is recognised only after
    // it, and from there the hints run to the end of the file.
    bool inMenu = false;
    bool inHints = false;
    for (qsizetype number = 0; number < ALines.size(); ++number) {
        const QString& line = ALines[number];
        if (!inMenu && !inHints) {
            inMenu = line == MenuSection;
            continue;
        }
        if (inMenu && line == HintsSection) {
            inMenu = false;
            inHints = true;
            continue;
        }
        const QStringList parts = line.split(QLatin1Char('='));
        // Blank lines and other section headers hold no "=" and are passed over here.
        if (parts.size() < 2)
            continue;
        // Each line of a text is cleaned as a name is.
        QStringList lines = parts[1].split(lineBreak);
        // Cleaned piece by piece before the join, so the CR LF that the join puts in does not
        // itself go through CleanedName.
        for (QString& part : lines)
            part = CleanedName(part);
        const QString text = lines.join(QStringLiteral("\r\n"));
        const qsizetype limit = inMenu ? MaxMenuCaptionLength : MaxMenuHintLength;
        // The length is that of the joined text, so each break counts as two characters. One text
        // over the limit refuses the whole file, with the line counted from 1 in the message.
        if (text.size() > limit)
            return Failure{QStringLiteral("Line %1 of the language file: the %2 of %3 is longer than %4 characters.")
                               .arg(number + 1)
                               .arg(inMenu ? QStringLiteral("caption") : QStringLiteral("hint"))
                               .arg(parts[0].left(40))
                               .arg(limit)};
        auto found = byName.constFind(parts[0]);
        if (found == byName.cend()) {
            // An index is kept, not a pointer, because the entries move when the vector grows.
            found = byName.insert(parts[0], entries.size());
            entries.emplace_back();
            entries.back().Name = parts[0];
        }
        // Taken only after the possible append above, which could leave an earlier reference
        // dangling.
        TQovMenudata& target = entries[*found];
        (inMenu ? target.Caption : target.Hint) = text;
    }
    return entries;
}

QStringList LanguageFileLines(const QByteArray& ABytes)
{
    QString text;
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(ABytes)) {
        // The decoder drops the byte order mark.
        QStringDecoder decoder(*marked);
        text = decoder(ABytes);
    } else {
        // Without a byte order mark UTF-8 is tried first, because its decoder reports bytes that
        // do not fit. Only then are the bytes read as AnsiEncoding.
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8(ABytes);
        if (utf8.hasError())
            text = ToUnicode(ABytes, AnsiEncoding);
    }
    // A line ends with CR LF, LF or CR; the end of the last line adds none.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one break is removed, so "a", break, "b", break gives two lines, and blank lines before
    // the last break remain.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Splitting an empty text would give one empty line, so an empty file is answered with an
    // empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString GetLanguageFile()
{
    return Setting::Langfile.Read();
}

void SetLanguageFile(const QString& AFilename)
{
    Setting::Langfile.Write(AFilename);
}

Result<void> ApplyLanguageFile(QObject* AMainWindow)
{
    const QString file = GetLanguageFile();
    if (file.isEmpty())
        return {};
    TQovMenu menu;
    // Must come before ReadFile, which applies the texts at once. The menu object can go
    // afterwards, since the texts then live on the actions.
    menu.SetMenus(AMainWindow);
    return menu.ReadFile(file);
}

QByteArray LanguageFileText(const std::vector<TMenuTextItem>& AMenu)
{
    LanguageSections sections;
    for (const TMenuTextItem& top : AMenu) {
        if (!top.Visible)
            continue;
        WriteTexts(top, sections);
        // The item's own texts are written, but nothing below it.
        if (top.Name == QLatin1String("dbMenu"))
            continue;
        for (const TMenuTextItem& child : top.Children) {
            if (child.Visible) {
                WriteTexts(child, sections);
                for (const TMenuTextItem& grandchild : child.Children)
                    if (grandchild.Visible)
                        WriteTexts(grandchild, sections);
            }
            // Ends the walk through this top menu, so items behind it are not written. The test
            // lies outside the visibility check: a hidden "mnuClose" ends the walk as well.
            if (child.Name == QLatin1String("mnuClose"))
                break;
        }
    }
    QByteArray text;
    // The captions must come first, because the parser looks for "[Hints]" only once it is inside
    // "[Menu]".
    sections.Menu.AppendTo(text, MenuSection);
    sections.Hints.AppendTo(text, HintsSection);
    return text;
}

Result<void> WriteLanguageFile(const QString& AFilename, const std::vector<TMenuTextItem>& AMenu)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing language file as it was.
    QSaveFile file(AFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(LanguageFileText(AMenu)) < 0 || !file.commit())
        return Failure{QStringLiteral("The language file could not be written: ") + file.errorString()};
    return {};
}

}  // namespace qov
