#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace qov {

// A stored text (a name, a title, a file's name) shows as it was typed. Qt
// reads a "&" in the caption of a menu item, an action, a button, a check
// box, a group box or a tab as the mark of a shortcut key, a text that looks
// like HTML in a label or a tooltip as markup, and a "[*]" in a window title
// as a placeholder; these give each of them the form that shows the text as
// it stands.

// AText as a menu item, action, button, box or tab caption shows it: a "&"
// is doubled, so that it is not taken for the mark of a shortcut key.
inline QString MenuItemText(QString AText)
{
    return AText.replace(u'&', QStringLiteral("&&"));
}

// The text a menu item of MenuItemText shows: each "&&" back to "&".
inline QString TextOfMenuItem(QString AText)
{
    return AText.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// AText as a tooltip shows it: a text that Qt would take for HTML becomes
// HTML of its characters, with its line breaks.
QString ToolTipText(const QString& AText);

// A label that shows its text as plain text, never as HTML, for a label
// that can show a stored text.
QLabel* PlainLabel(const QString& AText, QWidget* AParent);

// Titles AWindow with ATitle as its title bar shows it. Qt takes a "[*]" in
// a window title for the place of the mark of unsaved changes, which it
// leaves out, and shows "[*][*]" as "[*]"; each "[*]" of ATitle is doubled.
void SetShownTitle(QWidget& AWindow, const QString& ATitle);

// The title given to SetShownTitle, as it was given: what a window that
// takes its title as a heading or a match title reads.
QString ShownTitle(const QWidget& AWindow);

}  // namespace qov
