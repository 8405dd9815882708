#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace qov {

class DrawSheet;
class TDrawSheet;

// The "Draw" page of the tournament window: the main draw sheet and, for
// draws of 64 places and more, "The Finals" on a second sub-page, with the
// button that opens the draw in list view.
class TDrawSheetsPage : public QWidget {
    Q_OBJECT

public:
    explicit TDrawSheetsPage(QWidget* AParent = nullptr);
    ~TDrawSheetsPage() override;

    TDrawSheet& MainSheet() const { return *drSheet; }
    TDrawSheet& FinalsSheet() const { return *drFinals; }
    // Whether "The Finals" tab is shown.
    bool FinalsVisible() const;
    void SetFinalsVisible(bool AVisible);
    // The Finals when their tab is shown and they hold a tournament.
    DrawSheet* VisibleFinals() const;
    // The sheet of the visible sub-page: The Finals when it is shown, else
    // the main sheet.
    TDrawSheet& ShownSheet() const;
    // 0 the main sheet's sub-page, 1 The Finals.
    int SubPage() const;
    void SetSubPage(int AIndex);
    void EnableListView(bool AEnabled);

    void DoTheSheetSize();
    void ApplyBoxWidth(int AWidth);
    void ApplyDrawFontSize(int ASize);

Q_SIGNALS:
    // "List view": the open draw in list view.
    void ListViewRequested();

private:
    QTabWidget* pgDraw = nullptr;
    QWidget* tbDrawM = nullptr;
    QWidget* tbFinals = nullptr;
    TDrawSheet* drSheet = nullptr;
    TDrawSheet* drFinals = nullptr;
    QPushButton* cmdListView = nullptr;
};

}  // namespace qov
