#pragma once

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace qov::test {

// A main window of ASize shown with an area for child windows, as the
// program's own holds them.
struct ShownMainWindowWithArea {
    explicit ShownMainWindowWithArea(const QSize& ASize) : Area(new QMdiArea(&Main))
    {
        Main.setCentralWidget(Area);
        Main.resize(ASize);
        Main.show();
    }
    QMainWindow Main;
    QMdiArea* Area;
};

// Deletes the top-level windows that AChosen picks. A window owns windows of
// its own (its pop-up menus, the dialogs it opened), which go with it, so
// each one is deleted only while it still lives.
template <class Pick>
void DeleteTopLevelWindows(Pick AChosen)
{
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (AChosen(window))
            windows.emplace_back(window);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

// The first top-level window of type T, or null.
template <class T>
T* FindTopLevelWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(window))
            return found;
    return nullptr;
}

// The texts of the working windows ("Working.....") on screen.
inline QStringList WorkingWindowTexts()
{
    QStringList texts;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == QStringLiteral("Working....."))
            texts << window->findChild<QLabel*>(QStringLiteral("labTxt"))->text();
    return texts;
}

}  // namespace qov::test
