#pragma once

#include "domain/util/QovResult.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;

namespace qov {

// Translations of the main window's menu kept in a language file: a text in
// the layout of an INI file with two sections in this order,
//   [Menu]   name=caption  (the caption without its "&" marks)
//   [Hints]  name=hint     (line breaks of the hint written as "<br>")
// where name is the menu item's name. Separators appear only in [Hints],
// their hint being their section title. The file keeps the order of the
// menu, which is why it is written and read here and not through QSettings
// (which sorts and escapes its keys).

// One entry of a language file.
class TQovMenudata {
public:
    // Empties the texts.
    void Clear();

    QString Name;
    QString Hint;
    QString Caption;
};

// Reads a language file and puts its captions and hints on the menu items
// (QActions) found under Menus.
class TQovMenu {
public:
    explicit TQovMenu(const QString& AFilename = QString());

    // That file becomes Langfile and is loaded; an empty name changes
    // nothing. A missing file changes nothing; a file of one line or none is
    // not parsed. A file larger than MaxLanguageFileBytes is refused
    // unread, and one with a caption or hint beyond its bound is refused;
    // neither changes anything.
    Result<void> ReadFile(const QString& AFilename);

    const QString& Langfile() const { return FLangfile; }
    QObject* Menus() const { return FMenus; }
    void SetMenus(QObject* AValue) { FMenus = AValue; }
    // The entries of the last file read, in file order.
    const std::vector<TQovMenudata>& Entries() const { return FMenuobjects; }

private:
    Result<void> Load();
    void Apply() const;

    QString FLangfile;
    std::vector<TQovMenudata> FMenuobjects;
    QPointer<QObject> FMenus;
};

// What a caption and a hint may be at most: a menu shows a caption on one
// line and a hint on the status bar.
inline constexpr qsizetype MaxMenuCaptionLength = 100;
inline constexpr qsizetype MaxMenuHintLength = 500;

// The entries of the lines of a language file (steps of TQovMenu::ReadFile
// without the file): nothing before "[Menu]", captions up to "[Hints]", hints
// after it, each line of a text cleaned as a name is. A caption or
// hint longer than its bound refuses the lines, naming the line.
Result<std::vector<TQovMenudata>> ParseLanguageLines(const QStringList& ALines);

// The lines of a language file's bytes: a byte order mark decides the
// encoding, else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QStringList LanguageFileLines(const QByteArray& ABytes);

// The language file applied at start: value Langfile of folder Settings
// (empty: none).
QString GetLanguageFile();
void SetLanguageFile(const QString& AFilename);

// What a language file may be at most: the menu's few hundred captions and
// hints in any script fit many times over.
inline constexpr qint64 MaxLanguageFileBytes = 1024 * 1024;

// Applies the language file of the settings (when one is set) to the menu
// items under AMainWindow; a failure when the file is refused.
Result<void> ApplyLanguageFile(QObject* AMainWindow);

// A menu item as the language export sees it.
struct TMenuTextItem {
    QString Name;
    QString Caption;  // "-" for a separator; the shortcut is no part of it
    QString Hint;
    bool Visible = true;
    std::vector<TMenuTextItem> Children;
};

// The language file text of a menu bar: for each visible top-level menu its
// own texts, then (except for "dbMenu") those of each visible child and of
// each visible grandchild of a visible child, in menu order; in each menu the
// walk stops after the child "mnuClose" (the recent files come after it).
QByteArray LanguageFileText(const std::vector<TMenuTextItem>& AMenu);

// Writes the texts of AMenu (LanguageFileText) into the file AFilename.
Result<void> WriteLanguageFile(const QString& AFilename, const std::vector<TMenuTextItem>& AMenu);

}  // namespace qov
