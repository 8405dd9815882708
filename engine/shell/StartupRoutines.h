#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qov {

// The start-up steps of the program that need no window: refusing a second
// copy and an unsupported system, reading the command line, the placement of
// a main window that does not start maximised, the version texts and the
// database file kept in the program's templates folder.

// What the command line asks of the start: the database file of the first
// argument when it contains ".qov" (case-sensitive), and whether any argument
// is "/newdb" in any letter case. AArguments include the program (index 0).
struct TStartupCommandLine {
    QString DatabaseFile;
    bool NewDatabase = false;
};
TStartupCommandLine ParseStartupCommandLine(const QStringList& AArguments);

// Client size of a main window that does not start maximised.
inline constexpr QSize NormalClientSize{792, 528};

// Top left corner of a main window of AWindowSize that does not start
// maximised: vertically centred in the work area when it fits above the work
// area's bottom edge (else at the top), horizontally centred on the full
// screen width.
QPoint NormalWindowPosition(const QSize& AWindowSize, const QRect& AWorkArea, int AScreenWidth);

// ALong: "Tolvane v.<version> <notice line>"; AShort: the version alone.
void GetVersionStrings(QString& ALong, QString& AShort);

// The program's templates folder (program folder + "templates") with a
// trailing separator.
QString GetTemplatesFolder();
// Points the templates folder elsewhere (tests); empty returns to the program's.
void SetTemplatesFolder(const QString& AFolder);

// Makes sure "tolvane.qov" exists in ATemplatesFolder, creating the folder
// (one level) when it is missing. Every failure is ignored.
void EnsureTemplatesDatabase(const QString& ATemplatesFolder);

}  // namespace qov
